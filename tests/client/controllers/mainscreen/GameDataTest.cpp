#include "../GameFixture.h"
#include "controllers/cases/CaseScript.h"
#include "controllers/cases/casechoose.h"
#include "controllers/menu/MainMenu.h"
#include "controllers/shop/Knifeshop.h"
#include "core/Resources.h"
#include "model/ItemIdentity.h"
#include "model/Texts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <nlohmann/json.hpp>

namespace {

// The game started on a data folder of the test's own: the game's data with a case, an item and a link
// changed and one case broken, so that what each controller holds can be told from the shipped data.
class GameDataTest : public GameFixture {
protected:
    GameDataTest() : GameFixture(Start::Later) {}

    void SetUp() override {
        GameFixture::SetUp();
        original_ = platform::Resources::dataDir();
        ASSERT_TRUE(dir_.isValid());
        for (const QString& f : QDir(original_).entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(original_ + "/" + f, dir_.filePath(f))) << f.toStdString();
        edit("cases.json", [](nlohmann::json& j) {
            for (auto& c : j["cases"]) {
                if (c["number"] == 7) {
                    c["name"] = "Edited Seven";
                    c["price"] = 777;
                }
                if (c["number"] == 8)
                    c["price"] = "eight hundred";  // left out, with a message
            }
        });
        edit("catalogue.json", [](nlohmann::json& j) { j[0]["knifePrice"] = 12345; });
        edit("links.json", [](nlohmann::json& j) { j["store"] = "https://example.org/edited-store"; });
        platform::Resources::setDataDir(dir_.path());
    }
    void TearDown() override {
        GameFixture::TearDown();
        platform::Resources::setDataDir(original_);
    }

    template <class F>
    void edit(const QString& file, F change) {
        QFile in(dir_.filePath(file));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << file.toStdString();
        nlohmann::json j = nlohmann::json::parse(in.readAll().toStdString());
        in.close();
        change(j);
        QFile out(dir_.filePath(file));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.toStdString();
        out.write(QByteArray::fromStdString(j.dump()));
    }

    QString original_;
    QTemporaryDir dir_;
};

TEST_F(GameDataTest, EveryControllerHoldsTheDataTheRunReadOnce) {
    startGame();
    const GameData& data = game->data();
    const CaseInfo* seven = data.cases.find(7);
    ASSERT_TRUE(seven);
    EXPECT_EQ(seven->name, "Edited Seven");
    EXPECT_EQ(seven->price, 777);
    EXPECT_EQ(data.cases.find(8), nullptr);

    // The case screen and the case controller price and name the case alike, from that data.
    EXPECT_EQ(casechoose::priceOf(7), 777);
    ASSERT_TRUE(CaseScript::cs->cases.find(7));
    EXPECT_EQ(CaseScript::cs->cases.find(7)->name, "Edited Seven");
    EXPECT_EQ(casechoose::Casechoose->cases.find(8), nullptr);
    EXPECT_EQ(CaseScript::cs->cases.find(8), nullptr);

    // The shop's catalogue and the main menu's links.
    const Knifes* first =
        item::findEntry(Knifeshop::knifeshop->knifelist, data.items.knifelist[0].SpriteName);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->knifePrice, 12345);
    EXPECT_EQ(MainMenu::mainMenu->links.store, QUrl("https://example.org/edited-store"));

    // The texts are those every text of the game is looked up in.
    EXPECT_EQ(&data.texts(), &TextFile::game());
    EXPECT_EQ(&data.texts().messages("shop.buy"), &localisation::text("shop.buy"));

    // Read once: the broken case is reported once for the whole start-up.
    const QStringList lines = platform::Log::lines().filter("\"eight hundred\"");
    EXPECT_EQ(lines.size(), 1) << lines.join("\n").toStdString();
}

}  // namespace
