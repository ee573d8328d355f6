#pragma once

#include "Silhouette.h"

#include <QString>
#include <QStringList>

// The silhouette of every model name the catalogue uses. Each model has one definition, fitted to the
// item picture; the item painter and the mesh builder both take it from here.
class ShapeLibrary {
public:
    // The fitted silhouette of a model. A model name without a drawn shape gets a generic rifle shape
    // and known() says false, so the tool can warn about it.
    static Silhouette forModel(const QString& model);
    static bool known(const QString& model);
    static bool isKnife(const QString& model);
    // A silhouette of one of the ten knife families, for emblems and strip pictures.
    static Silhouette knife(const QString& family);
};
