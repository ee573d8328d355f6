#pragma once

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

// What the asset tool reads from the layout data: the catalogue entries, the skins, the logo names and
// the cases (for their cover art).
struct AssetData {
    struct Item {
        int id = 0;
        QString picture;
        QString type;
        QString weapName;
        QString model;
        int price = 0;
    };
    struct Skin {
        QString pattern;
        QList<QColor> colors;
    };
    struct Case {
        int number = 0;
        QString name;
        QString art;
        QString kind;
        int price = 0;
        QStringList pictures;  // every picture of its pools
    };

    QList<Item> items;
    QHash<QString, Skin> skins;
    QStringList logos;
    QList<Case> cases;
    QStringList stripPictures;  // pool pictures that are not catalogue pictures

    // Reads catalogue.json, skins.json, logos.json and cases.json from dataDir. On failure returns false
    // with the reason.
    bool load(const QString& dataDir, QString* error);

    QString collectionOf(const QString& picture) const;
    QStringList collections() const;  // in catalogue order
};
