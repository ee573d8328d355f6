/*
 * Runs a case opening from the charge to the settled drop. caseBttn and caseBttnRew check the case
 * and call startOpening, which draws the hidden knives and fills the strip; step(), driven by
 * Update or Skip, then slows the strip until a slot rests under the marker and resolves it.
 * SaveKnife, Sellknife or CLoseAll ends the opening. opencase is set from start to close, temp
 * turns 1 once the drop is resolved, and dropPending_ stays set until its outcome is settled.
 * Awake must run before the first opening.
 */
#include "CaseScript.h"

#include "controllers/cases/Scroll.h"
#include "model/GameData.h"
#include "controllers/cases/casechoose.h"
#include "controllers/cases/CasePageManager.h"
#include "model/ItemIdentity.h"
#include "controllers/inventory/SaveWeapon.h"
#include "controllers/localisation/LokalizationManager.h"
#include "controllers/menu/MainMenu.h"
#include "core/Log.h"
#include "core/PlayerKeys.h"
#include "core/PlayerPrefs.h"
#include "core/Random.h"
#include "core/Resources.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "controllers/presentation/ButtonsAudio.h"
#include "controllers/presentation/CamD.h"
#include "controllers/presentation/ItemModelDisplay.h"
#include "controllers/progression/RankManager.h"
#include "controllers/shop/Knifeshop.h"
#include "controllers/state/SaveLoad.h"
#include "controllers/progression/PlayerHistory.h"

#include <cmath>

namespace ui = platform::ui;
using platform::prefs;
namespace keys = platform::keys;

CaseScript* CaseScript::cs = nullptr;

namespace {
// Negative, because step() raises the speed toward 0. At a velocity of 3.0 the slowdown from here
// takes 25 / 3.0, about 8.3 seconds; at 3.5 about 7.1.
constexpr float kStartSpeed = -25.0f;

int dropExperience(const QString& tag) {
    static const QHash<QString, int> kExp = {{QStringLiteral("simple"), 25}, {QStringLiteral("aqua"), 35},
                                             {QStringLiteral("blue"), 50},   {QStringLiteral("purple"), 70},
                                             {QStringLiteral("pink"), 100},  {QStringLiteral("red"), 250}};
    return kExp.value(tag, 0);
}
}  // namespace

CaseScript::CaseScript(const GameData& data) : cases(data.cases) {
    cs = this;
    for (int t = 0; t < 6; ++t) {
        slotTemplates[t] = platform::Template(QStringLiteral("templates/StripSlot.qml"),
                                              item::qualityTypes()[t] + QStringLiteral("Slot"));
    }
    stattrack =
        platform::Template(QStringLiteral("templates/StatTrackOverlay.qml"), QStringLiteral("stattrack"));
    _as = new platform::AudioSource(this);
    ac = {platform::AudioClip::named(QStringLiteral("tick")),
          platform::AudioClip::named(QStringLiteral("drop"))};
    revealSource = new platform::AudioSource(this);
    revealClip = platform::AudioClip::named(QStringLiteral("reveal"));
}

CaseScript::~CaseScript() {
    if (cs == this)
        cs = nullptr;
}

