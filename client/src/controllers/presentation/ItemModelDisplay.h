#pragma once

#include "core/Assets.h"

#include <QList>
#include <QObject>
#include <QString>

// Shows an item's 3D model in a viewer: a copy of every model named like the
// item's model with "-2", under the viewer's holder node, rotated by -90
// degrees about x, scaled by 10 and wearing the item's picture as its
// texture. The caller switches its camera on and points the orbit camera at
// the copy it gets back. Returns the copies made (none when the model is
// missing).
QList<QObject*> showItemModel(QObject* holder, const platform::Picture& picture, const QString& modelName,
                              const platform::ModelList& models);
