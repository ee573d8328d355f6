#pragma once

#include <QList>
#include <QString>
#include <QUrl>

namespace platform {

// A picture of the generated resources, known by its file name without
// extension ("alpha_3"). Two pictures are the same when they name the same file.
struct Picture {
    QString name;
    QUrl url;
    bool isNull() const { return name.isEmpty(); }
    bool operator==(const Picture& o) const { return name == o.name && url == o.url; }
};
using PictureList = QList<Picture>;

// A 3D model of the generated resources ("vark-2"), a mesh file.
struct Model3D {
    QString name;
    QUrl url;
    bool isNull() const { return name.isEmpty(); }
    bool operator==(const Model3D& o) const { return name == o.name && url == o.url; }
};
using ModelList = QList<Model3D>;

}  // namespace platform
