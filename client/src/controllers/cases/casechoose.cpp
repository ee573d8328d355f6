#include "casechoose.h"

#include "model/CaseCatalogue.h"
#include "model/GameData.h"
#include "controllers/cases/CasePageManager.h"
#include "controllers/cases/CaseScript.h"
#include "model/ItemIdentity.h"
#include "controllers/localisation/LokalizationManager.h"
#include "controllers/menu/MainMenu.h"
#include "core/PlayerKeys.h"
#include "core/PlayerPrefs.h"
#include "core/Resources.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "controllers/presentation/ButtonsAudio.h"

#include <QSet>
#include <algorithm>
#include <utility>

namespace ui = platform::ui;
using platform::prefs;
namespace keys = platform::keys;

casechoose* casechoose::Casechoose = nullptr;

casechoose::casechoose(const GameData& data)
    : previewPicture(QStringLiteral("templates/PreviewPicture.qml"), QStringLiteral("preview")),
      cases(data.cases) {
    Casechoose = this;
}

QVariantMap casechoose::describe(int n) const {
    const CaseInfo* info = cases.find(n);
    QVariantMap m;
    m[QStringLiteral("number")] = n;
    m[QStringLiteral("name")] = info ? info->name : QString();
    m[QStringLiteral("price")] = priceOf(n);
    m[QStringLiteral("free")] = !info || !info->price;
    m[QStringLiteral("art")] = platform::Resources::url(QStringLiteral("cases/%1.png").arg(info ? info->art : QString()));
    // The preview panel is named like the case's collection when its contents
    // are one collection, else after the case.
    const item::CollectionFolder* folder = info ? item::folderOfField(info->modelSet) : nullptr;
    m[QStringLiteral("preview")] = folder && folder->knifeFamily < 0 ? folder->collection
                                                                      : QStringLiteral("preview%1").arg(n);
    return m;
}

QVariantList casechoose::listedCases() const {
    // Free cases first, then by price; cases 3-5 are never listed.
    QList<int> numbers = {0, 1, 2};
    QList<int> paid;
    for (int n = 6; n < CaseCatalogue::kCases; ++n) paid.append(n);
    std::stable_sort(paid.begin(), paid.end(), [](int a, int b) { return priceOf(a) < priceOf(b); });
    numbers += paid;
    QVariantList out;
    for (int n : numbers) out.append(describe(n));
    return out;
}

QVariantList casechoose::viewedCases() const {
    // The panels of cases 6 to 24 come first: their preview counts depend on it.
    QVariantList out;
    for (int n = 6; n < CaseCatalogue::kCases; ++n) out.append(describe(n));
    // The blank cases 3-5 have no view: no control of the game opens them.
    for (int n = 0; n < 3; ++n) out.append(describe(n));
    return out;
}

casechoose::~casechoose() {
    if (Casechoose == this) Casechoose = nullptr;
}

int casechoose::priceOf(int caseNumber) {
    // The price the screen shows and tests is the one the case controller
    // charges: the case table's (data/cases.json).
    const CaseInfo* info = Casechoose ? Casechoose->cases.find(caseNumber) : nullptr;
    return info ? info->price.value_or(0) : 0;
}

int casechoose::previewCount(int panel) {
    static const QHash<int, int> kCounts = {{0, 13}, {1, 16}, {2, 14}, {3, 15}, {4, 13}, {5, 15},
                                            {6, 15}, {7, 17}, {8, 18}, {9, 16}, {22, 18}};
    return kCounts.value(panel, -1);
}

void casechoose::Awake() {
    auto& scene = platform::Scene::current();
    caseslist = scene.find(QStringLiteral("caseslist"));
    upline = scene.find(QStringLiteral("upline"));
    opencasepan = scene.find(QStringLiteral("opencasepan"));
    casesopen = scene.find(QStringLiteral("casesopen"));
    cross = scene.find(QStringLiteral("cross"));
    podtvwin = scene.find(QStringLiteral("podtvwin"));
    blockim2 = scene.find(QStringLiteral("blockim2"));
    leftb = scene.find(QStringLiteral("caseslist/leftb"));
    rightb = scene.find(QStringLiteral("caseslist/rightb"));
    b.clear();
    for (int n = 0; n < CaseCatalogue::kCases; ++n) b.append(scene.lookUp(QStringLiteral("caseview%1").arg(n)));
    opencasesbut.clear();
    for (QQuickItem* it : scene.findAll(QStringLiteral("opencasesbut"))) opencasesbut.append(it);
    Parents.clear();
    if (QQuickItem* previews = scene.find(QStringLiteral("previewPanels"))) {
        // The preview panels, in the order their list declares them.
        for (QQuickItem* it : ui::findAll(previews, QStringLiteral("previewPanel"))) {
            Parents.append(it->property("grid").value<QQuickItem*>());
        }
    }

    planPreviews();
    Casechoose = this;
    ui::hide(podtvwin);
    ui::hide(blockim2);
    for (const auto& view : b) ui::hide(view);
}

