#include "SaveLoad.h"

#include "controllers/inventory/HolderItem.h"
#include "controllers/inventory/SaveWeapon.h"
#include "controllers/menu/MainMenu.h"
#include "core/Log.h"
#include "core/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "controllers/progression/RankManager.h"
#include "controllers/state/DBManager.h"
#include "core/PrivateFile.h"
#include "model/SaveData.h"

namespace ui = platform::ui;
using platform::prefs;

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
        for (const InvWeapon& w : inventory->invitems) {
            if (!w.bought) data.shopList.append(w);
        }
    }
    prefs().setInt(QStringLiteral("WeapCount"), int(data.shopList.size()));
    if (MainMenu::mainMenu) {
        data.promo = MainMenu::mainMenu->promo;
        MainMenu::mainMenu->UpdateProfile();
    }
    data.rank = prefs().getInt(QStringLiteral("Rank"));
    data.exp = prefs().getInt(QStringLiteral("Exp"));
    data.money = prefs().getInt(QStringLiteral("Coins"));
    data.weaps = prefs().getInt(QStringLiteral("WeapCount"));
    data.cases = prefs().getInt(QStringLiteral("CaseCount"));
    // The daily reward's streak and the backend's day it was last claimed on.
    data.dailyrew = prefs().getInt(QStringLiteral("DailyRew"));
    data.today = prefs().getInt(QStringLiteral("Today"));
    data.name = prefs().getString(QStringLiteral("username"));
    data.name2 = prefs().getString(QStringLiteral("AnotherName"));
    prefs().setString(QStringLiteral("SaveData"), keepRecords ? writer_.write(data) : data.toJson());
    if (DBManager::dBManager) DBManager::dBManager->BUTTONFOR();
    platform::Log::write(QStringLiteral("Saved"));
}

void SaveLoad::Loading() {
    const QString text = prefs().getString(QStringLiteral("SaveData"));
    if (!prefs().hasKey(QStringLiteral("SaveData")) || text.isEmpty()) {
        closingSteps();
        return;
    }
    // A text that is not a snapshot (the backend's "Delete" for a deleted
    // account, a broken reply) restores nothing: the player starts as from an
    // empty snapshot, and the next save replaces it.
    // The snapshot this game wrote last is not read again: its records are still at hand.
    const std::optional<SaveData> parsed = keepRecords && writer_.wrote(text)
                                               ? std::optional<SaveData>(writer_.lastData())
                                               : SaveData::fromJson(text);
    if (!parsed) {
        platform::Log::write(QStringLiteral("SaveData is not a snapshot; nothing restored"));
        closingSteps();
        return;
    }
    const SaveData& data = *parsed;
    SaveWeapon* inventory = SaveWeapon::saveWeapon;
    MainMenu* menu = MainMenu::mainMenu;
    if (inventory && !inventory->itemHolderList.isEmpty()) {
        platform::Log::write(QStringLiteral("COUNT NOT NULL"));
        if (menu) menu->UpdateProfile();
        return;
    }
    if (menu) menu->promo = data.promo;
    prefs().setInt(QStringLiteral("Rank"), data.rank);
    prefs().setInt(QStringLiteral("Exp"), data.exp);
    prefs().setInt(QStringLiteral("Coins"), data.money);
    prefs().setInt(QStringLiteral("CaseCount"), data.cases);
    prefs().setInt(QStringLiteral("WeapCount"), data.weaps);
    prefs().setInt(QStringLiteral("DailyRew"), data.dailyrew);
    prefs().setInt(QStringLiteral("Today"), data.today);
    prefs().setString(QStringLiteral("AnotherName"), data.name2);
    if (RankManager::rankManager) RankManager::rankManager->Levels();

    if (inventory) {
        for (const InvWeapon& entry : data.shopList) {
            for (const platform::Picture& picture : inventory->spritesNamed(entry.SpriteName)) {
                QQuickItem* card = inventory->cardFor(entry, picture);
                if (!card || !inventory->holderScript)
                    break;
                inventory->itemHolderList.append(card);
                inventory->invitems.append(InvWeapon(entry.SpriteName, entry.knifeID, entry.type,
                                                     entry.weapName, entry.knifePrice, entry.stattrack,
                                                     entry.model));
                prefs().setInt(QStringLiteral("WeapCount"), int(data.shopList.size()));
            }
        }
    }
    if (menu) ui::setText(menu->WeapCount, QString::number(prefs().getInt(QStringLiteral("WeapCount"))));
    platform::Log::write(QStringLiteral("LOADED"));
    if (inventory) inventory->SortFunc2();
    closingSteps();
    if (menu) menu->UpdateProfile();
}

void SaveLoad::closingSteps() {
    if (MainMenu::mainMenu) MainMenu::mainMenu->UpdateProfile();
    if (RankManager::rankManager) ui::hide(RankManager::rankManager->autpan);
    if (MainMenu::mainMenu) MainMenu::mainMenu->NameCheck();
    prefs().setInt(QStringLiteral("GoToTimer"), 1);
}

void SaveLoad::delete_() {
    PrivateFile(QStringLiteral("shop.wok")).remove();
    prefs().setInt(QStringLiteral("Rank"), 0);
    prefs().setInt(QStringLiteral("Exp"), 0);
}
