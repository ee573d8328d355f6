#pragma once

#include "engine/Engine.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QString>

class Pager;

// A list of item cards with a quality filter and a name search: the
// inventory and the knife shop. The quality filters show the cards of one tag
// all at once (the page buttons hidden) or every card page by page; the
// search shows the cards whose name line (model and weapon name, as the card
// shows it) holds the text, and an empty search brings back the filter chosen
// last. A search or a filter that finds nothing says so.
class FilteredCardList : public platform::Behaviour {
    Q_OBJECT
    Q_PROPERTY(int v MEMBER v)
    Q_PROPERTY(bool nothingMatches READ nothingMatches NOTIFY matchesChanged)
public:
    Q_INVOKABLE void SearchWeap();
    Q_INVOKABLE void ViewAqua();
    Q_INVOKABLE void ViewBlue();
    Q_INVOKABLE void ViewPurple();
    Q_INVOKABLE void ViewPink();
    Q_INVOKABLE void ViewRed();
    Q_INVOKABLE void ViewAll();

    int v = 0;  // filter: 0 none yet, 2 aqua ... 6 red, 7 all

    // A search or a quality filter picks the cards shown (not the pages of the whole list).
    bool narrowed() const;
    // Writes the caption again in the language now applied, for the search or filter in force (the
    // language routines write the show-all caption).
    void retitle();
    // The caption and its colour of a filter state (2 "aqua" to 6 "red", 7 all).
    QString captionOf(int state) const;
    static QColor colourOf(int state);

    // The list holds cards, but the search or the filter in force shows none of them.
    bool nothingMatches() const { return nothingMatches_; }
    // What the list then says, in a language by its stored name (the full choice for any other value).
    Q_INVOKABLE QString noMatchText(const QString& language = QString()) const;

signals:
    void matchesChanged();

protected:
    // `aquaCaption` is what the "aqua" filter writes in the caption (each list
    // has its own); `showAllName` names the show-all entry whose text the
    // show-all filter copies.
    FilteredCardList(QString aquaCaption, QString showAllName);

    virtual QList<QQuickItem*> filteredCards() const = 0;
    // The card's name line as the card shows it: "MODEL | weapon name".
    virtual QString nameLineOf(QQuickItem* card) const = 0;
    virtual Pager* listPager() const = 0;
    virtual QQuickItem* searchField() const = 0;
    virtual QQuickItem* captionWidget() const = 0;

    // Page 1, the left button hidden and the right one shown, then the page.
    void firstPage();

private:
    void setCaption(int state, const QString& caption, const QColor& colour);
    void filterByTag(int state, const QString& caption, const QColor& colour, const QString& tag);
    void hidePageButtons();
    void countMatches();

    QString aquaCaption_;
    QString showAllName_;
    bool nothingMatches_ = false;
};