void CaseScript::Awake() {
    auto& scene = platform::Scene::current();
    canvas_ = scene.canvas();
    setScreenObject(scene.find(QStringLiteral("opencasepan")));
    sp = scene.find(QStringLiteral("sp"));
    cross = scene.find(QStringLiteral("cross"));
    leftpanblock = scene.find(QStringLiteral("leftpanblock"));
    cam = scene.find(QStringLiteral("dropcam"));
    shop = scene.find(QStringLiteral("Shop"));
    // The screen's own blocker, a child of the canvas (the contract screen has one of its own).
    blockimage = ui::childNamed(canvas_, QStringLiteral("blockimage"));
    afterstat = scene.find(QStringLiteral("afterstat"));
    objprimer = scene.findObject(QStringLiteral("objprimer"));
    dropPan = scene.find(QStringLiteral("dropPan"));
    costtxt = scene.find(QStringLiteral("dropPan/costtxt"));
    namedrop = scene.find(QStringLiteral("dropPan/namedrop"));
    collectiondrop = scene.find(QStringLiteral("dropPan/collectiondrop"));
    collectImage = scene.find(QStringLiteral("dropPan/collectImage"));
    savebttn = scene.find(QStringLiteral("savebttn"));
    sellbttn = scene.find(QStringLiteral("sellbttn"));
    dropcase = scene.find(QStringLiteral("dropcase"));
    casesopen = scene.find(QStringLiteral("casesopen"));
    caseslist = scene.find(QStringLiteral("caseslist"));
    upmenu = scene.find(QStringLiteral("upmenu"));
    skipbttn = scene.find(QStringLiteral("skipbttn"));
    againbttn = scene.find(QStringLiteral("againbttn"));
    ui::hide(skipbttn);
    ui::hide(againbttn);
    secret = platform::Picture{QStringLiteral("secret"),
                               platform::Resources::url(QStringLiteral("ui/secret.png"))};

    // The cases: their pools as pictures, the picture sets and knife pools.
    ws.clear();
    pools_.clear();
    for (int n = 0; n < CaseCatalogue::kCases; ++n) {
        const CaseInfo* info = cases.find(n);
        // A number without a case still gets an empty entry, so that ws and pools_ stay indexed by
        // case number.
        ws.append(info ? info->ws : WScript{});
        std::array<platform::PictureList, 6> pictures;
        for (int pool = 0; pool < 6; ++pool)
            pictures[pool] = CaseCatalogue::resolve(ws.last().pool(pool));
        pools_.append(pictures);
    }
    for (int t = 0; t < 6; ++t)
        knifeTiers_[t] = CaseCatalogue::resolve(cases.knifeTiers[t]);
    for (auto it = cases.pictureSets.cbegin(); it != cases.pictureSets.cend(); ++it) {
        sets_.insert(it.key(), CaseCatalogue::resolve(it.value()));
    }

    // Creation of the case screen.
    ui::hide(cam);
    // The strip's resting position, taken before an opening moves it; startOpening and CLoseAll
    // put the strip back here.
    if (sp)
        fakescroll = sp->position();
    cs = this;
    ui::show(cross);
    if (MainMenu* menu = MainMenu::mainMenu) {
        for (const item::CollectionFolder& f : item::collectionFolders()) {
            const platform::PictureList* set = menu->pictureSet(f.field);
            if (!set)
                continue;
            // Knife folders go to their family's place, which simulateCase draws as k. Other
            // folders fill gaps: a set already loaded from the case data takes precedence.
            if (f.knifeFamily >= 0) {
                knives_[f.knifeFamily] = *set;
            } else if (!sets_.contains(f.field)) {
                sets_.insert(f.field, *set);
            }
        }
        models_ = menu->models;
    }
    ui::hide(leftpanblock);
    // What each slot template shows before any opening sets it.
    const platform::Picture blank = CaseCatalogue::resolve(QStringLiteral("blank"));
    for (int t = 0; t < 6; ++t)
        templatePictures[t] = blank;
}

// Nothing breaks an opening that runs, and a case whose pools cannot fill a
// strip is never charged or started.
bool CaseScript::mayOpen(int caseint) const {
    // opencase stays set after the strip stops, until CLoseAll, so a drop still on display also
    // blocks a new opening.
    if (opencase) {
        platform::Log::write(QStringLiteral("An opening is already running; case %1 ignored").arg(caseint));
        return false;
    }
    if (!cases.fillable(caseint)) {
        platform::Log::write(QStringLiteral("Case %1 cannot be opened: %2")
                                 .arg(caseint)
                                 .arg(cases.problems(caseint).join(QStringLiteral("; "))));
        return false;
    }
    return true;
}

void CaseScript::setOpenButtonsShown(bool on) {
    if (casechoose* choose = casechoose::Casechoose) {
        for (const auto& b : choose->opencasesbut)
            ui::setShown(b, on);
    }
}

// The check comes before the charge, so a refused case costs nothing. The coins are taken and the
// save asked for before the strip starts; a case without a price is recorded at 0.
void CaseScript::caseBttn(int caseint) {
    if (!mayOpen(caseint))
        return;
    setOpenButtonsShown(false);
    const CaseInfo* info = cases.find(caseint);
    const int price = info && info->price ? *info->price : 0;
    if (info && info->price) {
        prefs().setInt(keys::kCoins, prefs().getInt(keys::kCoins) - *info->price);
        if (SaveLoad::saveload)
            SaveLoad::saveload->Saving(false);
    }
    if (PlayerHistory::playerHistory)
        PlayerHistory::playerHistory->opened(caseint, false, price);
    startOpening(caseint);
}

