#include "../GameFixture.h"
#include "controllers/localisation/LokalizationManager.h"
#include "controllers/menu/MainMenu.h"
#include "controllers/presentation/Dropdowns.h"

#include <QMetaObject>

namespace ui = platform::ui;

namespace {

// What each tab handler does to the widgets: 'S' shown, 'H' hidden, '-' left as it was.
const char* const kHandlers[] = {"profile", "caseandshop", "invent", "settings", "chatshow", "Contract"};
const struct {
    const char* widget;
    const char* effect;  // one letter per handler, in the order above
} kShown[] = {
    {"MoneyFrame", "HSSHH-"},   {"lineprof", "SHHHH-"}, {"linecase", "HSHHH-"},       {"lineinv", "HHSHH-"},
    {"lineset", "HHHSH-"},      {"linechat", "HHHHS-"}, {"moneyim", "HSSHHS"},        {"moneytext", "HSSHHS"},
    {"profilepanel", "SHHHHH"}, {"casepan", "HSHHHH"},  {"inventorypanel", "HHSHHH"}, {"shoppanel", "HHHHHH"},
    {"settingspan", "HHHSHH"},  {"chatpan", "HHHHS-"},  {"opencasepan", "HHHHHH"},    {"upcase", "HSHHHH"},
    {"upinv", "HHSHHS"},
};
// The marker each handler makes Active (the others Noactive): "" none, "-" all left as they were.
const char* const kActiveMarker[] = {"", "CaseAct", "InvAct", "-", "", "ContrAct"};
// The tab icon each handler shows pressed (every other icon normal); Contract leaves the chat icon.
const char* const kPressed[] = {"profileim", "caseim", "inventim", "settimg", "chatimg", "inventim"};
const char* const kMarkers[] = {"InvAct", "CaseAct", "ShopAct", "ContrAct"};

class TabsTest : public GameFixture {
protected:
    // Every widget of the table in one state, the markers all Active and every icon pressed, so that
    // both what a handler changes and what it leaves show.
    void prepare(bool on) {
        for (const auto& row : kShown)
            ui::setShown(widget(row.widget), on);
        ui::hide(widget("contrpan"));  // leaving the contract screen is its own case below
        for (const char* m : kMarkers)
            ui::setPicture(widget(m), MainMenu::mainMenu->Active);
        MainMenu* menu = MainMenu::mainMenu;
        ui::setPicture(menu->profileim, menu->profilesppres);
        ui::setPicture(menu->caseim, menu->casesppres);
        ui::setPicture(menu->inventim, menu->inventsppres);
        ui::setPicture(menu->settimg, menu->settimgsppres);
        ui::setPicture(menu->chatimg, menu->chatpres);
    }

