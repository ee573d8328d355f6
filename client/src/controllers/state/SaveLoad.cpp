#include "SaveLoad.h"

#include "controllers/inventory/HolderItem.h"
#include "controllers/inventory/SaveWeapon.h"
#include "controllers/menu/MainMenu.h"
#include "core/Log.h"
#include "core/PlayerKeys.h"
#include "core/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "controllers/progression/RankManager.h"
#include "controllers/state/DBManager.h"
#include "core/PrivateFile.h"
#include "model/SaveData.h"

#include <algorithm>

namespace ui = platform::ui;
using platform::prefs;
namespace keys = platform::keys;

SaveLoad* SaveLoad::saveload = nullptr;

SaveLoad::SaveLoad() { saveload = this; }

SaveLoad::~SaveLoad() {
    if (saveload == this) saveload = nullptr;
}

void SaveLoad::Awake() {
    saveload = this;
    content = platform::Scene::current().find(QStringLiteral("Content2"));
}

void SaveLoad::Saving(bool /*prombool*/) {
    SaveWeapon* inventory = SaveWeapon::saveWeapon;
    SaveData data;
    if (inventory) {
        // The records not consumed by a contract: mostly all of them, shared instead of copied.
        const QList<InvWeapon>& records = inventory->invitems;
        if (std::none_of(records.cbegin(), records.cend(), [](const InvWeapon& w) { return w.bought; })) {
            data.shopList = records;
        } else {
            for (const InvWeapon& w : records) {
                if (!w.bought)
                    data.shopList.append(w);
            }
        }
    }
    prefs().setInt(keys::kWeapCount, int(data.shopList.size()));
    if (MainMenu::mainMenu) {
        data.promo = MainMenu::mainMenu->promo;
        MainMenu::mainMenu->UpdateProfile();
    }
    data.rank = prefs().getInt(keys::kRank);
    data.exp = prefs().getInt(keys::kExp);
    data.money = prefs().getInt(keys::kCoins);
    data.weaps = prefs().getInt(keys::kWeapCount);
    data.cases = prefs().getInt(keys::kCaseCount);
    // The daily reward's streak and the backend's day it was last claimed on.
    data.dailyrew = prefs().getInt(keys::kDailyRew);
    data.today = prefs().getInt(keys::kToday);
    data.name = prefs().getString(keys::kUsername);
    data.name2 = prefs().getString(keys::kAnotherName);
    if (keepRecords) {
        // The store lets go of the last text first: the writer makes the new one from it in place
        // when nothing else holds it, instead of a copy of the whole text at every change.
        prefs().setString(keys::kSaveData, QString());
        prefs().setString(keys::kSaveData, writer_.write(std::move(data)));
    } else {
        prefs().setString(keys::kSaveData, data.toJson());
    }
    if (DBManager::dBManager) DBManager::dBManager->BUTTONFOR();
    platform::Log::write(QStringLiteral("Saved"));
}

void SaveLoad::Loading() {
    const QString text = prefs().getString(keys::kSaveData);
    if (!prefs().hasKey(keys::kSaveData) || text.isEmpty()) {
        closingSteps();
        return;
    }
    // A text that is not a snapshot (the backend's "Delete" for a deleted
    // account, a broken reply) restores nothing: the player starts as from an
    // empty snapshot, and the next save replaces it.
    // The snapshot this game wrote last is not read again: its records are still at hand. One in
    // the very form the game writes (as the backend gives back what it was sent) is read once and
    // kept as if written here, so the next save writes only what changed.
    std::optional<SaveData> parsed;
    const bool kept = keepRecords && (writer_.wrote(text) || writer_.adopt(text));
    if (!kept)
        parsed = keepRecords ? SaveData::fromParse(text) : SaveData::fromJson(text);
    if (!kept && !parsed) {
        platform::Log::write(QStringLiteral("SaveData is not a snapshot; nothing restored"));
        closingSteps();
        return;
    }
    const SaveData& data = kept ? writer_.lastData() : *parsed;
    SaveWeapon* inventory = SaveWeapon::saveWeapon;
    MainMenu* menu = MainMenu::mainMenu;
    if (inventory && !inventory->itemHolderList.isEmpty()) {
        platform::Log::write(QStringLiteral("COUNT NOT NULL"));
        if (menu) menu->UpdateProfile();
        return;
    }
    if (menu) menu->promo = data.promo;
    prefs().setInt(keys::kRank, data.rank);
    prefs().setInt(keys::kExp, data.exp);
    prefs().setInt(keys::kCoins, data.money);
    prefs().setInt(keys::kCaseCount, data.cases);
    prefs().setInt(keys::kWeapCount, data.weaps);
    prefs().setInt(keys::kDailyRew, data.dailyrew);
    prefs().setInt(keys::kToday, data.today);
    prefs().setString(keys::kAnotherName, data.name2);
    if (RankManager::rankManager) RankManager::rankManager->Levels();

    if (inventory) {
        inventory->itemHolderList.reserve(inventory->itemHolderList.size() + data.shopList.size());
        // Each item of the snapshot gives a card for every picture of its name, and a record of it
        // (not consumed) with each. Mostly that is one card and the very record: while it is, the
        // list's records are the snapshot's own, shared instead of copied one by one.
        QList<InvWeapon>& records = inventory->invitems;
        bool sharing = records.isEmpty();
        const auto unshare = [&](qsizetype upTo) {
            if (!sharing)
                return;
            sharing = false;
            records = data.shopList.first(upTo);
            records.reserve(data.shopList.size());
        };
        if (!sharing)
            records.reserve(records.size() + data.shopList.size());
        bool restored = false;
        for (qsizetype i = 0; i < data.shopList.size(); ++i) {
            const InvWeapon& entry = data.shopList[i];
            int made = 0;
            static const platform::PictureList kNone;
            const platform::PictureList* pictures = inventory->picturesNamed(entry.SpriteName);
            for (const platform::Picture& picture : pictures ? *pictures : kNone) {
                QQuickItem* card = inventory->cardFor(entry, picture);
                if (!card || !inventory->holderScript)
                    break;
                inventory->appendCard(card);
                ++made;
                if (made == 1 && entry.bought)
                    unshare(i);
                else if (made == 2)
                    unshare(i + 1);
                if (!sharing)
                    records.append(InvWeapon(entry.SpriteName, entry.knifeID, entry.type, entry.weapName,
                                             entry.knifePrice, entry.stattrack, entry.model));
                restored = true;
            }
            if (made == 0)
                unshare(i);
        }
        if (sharing)
            records = data.shopList;
        // The item count once any item has its card (nothing in between reads it).
        if (restored)
            prefs().setInt(keys::kWeapCount, int(data.shopList.size()));
    }
    if (menu) ui::setText(menu->WeapCount, QString::number(prefs().getInt(keys::kWeapCount)));
    platform::Log::write(QStringLiteral("LOADED"));
    if (inventory) inventory->SortFunc2();
    closingSteps();
    if (menu) menu->UpdateProfile();
}

void SaveLoad::closingSteps() {
    if (MainMenu::mainMenu) MainMenu::mainMenu->UpdateProfile();
    if (RankManager::rankManager) ui::hide(RankManager::rankManager->autpan);
    if (MainMenu::mainMenu) MainMenu::mainMenu->NameCheck();
    prefs().setInt(keys::kGoToTimer, 1);
}

void SaveLoad::delete_() {
    PrivateFile(QStringLiteral("shop.wok")).remove();
    prefs().setInt(keys::kRank, 0);
    prefs().setInt(keys::kExp, 0);
}
