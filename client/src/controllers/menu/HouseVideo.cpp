/*
 * Shows the house clip's panel with its countdown and composes the clips from the listed cases.
 * The ads object drives it: it gets its clips from nextClip through the source set in the
 * constructor, and its playingChanged signal shows or hides the panel, while Update renews the
 * seconds each frame during play. Close and Open only pass the player's action on to it.
 */
#include "HouseVideo.h"

#include "controllers/cases/casechoose.h"
#include "model/ItemIdentity.h"
#include "model/MenuTexts.h"
#include "core/Resources.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"

#include <QRandomGenerator>
#include <cmath>

namespace ui = platform::ui;
using localisation::LanguageChoice;

HouseVideo* HouseVideo::houseVideo = nullptr;

namespace {

// The qualities of the clip's strip, slot by slot; the strip stops on slot kStop, the case's best.
constexpr int kStripTiers[] = {2, 0, 1, 3, 0, 2, 5, 1, 0, 2, 4, 1, 3, 0, 2, 1};
constexpr int kStripSlots = int(std::size(kStripTiers));
constexpr int kStop = 10;
constexpr int kShowcase = 5;

QVariantMap slot(const platform::Picture& picture, int tier) {
    return {{QStringLiteral("url"), picture.url.toString()},
            {QStringLiteral("tag"), item::qualityTypes()[tier]}};
}

// The case's pictures by quality, lowest first (what its strip can show).
std::array<platform::PictureList, 6> picturesByTier(const CaseInfo& info) {
    std::array<platform::PictureList, 6> tiers;
    for (int t = 0; t < 6; ++t) {
        for (const platform::Picture& p : CaseCatalogue::resolve(info.ws.pool(t))) {
            // A picture listed twice within a quality is kept once; it can still appear under
            // another quality.
            if (!p.isNull() && !tiers[t].contains(p))
                tiers[t].append(p);
        }
    }
    return tiers;
}

// The best quality at or below `tier` that has pictures; -1 when the case has none at all.
int available(const std::array<platform::PictureList, 6>& tiers, int tier) {
    // Looks downward first, then upward: with pictures only in 2 and 4, a wish for 3 gives 2, and
    // a wish for 0 gives 2 as well.
    for (int t = tier; t >= 0; --t) {
        if (!tiers[t].isEmpty())
            return t;
    }
    for (int t = tier + 1; t < 6; ++t) {
        if (!tiers[t].isEmpty())
            return t;
    }
    return -1;
}

}  // namespace

HouseVideo::HouseVideo(platform::HouseAds* ads) : ads_(ads) {
    houseVideo = this;
    if (ads_) {
        ads_->setClipSource([this] { return nextClip(); });
        connect(ads_, &platform::HouseAds::playingChanged, this, &HouseVideo::playingChanged);
    }
}

HouseVideo::~HouseVideo() {
    // The source holds a bare this, so it must be withdrawn before the object goes.
    if (ads_)
        ads_->setClipSource({});
    if (houseVideo == this)
        houseVideo = nullptr;
}

void HouseVideo::Awake() {
    houseVideo = this;
    auto& scene = platform::Scene::current();
    housevideo = scene.find(QStringLiteral("housevideo"));
    // Looked up inside the panel, not through the whole scene again.
    videotime = ui::find(housevideo, QStringLiteral("videotime"));
    if (!videotime)
        videotime = scene.find(QStringLiteral("housevideo/videotime"));  // reported as missing
    ui::setShown(housevideo, playing());
}

void HouseVideo::Update() {
    if (!playing())
        return;
    // Rounded up, so 4.2 seconds left read 5, and 0 appears only when the time is up.
    ui::setText(videotime, QString::number(int(std::ceil(ads_->secondsLeft()))));
    emit tick();
}

void HouseVideo::playingChanged() {
    // Written before the panel is shown, so it does not open with the number of an earlier clip.
    if (playing())
        ui::setText(videotime, QString::number(int(std::ceil(ads_->secondsLeft()))));
    ui::setShown(housevideo, playing());
    emit changed();
    emit tick();
}

void HouseVideo::Close() {
    if (ads_)
        ads_->close();
}

void HouseVideo::Open() {
    if (ads_)
        ads_->click();
}

QVariantMap HouseVideo::nextClip() {
    casechoose* choose = casechoose::Casechoose;
    if (!choose)
        return {};
    // The cases of the case list that have something to show.
    QList<QVariantMap> cases;
    QList<std::array<platform::PictureList, 6>> pictures;
    for (const QVariant& v : choose->listedCases()) {
        const QVariantMap described = v.toMap();
        const CaseInfo* info = choose->cases.find(described.value(QStringLiteral("number")).toInt());
        if (!info)
            continue;
        auto tiers = picturesByTier(*info);
        // Leaving out cases without pictures keeps available from returning -1 below, where its
        // result is used as an index, and keeps the pool from being empty under the modulo.
        if (available(tiers, 5) < 0)
            continue;
        cases.append(described);
        pictures.append(tiers);
    }
    if (cases.isEmpty())
        return {};
    // A negative turn draws a random first case; later clips go on in order: with 3 cases and a
    // draw of 2 they are 2, 0, 1.
    if (turn_ < 0)
        turn_ = int(QRandomGenerator::global()->bounded(quint32(cases.size())));
    const int at = turn_++ % int(cases.size());
    const auto& tiers = pictures[at];

    QVariantList strip;
    std::array<int, 6> next = {};
    for (int s = 0; s < kStripSlots; ++s) {
        const int tier = available(tiers, kStripTiers[s]);
        const platform::PictureList& pool = tiers[tier];
        // The counter belongs to the quality found, not the one asked for, so substituted slots
        // continue the same round: a pool of 2 gives 0, 1, 0.
        strip.append(slot(pool[next[tier]++ % pool.size()], tier));
    }
    QVariantList showcase;
    // Filled from the best quality down to five in all: 2 pictures in 5, 1 in 4 and 4 in 3 give 2,
    // 1 and 2.
    for (int t = 5; t >= 0 && showcase.size() < kShowcase; --t) {
        for (const platform::Picture& p : tiers[t]) {
            if (showcase.size() == kShowcase)
                break;
            showcase.append(slot(p, t));
        }
    }

    QVariantMap clip = cases[at];
    clip[QStringLiteral("art")] = clip.value(QStringLiteral("art")).toUrl().toString();
    clip[QStringLiteral("strip")] = strip;
    clip[QStringLiteral("stop")] = kStop;
    clip[QStringLiteral("showcase")] = showcase;
    clip[QStringLiteral("headline")] = LanguageChoice::fullChoice(MenuTexts::clipHeadline());
    clip[QStringLiteral("stripLine")] = LanguageChoice::fullChoice(MenuTexts::clipStrip());
    clip[QStringLiteral("rewardLine")] = LanguageChoice::fullChoice(MenuTexts::clipReward());
    clip[QStringLiteral("countdownLine")] = LanguageChoice::fullChoice(MenuTexts::clipCountdown());
    clip[QStringLiteral("freeLabel")] = MenuTexts::interfaceText(QStringLiteral("freebut"));
    return clip;
}