    // The normal and the pressed picture of a tab icon.
    static QString iconPicture(const QString& icon, bool pressed) {
        const struct {
            const char* icon;
            platform::Picture MainMenu::*normal;
            platform::Picture MainMenu::*pressed;
        } icons[] = {
            {"profileim", &MainMenu::profilesp, &MainMenu::profilesppres},
            {"caseim", &MainMenu::casesp, &MainMenu::casesppres},
            {"inventim", &MainMenu::inventsp, &MainMenu::inventsppres},
            {"settimg", &MainMenu::settimgsp, &MainMenu::settimgsppres},
            {"chatimg", &MainMenu::chatsp, &MainMenu::chatpres},
        };
        for (const auto& i : icons) {
            if (icon == QLatin1String(i.icon))
                return (MainMenu::mainMenu->*(pressed ? i.pressed : i.normal)).name;
        }
        return {};
    }
};

TEST_F(TabsTest, EachTabShowsItsWidgetsMarkersAndIcon) {
    for (int h = 0; h < 6; ++h) {
        for (bool before : {true, false}) {
            const QString handler = QString::fromLatin1(kHandlers[h]);
            SCOPED_TRACE(handler.toStdString() + (before ? " from all shown" : " from all hidden"));
            prepare(before);
            ASSERT_TRUE(QMetaObject::invokeMethod(MainMenu::mainMenu, kHandlers[h]));

            for (const auto& row : kShown) {
                const char e = row.effect[h];
                const bool expected = e == '-' ? before : e == 'S';
                EXPECT_EQ(shown(row.widget), expected) << row.widget;
            }
            EXPECT_EQ(shown("contrpan"), handler == "Contract");
            const QString active = QString::fromLatin1(kActiveMarker[h]);
            for (const char* m : kMarkers) {
                const QString expected = active == "-" || active == m ? "Active" : "Noactive";
                EXPECT_EQ(picture(m), expected) << m;
            }
            for (const char* icon : {"profileim", "caseim", "inventim", "settimg", "chatimg"}) {
                const bool leftAlone = handler == "Contract" && icon == QLatin1String("chatimg");
                const QString expected = iconPicture(icon, leftAlone || icon == QLatin1String(kPressed[h]));
                EXPECT_EQ(picture(icon), expected) << icon;
            }
            if (handler == "invent") {
                EXPECT_EQ(ui::scale(widget("inventorypanel")), 1.0);
            }
        }
    }
}

TEST_F(TabsTest, TheChatTabRevealsTheIdButtonAndBlocksWhileNotJoined) {
    ui::hide(widget("myidbut"));
    ui::show(widget("myid"));
    // The blocker over the panels is the Canvas's own (screens have blockers of that name inside).
    QQuickItem* blocker = MainMenu::mainMenu->blockimage;
    ASSERT_TRUE(blocker);
    EXPECT_EQ(ui::parentOf(blocker), platform::Scene::current().canvas());
    MainMenu::mainMenu->chatshow();
    EXPECT_TRUE(shown("myidbut"));
    EXPECT_FALSE(shown("myid"));
    EXPECT_TRUE(ui::shown(blocker));
    EXPECT_TRUE(shown("loadcirclechat"));
    // Leaving the chat before it has joined frees the other tabs again.
    MainMenu::mainMenu->settings();
    EXPECT_FALSE(ui::shown(blocker));
    EXPECT_FALSE(shown("loadcirclechat"));
}

TEST_F(TabsTest, LeavingTheContractScreenThroughATabHidesIt) {
    MainMenu::mainMenu->invent();
    MainMenu::mainMenu->Contract();
    ASSERT_TRUE(shown("contrpan"));
    MainMenu::mainMenu->caseandshop();
    EXPECT_FALSE(shown("contrpan"));
    EXPECT_EQ(picture("CaseAct"), "Active");
    for (const char* m : {"InvAct", "ShopAct", "ContrAct"})
        EXPECT_EQ(picture(m), "Noactive") << m;
}

TEST_F(TabsTest, TabsCloseAnOpenDropDownAndTheClickShieldBehindIt) {
    QQuickItem* drop = widget("langdrop");
    ASSERT_TRUE(drop);
    MainMenu::mainMenu->settings();
    ASSERT_TRUE(QMetaObject::invokeMethod(drop, "clicked"));
    ASSERT_TRUE(widget("Dropdown List"));
    ASSERT_TRUE(widget("Blocker"));
    MainMenu::mainMenu->profile();
    game->frame();  // removal takes effect at the end of the frame
    EXPECT_FALSE(widget("Dropdown List"));
    EXPECT_FALSE(widget("Blocker"));
}

TEST_F(TabsTest, TheTabRowRunsTheHandlers) {
    // The scene's own controls, pressed as a player would.
    const struct {
        const char* control;
        const char* panel;
    } tabs[] = {{"tabcases", "casepan"},
                {"tabinventory", "upinv"},
                {"tabsettings", "settingspan"},
                {"tabchat", "chatpan"},
                {"tabprofile", "profilepanel"}};
    for (const auto& t : tabs) {
        SCOPED_TRACE(t.control);
        ASSERT_TRUE(QMetaObject::invokeMethod(widget(t.control), "clicked"));
        EXPECT_TRUE(shown(t.panel));
    }
}

TEST_F(TabsTest, DestroyBlockRemovesOneOverlayOfTheInventoryAndOfTheShop) {
    MainMenu::mainMenu->invent();
    QQuickItem* inventory = widget("inventorypanel");
    QQuickItem* shop = widget("Shop");
    ASSERT_TRUE(inventory && shop);
    ui::show(shop);
    auto overlay = [](QQuickItem* parent) {
        auto* o = new QQuickItem(parent);
        o->setParentItem(parent);
        o->setObjectName("blockimage(Clone)");
        return QPointer<QQuickItem>(o);
    };
    QPointer<QQuickItem> a = overlay(inventory), b = overlay(inventory), c = overlay(shop);
    MainMenu::mainMenu->DestroyBlock();
    game->frame();
    EXPECT_FALSE(a) << "the first overlay of the inventory";
    EXPECT_TRUE(b) << "one per call";
    EXPECT_FALSE(c);
    MainMenu::mainMenu->DestroyBlock();
    game->frame();
    EXPECT_FALSE(b);
}

// The settings show the game's version and build in the player's language, and the quit control asks
// first: keeping on playing closes the question and leaves the game running.
TEST_F(TabsTest, SettingsShowTheVersionAndQuittingAsksFirst) {
    MainMenu::mainMenu->settings();
    game->frame();
    const struct {
        const char* language;
        const char* version;
        const char* question;
        const char* no;
    } rows[] = {
        {"English", "Version 1.21 · build 121", "Quit the game?", "Keep playing"},
        {"Russian", "Версия 1.21 · сборка 121", "Выйти из игры?", "Продолжить игру"},
        {"Japanese", "バージョン 1.21・ビルド 121", "ゲームを終了しますか？", "プレイを続ける"},
        {"German", "Version 1.21 · Build 121", "Spiel beenden?", "Weiterspielen"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.language);
        ASSERT_TRUE(QMetaObject::invokeMethod(LokalizationManager::lokalizationManager, row.language));
        EXPECT_EQ(text("versionline"), QString::fromUtf8(row.version));
        EXPECT_TRUE(ui::activeInHierarchy(widget("versionline")));
        ASSERT_TRUE(QMetaObject::invokeMethod(widget("quitbut"), "clicked"));
        EXPECT_TRUE(ui::activeInHierarchy(widget("quitpan"))) << "asked first";
        EXPECT_EQ(text("quitquestion"), QString::fromUtf8(row.question));
        EXPECT_EQ(text("quitno"), QString::fromUtf8(row.no));
        EXPECT_TRUE(ui::activeInHierarchy(widget("quitgo")));
        ASSERT_TRUE(QMetaObject::invokeMethod(widget("quitstay"), "clicked"));
        EXPECT_FALSE(ui::shown(widget("quitpan")));
    }
}

}  // namespace
