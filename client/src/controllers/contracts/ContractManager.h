#pragma once

#include "model/sometype.h"
#include "controllers/menu/MainMenu.h"
#include "engine/Engine.h"

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QString>
#include <optional>

// The contract screen: ten inventory items of one quality and StatTrack state
// for one item of the next quality. The cards are the inventory's own, moved
// between the inventory container, the candidate list and the contract list.
class ContractManager : public platform::Behaviour {
    Q_OBJECT
    Q_PROPERTY(int chosen READ chosen)
public:
    ContractManager();
    ~ContractManager() override;
    static ContractManager* contractManager;

    void Awake() override;
    // The first time the contract screen is shown.
    void Start() override;
    // The exchange button is there exactly while ten cards are chosen.
    void Update() override;

    // Fill the candidate list (the two do the same).
    Q_INVOKABLE void viewWeap();
    Q_INVOKABLE void viewAllAgain();
    // The exchange: consumes the ten chosen items and draws the result.
    Q_INVOKABLE void GoObmen();
    // Back to the inventory, rebuilt from the snapshot.
    Q_INVOKABLE void BackInv();
    // Leaving the contract screen through a tab: every chosen card goes back.
    Q_INVOKABLE void BackParent();
    Q_INVOKABLE void Advert();

    // A card tapped while the contract screen is shown: between the candidates and the contract.
    void cardTapped(QQuickItem* card);

    // The number of cards in the contract list.
    int chosen() const;
    // The quality ten cards of `type` trade up to; nothing for a quality without a trade-up.
    static std::optional<QString> tradeUp(const QString& type);

    QPointer<QQuickItem> Content, weaplist, weapcontent, contractlist, obmen, back, contractdrop, blockimage,
        anothergun, inventorypan;
    // Whether the candidates are sorted taking every card from the front of its list (the game); off,
    // each card is moved on its own in the list's order, the way the reference of the tests does.
    bool sortFromFront = true;
    QList<sometype> sometypes;      // the candidates of the draw under way; empty between draws
    QPointer<QQuickItem> shopList;  // the shop's card list, which lies over the inventory's

private:
    void OtherTrash();
    // Whether a card can go into a contract: every quality but "pink" and "red".
    static bool isCandidate(QQuickItem* card);
    // Whether a card's StatTrack state is that of the contract.
    static bool sameStatTrack(QQuickItem* card, bool stattrack);
    // Where the card lies in the inventory's list (-1 when it is not one of the list's cards).
    static qsizetype placeInList(QQuickItem* card);
    // Whether the list's cards under `container` lie in the list's order (and, with
    // `holdsEveryCard`, all of them lie there).
    bool inListOrder(QQuickItem* container, bool holdsEveryCard) const;
    // Whether every card of the list lies under `a` or `b`.
    bool allUnder(QQuickItem* a, QQuickItem* b) const;
    void obmensub(const QString& typenow);
    // The shop cards a contract of these cards could yield.
    QList<sometype> candidates(const QString& typenow, bool stattrack) const;
    // Why the chosen ten cannot be exchanged, in the language in force; nothing when they can.
    std::optional<MainMenu::NoticeText> refusal() const;
    // The cards in the contract list, in its order.
    QList<QQuickItem*> chosenCards() const;
    // The inventory cards, in list order.
    QList<QQuickItem*> cards() const;
    void returnCards();
    // Every card but those under `except` back under the inventory, in the list's order.
    void returnCards(QQuickItem* except);
    void hideContractWidgets();
};
