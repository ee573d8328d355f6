#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QUrl>

// The links out of the game (data/links.json): the game's own store page, the store page of the maker's
// other game and the maker's community page. Only https links and store-app links (market:) are taken;
// a link that is missing or of any other kind stays empty, and `problems` says why.
class OutsideLinks {
public:
    QUrl store;
    QUrl otherGame;
    QUrl social;
    QStringList problems;

    static OutsideLinks load(const QString& path);
    static OutsideLinks loadDefault();  // data/links.json
    static OutsideLinks fromJson(const QByteArray& text, const QString& source);
};