void CaseScript::caseBttnRew(int caseint) {
    if (!mayOpen(caseint))
        return;
    setOpenButtonsShown(false);
    if (PlayerHistory::playerHistory)
        PlayerHistory::playerHistory->opened(caseint, true, 0);
    startOpening(caseint);
    if (MainMenu::mainMenu)
        MainMenu::mainMenu->TempTime();
}

// Steps 3 to 9 of an opening, paid or free.
void CaseScript::startOpening(int caseint) {
    prefs().setInt(keys::kCaseCount, prefs().getInt(keys::kCaseCount) + 1);
    if (sp)
        sp->setPosition(fakescroll);
    // temp at 0 lets step() resolve a drop, and opencase makes Update call step(). Both callers
    // have already passed mayOpen.
    temp = 0;
    opencase = true;
    ui::show(screenObject());
    currentCase = caseint;
    // The speed lost per second, so a larger draw stops the strip sooner. At 3.0 a frame of 1/60 s
    // takes off 0.05.
    velocity = platform::rng().range(3.0f, 3.5f);
    // Forgets the last drop's catalogue entry; otherwise a drop with no entry of its own would be
    // recorded with the old value.
    shownEntry_.reset();
    dropPending_ = false;
    ui::hide(againbttn);
    simulateCase();
    ui::show(skipbttn);
}

void CaseScript::simulateCase() {
    auto& rng = platform::rng();
    // The hidden draws decide which knife a "red" slot (or the knife case) gives.
    if (currentCase == 19) {
        // One index per tier. knifeCaseDrop lists the same fields in the same order, so change
        // both together: tier 2 draws into mid and is read back from mid.
        int* draws[6] = {&lowc, &lowmid, &mid, &upmid, &lowexp, &exp};
        for (int t = 0; t < 6; ++t)
            *draws[t] = rng.range(0, int(knifeTiers_[t].size()));
    } else {
        // Family k first, then knife p, whose limit is that family's size. The pair is settled
        // before the strip moves; itemDrop reads it if a "red" slot wins.
        k = rng.range(0, 10);
        p = rng.range(0, int(knives_[k].size()));
    }
    if (!cases.find(currentCase) || !sp)
        return;
    slotPool.fill(sp, drawStrip(currentCase));
}

// Builds the strip slot by slot: the case's pattern turns one roll into a tier, a pool and a
// StatTrack flag, and a second roll may choose the picture. An unknown case gives an empty list.
QList<StripSlotPool::Slot> CaseScript::drawStrip(int caseNumber) {
    QList<StripSlotPool::Slot> strip;
    const CaseInfo* info = cases.find(caseNumber);
    if (!info || caseNumber < 0 || caseNumber >= pools_.size())
        return strip;
    auto& rng = platform::rng();
    const auto& pools = pools_[caseNumber];
    strip.reserve(kSlots);
    for (int i = 0; i < kSlots; ++i) {
        const int r = rng.range(0, StripPattern::kRolls);
        const StripPattern::Slot slot = info->pattern.slot(r);
        const int index = slot.drawsPicture ? rng.range(0, slot.drawBelow) : 0;
        // The index limit comes from the pattern, not the pool. With a drawBelow of 12 and 10
        // pictures, an index of 11 leaves templatePictures unchanged and the slot repeats its
        // tier's last picture, as does a slot with no pool.
        if (slot.pool >= 0 && index < pools[slot.pool].size())
            templatePictures[slot.tier] = pools[slot.pool][index];
        // A slot is named as a copy of its quality's template would be: "blueSlot(Clone)12".
        strip.append({slot.tier, templatePictures[slot.tier],
                      slotTemplates[slot.tier].name() + QStringLiteral("(Clone)") + QString::number(i),
                      slot.stattrack});
    }
    return strip;
}

