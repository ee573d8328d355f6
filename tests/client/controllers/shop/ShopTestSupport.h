#pragma once

#include "../GameFixture.h"
#include "controllers/contracts/ContractManager.h"
#include "controllers/inventory/HolderItem.h"
#include "controllers/inventory/InventoryManager.h"
#include "controllers/inventory/SaveWeapon.h"
#include "controllers/menu/MainMenu.h"
#include "core/Resources.h"
#include "controllers/shop/Buybutton.h"
#include "controllers/shop/ItemHolder.h"
#include "controllers/shop/Knifeshop.h"
#include "controllers/shop/ShopManager.h"
#include "model/SaveData.h"
#include "controllers/state/SaveLoad.h"

#include <QDir>
#include <QFile>
#include <QMetaObject>
#include <QTemporaryDir>
#include <functional>
#include <nlohmann/json.hpp>

// The inventory, the shop and the contract screen in the real scene. Items
// are put into the inventory as a restore puts them there (a snapshot, then
// Loading), so every card is the one the game itself builds.
class ShopFixture : public GameFixture {
protected:
    struct Owned {
        QString picture;
        QString type;
        int price = 0;
        bool stattrack = false;
        QString weapName = QStringLiteral("Test Blade");
        QString model = QStringLiteral("rusk");
    };

    // The inventory holds exactly these items (the restore renumbers them 0, 1, 2, ...).
    void own(const QList<Owned>& items, int coins = 0) {
        SaveWeapon* inv = SaveWeapon::saveWeapon;
        for (const auto& c : inv->itemHolderList)
            platform::ui::destroy(c);
        inv->clearLists();
        frame();
        SaveData d;
        for (const Owned& o : items) {
            d.shopList.append(InvWeapon(o.picture, int(d.shopList.size()), o.type, o.weapName, o.price,
                                        o.stattrack, o.model));
        }
        d.money = coins;
        d.weaps = int(items.size());
        prefs.setString("SaveData", d.toJson());
        SaveLoad::saveload->Loading();
        frame();
    }
    // `n` items of one kind, with pictures of the catalogue (each a different one).
    QList<Owned> several(int n, const QString& type, bool stattrack, int price = 10,
                         int firstEntry = 0) const {
        QList<Owned> out;
        const auto& list = Knifeshop::knifeshop->knifelist;
        for (int i = 0; i < n; ++i) {
            const Knifes& e = list[(firstEntry + i) % list.size()];
            out.append(Owned{e.SpriteName, type, price, stattrack, e.weapName, e.model});
        }
        return out;
    }

    SaveWeapon* inventory() const { return SaveWeapon::saveWeapon; }
    QQuickItem* card(int i) const { return inventory()->itemHolderList.value(i); }
    HolderItem* holder(int i) const { return HolderItem::of(card(i)); }
    std::optional<SaveData> snapshot() const { return SaveData::fromJson(prefs.getString("SaveData")); }

    QQuickItem* shopCard(int id) const {
        for (const auto& c : Knifeshop::knifeshop->itemHolderList) {
            if (ItemHolder* h = ItemHolder::of(c); h && h->itemID == id)
                return c;
        }
        return nullptr;
    }
    // The inventory tab, then one of its sub-tabs ("shopbut", "contrbut"), as the player opens them.
    void openInventorySubTab(const QString& button) {
        click("tabinventory");
        frame();
        click(button);
        frame();
    }
    // Taps a shop card as the player does; its buy panel opens.
    void tapShopCard(QQuickItem* c) {
        ASSERT_TRUE(c);
        QMetaObject::invokeMethod(c, "clicked");
        frame();
    }
    // Types into a field as the player does: the text, then the edit's signals.
    void type(const QString& name, const QString& text) {
        QQuickItem* field = widget(name);
        ASSERT_TRUE(field) << name.toStdString();
        ASSERT_TRUE(platform::ui::activeInHierarchy(field)) << name.toStdString() << " is not on screen";
        field->setProperty("text", text);
        QMetaObject::invokeMethod(field, "textEdited");
    }

    // The children of the Canvas named so (an open large view lies there).
    int canvasChildrenNamed(const QString& name) const {
        int n = 0;
        for (QQuickItem* c : platform::ui::children(platform::Scene::current().canvas())) {
            if (platform::ui::name(c) == name && !platform::Engine::instance().isPendingDestroy(c))
                ++n;
        }
        return n;
    }
};

// The same with a catalogue of the test's own: the game's data with some
// entries changed, added or left out before the game starts.
class EditedCatalogueFixture : public ShopFixture {
protected:
    using Edit = std::function<void(nlohmann::json& entries)>;

    void SetUp() override {
        original_ = platform::Resources::dataDir();
        ASSERT_TRUE(dir_.isValid());
        for (const QString& f : QDir(original_).entryList(QDir::Files)) {
            QFile::copy(original_ + "/" + f, dir_.filePath(f));
        }
        QFile in(original_ + "/catalogue.json");
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        nlohmann::json entries = nlohmann::json::parse(in.readAll().toStdString());
        edit(entries);
        QFile::remove(dir_.filePath("catalogue.json"));
        QFile out(dir_.filePath("catalogue.json"));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(QByteArray::fromStdString(entries.dump()));
        out.close();
        platform::Resources::setDataDir(dir_.path());
        ShopFixture::SetUp();
    }
    void TearDown() override {
        ShopFixture::TearDown();
        platform::Resources::setDataDir(original_);
    }
    virtual void edit(nlohmann::json& entries) = 0;

    static nlohmann::json* entryWithId(nlohmann::json& entries, int id) {
        for (auto& e : entries) {
            if (e["knifeID"] == id)
                return &e;
        }
        return nullptr;
    }

private:
    QString original_;
    QTemporaryDir dir_;
};

// The catalogue the shop tests use: the game's own, with
//   id 150 (bayonet_8) of type "blue" and StatTrack in the data: a knife all the same, with a StatTrack card;
//   id 149 (bayonet_7) of type "blue" without: a knife with no StatTrack card;
//   id 20 (dragon_8) "purple" at 300 coins;
//   alpha_11 under id 141, which belongs to no collection;
//   an "aqua" entry 295 and the knife 257 whose pictures and collections the game has no art for.
class ShopCatalogueFixture : public EditedCatalogueFixture {
protected:
    void edit(nlohmann::json& entries) override {
        auto* knife = entryWithId(entries, 150);
        (*knife)["type"] = "blue";
        (*knife)["statrack"] = true;
        (*entryWithId(entries, 149))["type"] = "blue";
        auto* twenty = entryWithId(entries, 20);
        (*twenty)["type"] = "purple";
        (*twenty)["knifePrice"] = 300;
        (*entryWithId(entries, 11))["knifeID"] = 141;
        (*entryWithId(entries, 257))["SpriteName"] = "mystery_2";
        entries.push_back({{"knifeID", 295},
                           {"SpriteName", "mystery_1"},
                           {"knifePrice", 10},
                           {"bought", false},
                           {"statrack", false},
                           {"type", "aqua"},
                           {"weapName", "Unknown Edge"},
                           {"model", "rusk"}});
    }
};