// A panel named like a collection shows that collection's pictures numbered
// from 0, as many as its count; a panel for a case of mixed collections has
// its pictures from the layout (the case's pools) and is left as it is.
// The pictures are chosen here, at start, and copied into a panel when its view
// is first shown, or after the first frame, one panel a frame.
void casechoose::planPreviews() {
    const platform::PictureList sprites =
        MainMenu::mainMenu ? MainMenu::mainMenu->shopSprite : platform::PictureList{};
    pendingPreviews_.clear();
    pendingPreviews_.resize(Parents.size());
    for (int i = 0; i < Parents.size(); ++i) {
        QQuickItem* panel = Parents[i];
        if (!panel)
            continue;
        platform::PictureList& pictures = pendingPreviews_[i];
        const QString name = ui::name(panel);
        const bool fromLayout = !ui::children(panel).isEmpty();
        if (!item::folderOfCollection(name) && !fromLayout) {
            // "preview16": the distinct pictures of case 16's pools, lowest pool first.
            bool ok = false;
            const int caseNumber = name.mid(7).toInt(&ok);
            const CaseInfo* info = ok ? cases.find(caseNumber) : nullptr;
            if (info) {
                // The knife case shows the knives of its tier pools, the
                // others what their slots show (not the knife placeholder).
                QStringList names;
                if (info->pattern.kind() == StripPattern::Kind::Knife) {
                    for (const QStringList& tier : cases.knifeTiers)
                        names += tier;
                } else {
                    for (int pool = 0; pool < StripPattern::redW; ++pool)
                        names += info->ws.pool(pool);
                }
                QSet<QString> seen;
                for (const platform::Picture& p : CaseCatalogue::resolve(names)) {
                    if (p.isNull() || seen.contains(p.name))
                        continue;
                    seen.insert(p.name);
                    pictures.append(p);
                }
            }
        }
        if (fromLayout || !pictures.isEmpty())
            continue;
        // The count of a panel without one of its own is the last panel's.
        const int count = previewCount(i);
        if (sprites.isEmpty())
            continue;
        if (count >= 0)
            number = count;
        // The pictures named <panel>_0 to <panel>_<count - 1>, in the order of the picture set.
        QSet<QString> wanted;
        for (int k = 0; k < number; ++k)
            wanted.insert(name + QStringLiteral("_") + QString::number(k));
        for (const platform::Picture& p : sprites) {
            if (wanted.contains(p.name))
                pictures.append(p);
        }
    }
}

void casechoose::buildPreview(int panel) {
    if (panel < 0 || panel >= pendingPreviews_.size() || pendingPreviews_[panel].isEmpty())
        return;
    const platform::PictureList pictures = std::exchange(pendingPreviews_[panel], {});
    if (!Parents.value(panel))
        return;
    for (const platform::Picture& p : pictures) {
        if (QQuickItem* copy = previewPicture.instantiateItem(Parents[panel]))
            ui::setPicture(copy, p);
    }
}

bool casechoose::previewsBuilt() const {
    return std::all_of(pendingPreviews_.cbegin(), pendingPreviews_.cend(),
                       [](const platform::PictureList& p) { return p.isEmpty(); });
}

void casechoose::Update() {
    // Nothing before the first frame is drawn: the profile is what the player sees first.
    if (platform::Engine::instance().frameCount() < 2)
        return;
    if (!listArt_) {
        listArt_ = true;
        emit listArtChanged();
    }
    for (int i = 0; i < pendingPreviews_.size(); ++i) {
        if (!pendingPreviews_[i].isEmpty()) {
            buildPreview(i);
            return;
        }
    }
}

void casechoose::showOnly(int k) {
    QQuickItem* shown = k >= 0 && k < b.size() ? b[k].data() : nullptr;
    if (shown) {
        for (int i = 0; i < Parents.size(); ++i) {
            if (Parents[i] && shown->isAncestorOf(Parents[i]))
                buildPreview(i);
        }
    }
    for (int n = 0; n < b.size(); ++n)
        ui::setShown(b[n], n == k);
}

void casechoose::opencase(int k) {
    showOnly(k);
    openscroll();
}

void casechoose::openscroll() {
    ui::show(opencasepan);
    ui::show(casesopen);
    ui::hide(caseslist);
    ui::hide(leftb);
    ui::hide(rightb);
    ui::hide(upline);
    ui::show(cross);
    for (const auto& button : opencasesbut) ui::show(button);
}

void casechoose::podtv(int i) {
    for (const auto& button : opencasesbut) ui::hide(button);
    if (prefs().getInt(keys::kCoins) < priceOf(i)) {
        NoMoney();
        // The player may try again from here (after a free coin chest or a promo code, say).
        for (const auto& button : opencasesbut)
            ui::show(button);
        return;
    }
    temp = i;
    emit askedCaseChanged();
    ui::show(podtvwin);
    ui::show(blockim2);
}

void casechoose::NoMoney() {
    if (MainMenu::mainMenu)
        MainMenu::mainMenu->notice(&LokalizationManager::notEnoughCoinsNotice);
    if (ButtonsAudio::buttonsAudio) ButtonsAudio::buttonsAudio->SoundError();
}

void casechoose::Ok() {
    if (temp < 6 || temp > 24) return;
    cancel();
    if (CaseScript::cs) CaseScript::cs->caseBttn(temp);
}

void casechoose::cancel() {
    for (const auto& button : opencasesbut) ui::show(button);
    ui::hide(podtvwin);
    ui::hide(blockim2);
}

void casechoose::CloseDrop() {
    for (const auto& view : b) ui::hide(view);
    ui::show(caseslist);
    if (CasePageManager::casePageManager) CasePageManager::casePageManager->ChangePage();
}
