#pragma once

#include "model/CaseCatalogue.h"
#include "model/CaseOdds.h"
#include "model/Knifes.h"
#include "core/Assets.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Physics2D.h"
#include "controllers/cases/StripSlotPool.h"
#include "engine/Template.h"

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <array>

class GameData;
class Scroll;
struct Knifes;

// The case controller: charges a case, makes the hidden draws, fills the strip
// with 130 slots by the case's odds, runs the spin to its rest, resolves the
// drop and lets the player keep or sell it.
class CaseScript : public platform::Behaviour {
    Q_OBJECT
    Q_PROPERTY(bool opencase MEMBER opencase)
    Q_PROPERTY(float velocity MEMBER velocity)
    Q_PROPERTY(float scrollSpeed MEMBER scrollSpeed)
    Q_PROPERTY(int currentCase MEMBER currentCase)
    Q_PROPERTY(int k MEMBER k)
    Q_PROPERTY(int p MEMBER p)
    Q_PROPERTY(int lowc MEMBER lowc)
    Q_PROPERTY(int lowmid MEMBER lowmid)
    Q_PROPERTY(int mid MEMBER mid)
    Q_PROPERTY(int upmid MEMBER upmid)
    Q_PROPERTY(int lowexp MEMBER lowexp)
    Q_PROPERTY(int exp MEMBER exp)
    Q_PROPERTY(int temp MEMBER temp)
    Q_PROPERTY(int sellcost MEMBER sellcost)
    Q_PROPERTY(bool wasPlayed MEMBER wasPlayed)
    Q_PROPERTY(bool wasPlayedDrop MEMBER wasPlayedDrop)
    Q_PROPERTY(QString tn MEMBER tn)
    Q_PROPERTY(QString Index MEMBER Index)
    Q_PROPERTY(QString nametemp MEMBER nametemp)
    Q_PROPERTY(QString nametext MEMBER nametext)
public:
    explicit CaseScript(const GameData& data);
    ~CaseScript() override;
    static CaseScript* cs;

    void Awake() override;
    void Update() override;

    // Opens case `caseint`, charging its price (the caller has checked the coins).
    Q_INVOKABLE void caseBttn(int caseint);
    // Opens case `caseint` free of charge (after a rewarded video).
    Q_INVOKABLE void caseBttnRew(int caseint);
    Q_INVOKABLE void SaveKnife();
    Q_INVOKABLE void Sellknife();
    Q_INVOKABLE void CLoseAll();
    // The skip control while the strip runs: the rest of the spin at once, frame by frame as waiting
    // would run it (the same stop, the same drop, its experience and the drop sound), without the ticks.
    Q_INVOKABLE void Skip();
    // The drop display's "Open again": keeps the drop, then the same case's confirmation (or its detail
    // view with the free opening on offer).
    Q_INVOKABLE void OpenAgain();
    // Whether the drop display offers "Open again" for case n now.
    bool mayOpenAgain(int n) const;

    // The odds of a case, counted from the pattern and pools the strip is filled with and the knife
    // families the hidden draw picks from.
    CaseOdds odds(int caseNumber) const;
    // The drop display's quality caption written again in the language now chosen.
    void retitleDrop();
    QList<QStringList> knifeFamilyNames() const;

    // The most frames a skip runs through (a spin takes some 500 at 60 frames a second).
    static constexpr int kMaxSkipFrames = 100000;

    // The number of slots on the strip.
    static constexpr int kSlots = 130;
    // The slots of a strip of case `caseNumber`, drawn from the random source in the strip's order
    // (per slot its roll, then its picture when the roll draws one).
    QList<StripSlotPool::Slot> drawStrip(int caseNumber);

