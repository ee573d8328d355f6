#pragma once

#include "AssetData.h"
#include "ItemPainter.h"
#include "Silhouette.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// Writes the game's Resources/ folder from the layout data: item pictures (Sprites/ and each collection's
// folder), models/, logos/, cases/, strip/, ui/ and sounds/.
class ResourceWriter {
public:
    explicit ResourceWriter(const AssetData& data);

    // Everything, into outDir (its generated folders are emptied first, so no stale picture shifts an
    // index). Returns false with a message on the first write error.
    bool writeAll(const QString& outDir, QString* error);

    // The item pictures of the catalogue entries whose picture name starts with prefix, painted in
    // parallel, in catalogue order.
    QList<QImage> itemPictures(const QString& prefix = QString()) const;
    QList<const AssetData::Item*> items(const QString& prefix = QString()) const;
    // The quality tier an item picture is drawn in: every knife is a secret item, whatever the data
    // types it as.
    static int tierOf(const AssetData::Item& item);
    QImage modelSheet(const QString& prefix = QString()) const;

    // Models without a drawn shape and pictures without a skin, for the tool's warnings.
    QStringList warnings() const;

    static QByteArray png(const QImage& image);

private:
    const AssetData& data_;
    QHash<QString, Silhouette> shapes_;

    ItemPainter::Skin skinOf(const AssetData::Item& item) const;
    QImage collectionLogo(const QString& name) const;
    QImage caseArt(const AssetData::Case& c) const;
};