float CaseScript::moveTowards(float current, float target, float maxDelta) {
    if (std::abs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

platform::RayHit CaseScript::marker() const {
    // From the middle of the screen toward its top.
    const int w = platform::Scene::kDesignWidth, h = platform::Scene::kDesignHeight;
    return platform::Physics2D::raycast(QPointF(w / 2, h / 2), QPointF(0, -1));
}

bool CaseScript::isStatTrackSlot(QQuickItem* slot) const {
    for (QQuickItem* c : ui::children(slot)) {
        if (ui::name(c) == QLatin1String("stattrack(Clone)"))
            return true;
    }
    return false;
}

void CaseScript::Update() {
    if (!opencase)
        return;
    step(platform::Engine::instance().deltaTime(), true);
}

// Plays the rest of the spin at once through the same step() as Update, so the strip still decides
// the slot. Does nothing once the drop is resolved.
void CaseScript::Skip() {
    if (!opencase || temp != 0 || !sc)
        return;
    // The frames waiting would run, each as long as this one, in the engine's order: this controller's
    // step, then the strip's.
    double dt = platform::Engine::instance().deltaTime();
    if (!(dt > 0))
        dt = 1.0 / 60;
    ui::hide(skipbttn);
    // The limit keeps the loop finite. If it is reached first, Update carries on from the speed
    // left, at normal pace.
    for (int i = 0; i < kMaxSkipFrames && opencase && temp == 0; ++i) {
        step(dt, false);
        // step() may have resolved the drop, or for the coin case even closed the screen.
        // Advancing now would move the strip after its winning slot was read.
        if (!opencase || temp != 0)
            break;
        sc->advance(dt);
    }
}

// One frame of the spin: the speed is reduced, then the marker is read, giving a stop on a slot, a
// slot passing by, or a gap. Skip passes false for ticks, as it runs many frames in one call.
void CaseScript::step(double frameTime, bool ticks) {
    ui::hide(cross);
    ui::show(leftpanblock);
    if (sc)
        sc->scrollgo = true;
    const float dt = float(frameTime);
    scrollSpeed = moveTowards(scrollSpeed, 0.0f, velocity * dt);
    const platform::RayHit hit = marker();
    QQuickItem* h = hit.object.data();
    if (h && scrollSpeed == 0.0f) {
        // Repeated on each frame at rest, since the cross is hidden at the top of this method; the
        // drop itself is resolved while temp is 0.
        setOpenButtonsShown(true);
        ui::show(cross);
        if (temp == 0)
            resolveDrop(h);
    } else if (h) {
        // One tick per slot. When the name under the marker changes, the test at the end clears
        // wasPlayed and the next frame ticks. "blueSlot(Clone)12" and "blueSlot(Clone)13" count as
        // different because of the number, though their quality is the same.
        if (!wasPlayed) {
            if (ticks && ButtonsAudio::soundIsOn())
                _as->playClip(ac[0]);
            Index = ui::name(h);
            wasPlayed = true;
        }
    } else {
        // At rest in a gap there is no slot to resolve, so the speed gets a small push: velocity
        // 3.0 and 1/60 s give -0.05. The next frames brake and look again.
        if (scrollSpeed == 0.0f)
            scrollSpeed = moveTowards(0.0f, kStartSpeed, velocity * dt);
        return;
    }
    if (Index != ui::name(h))
        wasPlayed = false;
}

void CaseScript::resolveDrop(QQuickItem* h) {
    switch (currentCase) {
        case 2:
            coinCaseDrop(h);
            break;
        case 19:
            knifeCaseDrop(h);
            break;
        default:
            itemDrop(h);
            break;
    }
}

// Shows an item or, for a "red" slot, the knife drawn in simulateCase. A red slot skips the
// catalogue search below because its own picture does not name the knife; showKnife does that
// search.
void CaseScript::itemDrop(QQuickItem* h) {
    ui::setShown(afterstat, isStatTrackSlot(h));
    const QString tag = ui::tag(h);
    const platform::Picture slotPicture = ui::picture(h);
    Knifeshop* shopCatalogue = Knifeshop::knifeshop;
    if (tag != QLatin1String("red") && shopCatalogue) {
        // The search does not stop at a match, so if two entries share a SpriteName the later one
        // sets the price and texts.
        for (const Knifes& e : shopCatalogue->knifelist) {
            if (e.SpriteName != slotPicture.name)
                continue;
            showEntry(h, e);
            if (auto logo = shopCatalogue->logoFor(item::collectionOf(e.SpriteName)); !logo.isNull())
                ui::setPicture(collectImage, logo);
            if (auto caption = item::qualityCaption(e.type)) {
                ui::setText(collectiondrop, *caption);
                dropCaptionType_ = e.type;
            }
        }
    }
    ui::show(dropPan);
    const bool stat = isStatTrackSlot(h);
    if (tag != QLatin1String("red")) {
        const CaseInfo* info = cases.find(currentCase);
        const platform::PictureList set = info ? sets_.value(info->modelSet) : platform::PictureList{};
        for (const platform::Picture& pic : set) {
            if (pic.name == slotPicture.name)
                SearchWeap(pic, h);
        }
    } else {
        const platform::PictureList& family = knives_[k];
        if (p >= 0 && p < family.size())
            showKnife(h, family[p]);
    }
    const bool knife = tag == QLatin1String("red");
    // Must follow showKnife, which sets tn. The value is 0 if no catalogue entry was shown, and
    // StatTrack counts toward it only for drops other than knives.
    recordDrop(knife ? tn : slotPicture.name, stat, item::tierOf(tag), knife,
               shownEntry_ ? CaseOdds::itemValue(shownEntry_->knifePrice, stat && !knife) : 0);
    finishDrop(dropExperience(tag));
}

void CaseScript::retitleDrop() {
    if (auto caption = item::qualityCaption(dropCaptionType_))
        ui::setText(collectiondrop, *caption);
}

// The catalogue entry of the drop shown on slot h: its sale price and its name line.
void CaseScript::showEntry(QQuickItem* h, const Knifes& e) {
    shownEntry_ = e;
    sellcost = item::dropSalePrice(e.knifePrice, isStatTrackSlot(h));
    nametemp = e.weapName;
    nametext = e.model;
    ui::setText(namedrop, item::nameLine(e.model, e.weapName));
    // The display takes the drop's quality colour, as its caption names it.
    ui::setTag(dropPan, e.type);
}

// The knife a "red" slot or the knife case gives: its texts, the secret logo,
// the caption and its model.
void CaseScript::showKnife(QQuickItem* h, const platform::Picture& knife) {
    tn = knife.name;
    Knifeshop* shopCatalogue = Knifeshop::knifeshop;
    if (!shopCatalogue)
        return;
    for (const Knifes& e : shopCatalogue->knifelist) {
        if (e.SpriteName != tn)
            continue;
        showEntry(h, e);
        ui::setPicture(collectImage, secret);
        ui::setText(collectiondrop, *item::qualityCaption(QStringLiteral("red")));
        dropCaptionType_ = QStringLiteral("red");
        SearchWeap2(knife);
        // SaveKnife stores this picture, since the slot's own picture is not the drawn knife.
        tempsprite = knife;
    }
}

// The slot decides just the tier; the knife is the one simulateCase drew for it. Experience is 250
// whatever the tier, and the recorded value leaves StatTrack out.
void CaseScript::knifeCaseDrop(QQuickItem* h) {
    ui::setShown(afterstat, isStatTrackSlot(h));
    const int tier = item::tierOf(ui::tag(h));
    if (tier >= 0) {
        const int draws[6] = {lowc, lowmid, mid, upmid, lowexp, exp};
        const platform::PictureList& pool = knifeTiers_[tier];
        if (draws[tier] >= 0 && draws[tier] < pool.size())
            showKnife(h, pool[draws[tier]]);
    }
    ui::show(dropPan);
    recordDrop(tn, false, tier, true, shownEntry_ ? CaseOdds::itemValue(shownEntry_->knifePrice, false) : 0);
    finishDrop(250);
}

// Coins need no choice, so the drop display stays closed and SaveKnife settles the drop at once,
// paying sellcost. hit2 must be set before that call, because SaveKnife reads the slot from it.
void CaseScript::coinCaseDrop(QQuickItem* h) {
    const int tier = item::tierOf(ui::tag(h));
    if (tier >= 0)
        sellcost = CaseCatalogue::coinPayout(tier);
    recordDrop(ui::picture(h).name, false, tier, false, sellcost);
    temp = 1;
    ui::hide(skipbttn);
    if (ButtonsAudio::soundIsOn())
        _as->playClip(ac[1]);
    hit2 = marker();
    ui::hide(shop);
    wasPlayedDrop = true;
    SaveKnife();
}

// The sale price on the drop display, the drop's experience, then the drop is announced.
void CaseScript::finishDrop(int experience) {
    ui::setText(costtxt, QString::number(sellcost));
    prefs().setInt(keys::kExp, prefs().getInt(keys::kExp) + experience);
    if (RankManager::rankManager)
        RankManager::rankManager->Levels();
    temp = 1;
    announceDrop();
}

void CaseScript::announceDrop() {
    if (ButtonsAudio::soundIsOn())
        _as->playClip(ac[1]);
    hit2 = marker();
    // The winning slot is marked on the strip (the drop display opens over it a beat later), and a pink
    // drop or a knife gets a reveal of its own.
    slotPool.markWon(hit2.object.data());
    // This tag comes from the catalogue entry showEntry put on dropPan, not from the slot, so in
    // the knife case the knife's own type decides on the reveal.
    const QString quality = ui::tag(dropPan);
    if ((quality == QLatin1String("pink") || quality == QLatin1String("red")) && ButtonsAudio::soundIsOn())
        revealSource->playClip(revealClip);
    ui::hide(shop);
    ui::show(savebttn);
    ui::show(sellbttn);
    ui::hide(skipbttn);
    ui::setShown(againbttn, mayOpenAgain(currentCase));
    wasPlayedDrop = true;
    // The blocker goes right under the case screen (the layout keeps ten
    // children before it), so nothing but the drop display can be pressed.
    if (blockimage && canvas_) {
        ui::moveTo(blockimage, canvas_);
        ui::setSiblingIndex(blockimage, 10);
        ui::show(blockimage);
    }
}

// The drop's model, for an item drop: only a picture named like the slot's.
void CaseScript::SearchWeap(const platform::Picture& n, QQuickItem* hit) {
    if (n.name != ui::picture(hit).name)
        return;
    SearchWeap2(n);
}

void CaseScript::SearchWeap2(const platform::Picture& n) {
    for (QObject* copy : showItemModel(objprimer, n, nametext, models_)) {
        ui::show(cam);
        if (CamD::camD)
            CamD::camD->Target = copy;
    }
}

void CaseScript::removeDropModel() {
    QList<QObject*> models = objprimer ? objprimer->children() : QList<QObject*>{};
    if (!models.isEmpty())
        ui::destroy(models.first());
}

void CaseScript::resetModelView() {
    ui::hide(cam);
    if (CamD::camD) {
        CamD::camD->x = 0;
        CamD::camD->y = 0;
    }
}

// Keeps the drop and closes the screen. The slot and its StatTrack state are read first, because
// CLoseAll calls Destroychild on the strip.
void CaseScript::SaveKnife() {
    if (MainMenu::mainMenu)
        MainMenu::mainMenu->RewardedVideoBut();
    QQuickItem* slot = hit2.object.data();
    const bool stat = isStatTrackSlot(slot);
    if (dropPending_ && PlayerHistory::playerHistory)
        PlayerHistory::playerHistory->settled(
            currentCase == 2 ? PlayerHistory::Outcome::Coins : PlayerHistory::Outcome::Kept,
            currentCase == 2 ? sellcost : 0);
    // Cleared before CLoseAll, which would otherwise settle the same drop a second time as Left.
    dropPending_ = false;
    if (currentCase == 2) {
        prefs().setInt(keys::kCoins, prefs().getInt(keys::kCoins) + sellcost);
        if (ButtonsAudio::buttonsAudio)
            ButtonsAudio::buttonsAudio->SoundError();
        if (MainMenu::mainMenu)
            MainMenu::mainMenu->notice([coins = sellcost] { return LokalizationManager::gotNotice(coins); });
        if (SaveLoad::saveload)
            SaveLoad::saveload->Saving(false);
    } else {
        // For a knife the slot's picture is not the prize, so tempsprite from showKnife is kept
        // instead.
        const bool knife = currentCase == 19 || ui::tag(slot) == QLatin1String("red");
        const platform::Picture kept = knife ? tempsprite : ui::picture(slot);
        if (SaveWeapon::saveWeapon)
            SaveWeapon::saveWeapon->SavingWeap2(slot, kept, stat);
        removeDropModel();
    }
    resetModelView();
    ui::hide(blockimage);
    CLoseAll();
}

// Pays the sale price fixed when the drop was shown. The coins are added before the save is asked
// for.
void CaseScript::Sellknife() {
    if (MainMenu::mainMenu)
        MainMenu::mainMenu->RewardedVideoBut();
    if (dropPending_ && PlayerHistory::playerHistory)
        PlayerHistory::playerHistory->settled(PlayerHistory::Outcome::Sold, sellcost);
    dropPending_ = false;
    prefs().setInt(keys::kCoins, prefs().getInt(keys::kCoins) + sellcost);
    ui::hide(blockimage);
    removeDropModel();
    resetModelView();
    if (MainMenu::mainMenu) {
        MainMenu::mainMenu->notice(
            [name = nametemp, coins = sellcost] { return LokalizationManager::soldNotice(name, coins); });
    }
    if (SaveLoad::saveload)
        SaveLoad::saveload->Saving(false);
    CLoseAll();
}

// The common end for keeping, selling and leaving. The first two clear dropPending_ beforehand, so
// Left is recorded only for a drop not yet settled.
void CaseScript::CLoseAll() {
    // Closed without keeping or selling: the drop is gone.
    if (dropPending_ && PlayerHistory::playerHistory)
        PlayerHistory::playerHistory->settled(PlayerHistory::Outcome::Left, 0);
    dropPending_ = false;
    ui::hide(skipbttn);
    ui::hide(againbttn);
    if (sc)
        sc->Destroychild();
    ui::hide(dropPan);
    ui::hide(leftpanblock);
    ui::hide(casesopen);
    ui::show(caseslist);
    if (CasePageManager* pages = CasePageManager::casePageManager) {
        ui::show(pages->leftb);
        ui::show(pages->rightb);
        pages->ChangePage();
    }
    ui::show(upmenu);
    // startOpening does not set the speed, so it is made ready for the next opening here.
    scrollSpeed = kStartSpeed;
    opencase = false;
    if (sc)
        sc->scrollgo = false;
    wasPlayedDrop = false;
    if (sp)
        sp->setPosition(fakescroll);
    ui::hide(cross);
    ui::hide(dropcase);
}

// dropPending_ is set even without a history. Whichever method settles the drop clears it, so one
// dropped() gets at most one settled().
void CaseScript::recordDrop(const QString& picture, bool stattrack, int tier, bool knife, int value) {
    dropPending_ = true;
    if (PlayerHistory::playerHistory)
        PlayerHistory::playerHistory->dropped(picture, stattrack, tier, knife, value);
}

// Does not use mayOpen, which refuses while opencase is set, as it still is when announceDrop
// asks. At a price of 500, a balance of 500 is enough; with 450, or for a case below 6, the answer
// depends on a free opening being offered.
bool CaseScript::mayOpenAgain(int n) const {
    if (n == 2 || !cases.fillable(n))
        return false;
    const CaseInfo* info = cases.find(n);
    const bool affordable = n >= 6 && info && info->price && prefs().getInt(keys::kCoins) >= *info->price;
    return affordable || MainMenu::freeOpeningOffered();
}

void CaseScript::OpenAgain() {
    const int n = currentCase;
    if (!opencase || temp == 0 || !wasPlayedDrop || !mayOpenAgain(n))
        return;
    const CaseInfo* info = cases.find(n);
    const bool affordable = n >= 6 && info && info->price && prefs().getInt(keys::kCoins) >= *info->price;
    // Keeps the current drop and closes the screen first: while opencase is set, caseBttn would
    // refuse the next opening.
    SaveKnife();
    casechoose* choose = casechoose::Casechoose;
    if (!choose)
        return;
    choose->opencase(n);
    // The confirmation when the coins are there; else the detail view, whose free opening is on offer.
    if (affordable)
        choose->podtv(n);
}

// Empty families stay in as empty lists, so that a position here is still the family's index in
// knives_.
QList<QStringList> CaseScript::knifeFamilyNames() const {
    QList<QStringList> families;
    for (const platform::PictureList& family : knives_) {
        QStringList names;
        for (const platform::Picture& pic : family)
            names.append(pic.name);
        families.append(names);
    }
    return families;
}

// An unknown case gives a default CaseOdds. Awake fills the knife families, so odds asked for
// earlier are computed with empty ones.
CaseOdds CaseScript::odds(int caseNumber) const {
    const CaseInfo* info = cases.find(caseNumber);
    return info ? CaseOdds::compute(*info, cases, knifeFamilyNames()) : CaseOdds{};
}