    // Fields the layout sets and the opening uses.
    Scroll* sc = nullptr;
    bool opencase = false;
    std::array<platform::Template, 6> slotTemplates;
    QPointer<QQuickItem> sp, cross, leftpanblock, cam;
    float velocity = 3.0f;
    QList<WScript> ws;    // the picture pools of the 25 cases, by case number
    CaseCatalogue cases;  // prices, patterns, picture sets and knife-case tier pools
    QPointF fakescroll;
    std::array<platform::Picture, 6> templatePictures;
    platform::Template stattrack;
    int currentCase = 0;
    platform::AudioSource* _as = nullptr;
    int k = 0, p = 0;
    int lowc = 0, lowmid = 0, mid = 0, upmid = 0, lowexp = 0, exp = 0;
    int temp = 0;

    // The spin and the drop.
    float scrollSpeed = -25.0f;
    QPointer<QQuickItem> shop, blockimage, afterstat, dropPan, costtxt, namedrop, collectiondrop,
        collectImage, savebttn, sellbttn;
    QPointer<QObject> objprimer;  // the 3D holder of the drop's model
    platform::Picture secret;
    int sellcost = 0;
    std::array<platform::AudioClip, 2> ac;  // the tick, the drop
    // A pink drop or a knife is revealed with a sound of its own, over the drop sound.
    platform::AudioSource* revealSource = nullptr;
    platform::AudioClip revealClip;
    bool wasPlayed = false;
    bool wasPlayedDrop = false;
    platform::RayHit hit2;
    QString tn;
    platform::Picture tempsprite;
    QString Index;
    QString nametemp, nametext;

    // Closing the case screen.
    QPointer<QQuickItem> dropcase, casesopen, caseslist, upmenu;
    // The skip control on the strip and "Open again" on the drop display.
    QPointer<QQuickItem> skipbttn, againbttn;

private:
    bool mayOpen(int caseint) const;
    // One frame of the spin: the speed, the marker, the tick (when `ticks`), the rest and the drop.
    void step(double dt, bool ticks);
    // The drop as the history records it, and what became of it.
    void recordDrop(const QString& picture, bool stattrack, int tier, bool knife, int value);
    void setOpenButtonsShown(bool on);
    void startOpening(int caseint);
    void simulateCase();
    void resolveDrop(QQuickItem* h);
    void itemDrop(QQuickItem* h);
    void knifeCaseDrop(QQuickItem* h);
    void coinCaseDrop(QQuickItem* h);
    void showEntry(QQuickItem* h, const Knifes& e);
    void showKnife(QQuickItem* h, const platform::Picture& knife);
    void finishDrop(int experience);
    void announceDrop();
    void SearchWeap(const platform::Picture& n, QQuickItem* hit);
    void SearchWeap2(const platform::Picture& n);
    // The drop's model out of its holder; the viewer off, the orbit camera back to the front.
    void removeDropModel();
    void resetModelView();
    platform::RayHit marker() const;

    bool isStatTrackSlot(QQuickItem* slot) const;
    static float moveTowards(float current, float target, float maxDelta);

    // The pools of every case as pictures, resolved once.
    QList<std::array<platform::PictureList, 6>> pools_;
    // Picture sets searched for a drop's model, by name (weaps0 ..., weapsfree1 ...).
    QHash<QString, platform::PictureList> sets_;
    std::array<platform::PictureList, 10> knives_;     // the ten knife families
    std::array<platform::PictureList, 6> knifeTiers_;  // lowcost ... expensive
    platform::ModelList models_;
    QPointer<QQuickItem> canvas_;
    // The catalogue entry the drop display shows, for the history.
    std::optional<Knifes> shownEntry_;
    // The quality the drop display's caption names ("" before the first drop).
    QString dropCaptionType_;
    // The opening's drop awaits keeping, selling or closing.
    bool dropPending_ = false;

public:
    // The strip's slots, kept from one opening to the next (Scroll::Destroychild gives them back).
    StripSlotPool slotPool{
        platform::Template(QStringLiteral("templates/StripSlot.qml")),
        platform::Template(QStringLiteral("templates/StatTrackOverlay.qml"), QStringLiteral("stattrack"))};
};
