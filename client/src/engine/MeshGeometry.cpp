/*
 * Turns a mesh file into geometry that Qt Quick 3D can draw. setSource() drops the old mesh, has
 * read() check and split the file, then hands over the buffers and the vertex layout. A failed
 * read is logged and leaves the geometry empty.
 */
#include "MeshGeometry.h"

#include "core/Log.h"

#include <QFile>
#include <QVector3D>
#include <cstring>

namespace platform {

MeshGeometry::MeshGeometry(QQuick3DObject* parent) : QQuick3DGeometry(parent) {}

bool MeshGeometry::read(const QString& path, Mesh& mesh, QString* error) {
    auto fail = [&](const QString& why) {
        if (error) *error = path + QStringLiteral(": ") + why;
        return false;
    };
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return fail(QStringLiteral("cannot open"));
    const QByteArray data = f.readAll();
    constexpr qsizetype kHeader = 4 + 4 + 4 + 6 * 4;
    if (data.size() < kHeader || !data.startsWith("CSM1")) return fail(QStringLiteral("not a mesh file"));
    std::memcpy(&mesh.vertexCount, data.constData() + 4, 4);
    std::memcpy(&mesh.indexCount, data.constData() + 8, 4);
    std::memcpy(mesh.bounds, data.constData() + 12, sizeof mesh.bounds);
    const qsizetype vbytes = qsizetype(mesh.vertexCount) * 8 * 4, ibytes = qsizetype(mesh.indexCount) * 4;
    // The size must match exactly, so both slices below are complete: 3 vertices and 3 indices
    // need 36 + 96 + 12 = 144 bytes.
    if (mesh.vertexCount > 10'000'000 || mesh.indexCount > 30'000'000 || data.size() != kHeader + vbytes + ibytes)
        return fail(QStringLiteral("wrong size"));
    mesh.vertices = data.mid(kHeader, vbytes);
    mesh.indices = data.mid(kHeader + vbytes, ibytes);
    const auto* idx = reinterpret_cast<const quint32*>(mesh.indices.constData());
    for (quint32 i = 0; i < mesh.indexCount; ++i) {
        // With 3 vertices, index 3 is refused, as drawing it would reach past the vertex data. The
        // mesh is already filled by now, so callers must go by the result.
        if (idx[i] >= mesh.vertexCount) return fail(QStringLiteral("index out of range"));
    }
    return true;
}

void MeshGeometry::setSource(const QUrl& url) {
    if (url == source_) return;
    source_ = url;
    loaded_ = false;
    clear();
    Mesh mesh;
    QString error;
    if (!url.isEmpty()) {
        // A plain path without a scheme is not a local file URL, so it is passed on as its text.
        if (read(url.isLocalFile() ? url.toLocalFile() : url.toString(), mesh, &error)) {
            setVertexData(mesh.vertices);
            setIndexData(mesh.indices);
            setStride(8 * 4);
            setPrimitiveType(PrimitiveType::Triangles);
            // Offsets are in bytes within the 32-byte vertex: three floats of position, three of
            // normal from 12, two of texture coordinates from 24.
            addAttribute(Attribute::PositionSemantic, 0, Attribute::F32Type);
            addAttribute(Attribute::NormalSemantic, 12, Attribute::F32Type);
            addAttribute(Attribute::TexCoord0Semantic, 24, Attribute::F32Type);
            addAttribute(Attribute::IndexSemantic, 0, Attribute::U32Type);
            setBounds(QVector3D(mesh.bounds[0], mesh.bounds[1], mesh.bounds[2]),
                      QVector3D(mesh.bounds[3], mesh.bounds[4], mesh.bounds[5]));
            loaded_ = true;
        } else {
            Log::write(QStringLiteral("Model not loaded: ") + error);
        }
    }
    update();
    // Emitted after a failed load too, since the loaded property shares this signal.
    emit sourceChanged();
}

}  // namespace platform
