#pragma once

#include <QQuick3DGeometry>
#include <QUrl>

namespace platform {

// A 3D item model of the generated resources, loaded from its mesh file
// (see tools/assetgen: "CSM1", vertices with position, normal and texture
// coordinates, triangle indices). Use it as a Model's geometry in QML.
class MeshGeometry : public QQuick3DGeometry {
    Q_OBJECT
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(bool loaded READ loaded NOTIFY sourceChanged)
public:
    explicit MeshGeometry(QQuick3DObject* parent = nullptr);

    QUrl source() const { return source_; }
    void setSource(const QUrl& url);
    bool loaded() const { return loaded_; }

    struct Mesh {
        QByteArray vertices;  // 8 floats per vertex
        QByteArray indices;   // uint32
        float bounds[6] = {0, 0, 0, 0, 0, 0};
        quint32 vertexCount = 0, indexCount = 0;
    };
    // Reads a mesh file; false (with a reason) for a missing or broken one.
    static bool read(const QString& path, Mesh& mesh, QString* error);

signals:
    void sourceChanged();

private:
    QUrl source_;
    bool loaded_ = false;
};

}  // namespace platform
