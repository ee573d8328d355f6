#include "../GameFixture.h"
#include "controllers/cases/OddsPanel.h"
#include "controllers/cases/casechoose.h"
#include "controllers/localisation/LokalizationManager.h"
#include "controllers/menu/MainMenu.h"
#include "controllers/presentation/ButtonsAudio.h"
#include "core/PlayerPrefs.h"
#include "engine/Scene.h"

#include <QQmlComponent>
#include <memory>

namespace {

// Each test starts the game itself, some after filling the store as an earlier run left it.
class StartupTest : public GameFixture {
protected:
    StartupTest() : GameFixture(Start::Later) {}
};

TEST_F(StartupTest, TheStoreFromBeforeIsGoneAndTheProfileShowsANewPlayer) {
    prefs.setInt("Coins", 777);
    prefs.setInt("CaseCount", 12);
    prefs.setInt("WeapCount", 3);
    prefs.setString("AnotherName", "Old Name");
    prefs.setString("username", "old-device");
    prefs.setString("Language", "Russian");
    prefs.setInt("Sound", 0);
    prefs.setInt("GoToTimer", 1);
    startGame("English");

    for (const char* key : {"Coins", "CaseCount", "WeapCount", "AnotherName", "username"}) {
        EXPECT_FALSE(prefs.hasKey(key)) << key;
    }
    for (const char* name : {"playername", "playername2", "profilepanel/IF"})
        EXPECT_EQ(text(name), "Player") << name;
    for (const char* counter : {"MoneyCount", "moneytxt", "CaseCount", "WeapCount"}) {
        EXPECT_EQ(text(counter), "0") << counter;
    }
    // What the start-up itself writes.
    EXPECT_TRUE(prefs.hasKey("Sound"));
    EXPECT_EQ(prefs.getInt("Sound"), 1);
    EXPECT_TRUE(prefs.hasKey("GoToTimer"));
    EXPECT_EQ(prefs.getInt("GoToTimer"), 0);
    EXPECT_TRUE(prefs.hasKey("cache2"));
    EXPECT_EQ(prefs.getInt("cache2"), 0);
    EXPECT_EQ(prefs.getString("Language"), "English") << "the device language, not the stale choice";
    EXPECT_FALSE(prefs.getString("LastRewardAd").isEmpty());
    EXPECT_FLOAT_EQ(MainMenu::mainMenu->timer, 90.0f);
    EXPECT_TRUE(MainMenu::mainMenu->promo.isEmpty());
}

TEST_F(StartupTest, TheLanguageIsTheDeviceLanguageOrEnglish) {
    const struct {
        const char* device;
        const char* stored;
        const char* sound;  // the sound label in that language
    } cases[] = {
        {"German", "German", "Ton:"},    {"Japanese", "Japanese", "サウンド："},
        {"Russian", "Russian", "Звук:"}, {"Dutch", "English", "Sound:"},
        {"", "English", "Sound:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        startGame(c.device);
        EXPECT_EQ(prefs.getString("Language"), c.stored);
        EXPECT_EQ(text("sound"), QString::fromUtf8(c.sound));
        game.reset();
    }
}

TEST_F(StartupTest, FirstDisplayIsTheProfileTab) {
    startGame();
    EXPECT_TRUE(shown("profilepanel"));
    for (const char* hidden : {"casepan", "settingspan", "chatpan", "contrpan", "shoppanel", "upcase",
                               "upinv", "MoneyFrame", "moneytext", "Note", "Notelvl", "linecase", "lineinv",
                               "lineset", "linechat", "progbar", "sendpromo", "inputpromooj"}) {
        EXPECT_FALSE(shown(hidden)) << hidden;
    }
    EXPECT_TRUE(shown("lineprof"));
    EXPECT_TRUE(shown("Shop"));
    // The inventory exists but is not seen until its tab opens.
    EXPECT_TRUE(shown("inventorypanel"));
    EXPECT_EQ(platform::ui::scale(widget("inventorypanel")), 0.0);
    for (const char* marker : {"InvAct", "CaseAct", "ShopAct", "ContrAct"})
        EXPECT_EQ(picture(marker), "Noactive");
    EXPECT_EQ(picture("profileim"), MainMenu::mainMenu->profilesppres.name);
    EXPECT_EQ(picture("caseim"), MainMenu::mainMenu->casesp.name);
    EXPECT_EQ(picture("chatimg"), MainMenu::mainMenu->chatsp.name);
    // The picture sets are loaded into their fields: index N of a collection is collection_N.
    const platform::PictureList& alpha = *MainMenu::mainMenu->pictureSet("weaps0");
    if (!alpha.isEmpty()) {
        EXPECT_EQ(alpha.first().name, "alpha_0");
        EXPECT_EQ(MainMenu::mainMenu->karambit.first().name, "karambit_0");
        EXPECT_FALSE(MainMenu::mainMenu->shopSprite.isEmpty());
    }
    EXPECT_EQ(platform::Engine::instance().targetFrameRate(), 60);
}

// The profile shows the name the player chose, else the player's tag ("Player" before the sign-in has
// told the game the account), and never an identifier of the device or the account.
TEST_F(StartupTest, TheProfileShowsTheChosenNameElseTheTagNeverAnId) {
    startGame();
    MainMenu* menu = MainMenu::mainMenu;
    const struct {
        bool signedIn;  // "username" and "googleid" of the device test-device-1
        bool chosen;
        const char* anotherName;
        const char* shown;
    } cases[] = {
        {false, false, "", "Player"},
        {false, true, "Bob", "Bob"},
        {true, false, "", "Player #D8B5"},
        {true, true, "", "Player #D8B5"},
        {true, true, "   ", "Player #D8B5"},
        {true, true, "Bob", "Bob"},
        {true, true, " Bob ", " Bob "},
        {true, true, "test-device-1", "Player #D8B5"},  // what older games put into the name field
        {true, true, "TEST-DEVICE-1", "Player #D8B5"},
        {true, true, "Player", "Player #D8B5"},
        {true, true, "Player #D8B5", "Player #D8B5"},
        {true, true, "player #00ff", "Player #D8B5"},
    };
    for (const auto& c : cases) {
        prefs.deleteAll();
        if (c.signedIn) {
            prefs.setString("username", "test-device-1");
            prefs.setString("googleid", "TEST-DEVICE-1");
        }
        if (c.chosen)
            prefs.setString("AnotherName", c.anotherName);
        menu->NameCheck();
        for (const char* name : {"playername", "playername2", "profilepanel/IF"})
            EXPECT_EQ(text(name), c.shown) << name << " for \"" << c.anotherName << "\"";
    }
}

// Without an account to ask for it, a new name is not taken: the field says it could not be checked.
TEST_F(StartupTest, BeforeTheSignInANewNameCannotBeChecked) {
    startGame();
    MainMenu* menu = MainMenu::mainMenu;
    platform::ui::setText(widget("profilepanel/IF"), "Bob");
    menu->ChangeName();
    EXPECT_FALSE(prefs.hasKey("AnotherName"));
    EXPECT_EQ(text("playername"), "Player");
    EXPECT_EQ(text("playername2"), "Player");
    EXPECT_EQ(text("profilepanel/IF"), "Bob");
    menu->Update();
    EXPECT_TRUE(shown("profilepanel/namestate"));
    EXPECT_EQ(text("profilepanel/namestate"), "The name could not be checked. Your name has not changed.");

    prefs.setInt("Coins", 2500);
    prefs.setInt("CaseCount", 4);
    prefs.setInt("WeapCount", 9);
    menu->UpdateProfile();
    EXPECT_EQ(text("MoneyCount"), "2500");
    EXPECT_EQ(text("moneytxt"), "2500");
    EXPECT_EQ(text("CaseCount"), "4");
    EXPECT_EQ(text("WeapCount"), "9");
    EXPECT_EQ(text("profilepanel/IF"), "Bob") << "the tried name stays in the field with its remark";
}

// The layout's MainMenu, Casechoose, ... are the controllers of the game that made the scene: each
// game's scene, the first and the next one in the same process, reaches its own game's controllers.
TEST_F(StartupTest, TheLayoutsControllersAreTheGamesOwn) {
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        startGame();
        ASSERT_EQ(game->controllers().size(), 25);  // the odds, history, daily reward and their texts: 4
        for (const auto& [className, controller] : game->controllers()) {
            const QString qmlName = className.left(1).toUpper() + className.mid(1);
            SCOPED_TRACE(qmlName.toStdString());
            QQmlComponent component(platform::Scene::current().engine());
            component.setData("import QtQml\nimport Casesim.Controllers\nQtObject { property QtObject it: " +
                                  qmlName.toUtf8() + " }\n",
                              QUrl(QStringLiteral("qrc:/Casesim/probe.qml")));
            std::unique_ptr<QObject> probe(component.create());
            ASSERT_TRUE(probe) << component.errorString().toStdString();
            EXPECT_EQ(probe->property("it").value<QObject*>(), controller);
        }
        game.reset();
    }
}

// The panels made on their first showing (controls/Deferred.qml): none is made by the start; each is
// made when it is first shown, or when a widget it lists is asked for by name, and lists every widget
// it holds, so a look-up of any of them finds it.
QList<QQuickItem*> deferredPanels() {
    QList<QQuickItem*> out;
    for (QQuickItem* loader : platform::Scene::current().findAll("deferred"))
        out << loader->parentItem();
    return out;
}
bool made(const QQuickItem* panel) {
    return platform::ui::childNamed(panel, "deferred")->property("active").toBool();
}

TEST_F(StartupTest, PanelsNotOnTheFirstScreenAreMadeOnFirstUseAndHoldOnlyTheWidgetsTheyList) {
    startGame("English");
    const QList<QQuickItem*> panels = deferredPanels();
    ASSERT_GE(panels.size(), 3);
    for (QQuickItem* panel : panels) {
        SCOPED_TRACE(panel->objectName().toStdString());
        EXPECT_FALSE(made(panel)) << "made by the start";
        EXPECT_FALSE(platform::ui::shown(panel));
        EXPECT_FALSE(panel->property("names").toStringList().isEmpty());
    }
    // A widget of one asked for by name makes that panel alone.
    QQuickItem* opened = widget("statopened");
    ASSERT_TRUE(opened);
    for (QQuickItem* panel : panels)
        EXPECT_EQ(made(panel), panel->objectName() == "statspan") << panel->objectName().toStdString();
    EXPECT_EQ(platform::Scene::current().lookUp("statspan/statopened"), opened);
    EXPECT_FALSE(platform::ui::shown(widget("statspan")));
    EXPECT_FALSE(platform::Scene::current().lookUp("no widget of this name"));
    EXPECT_FALSE(made(widget("histpan")));

    // Shown, each is made; every widget it holds is one it lists.
    for (QQuickItem* panel : panels) {
        SCOPED_TRACE(panel->objectName().toStdString());
        platform::ui::show(panel);
        game->frame();
        ASSERT_TRUE(made(panel));
        QQuickItem* inside =
            qvariant_cast<QQuickItem*>(platform::ui::childNamed(panel, "deferred")->property("item"));
        ASSERT_TRUE(inside);
        // A panel of the Canvas shows at once; one inside a screen (a case's detail view) with it.
        if (panel->parentItem() == platform::Scene::current().canvas())
            EXPECT_TRUE(inside->isVisible());
        else
            EXPECT_EQ(inside->isVisible(), panel->isVisible());
        const QStringList names = panel->property("names").toStringList();
        std::function<void(QQuickItem*)> walk = [&](QQuickItem* it) {
            if (!it->objectName().isEmpty()) {
                EXPECT_TRUE(names.contains(it->objectName()))
                    << it->objectName().toStdString() << " is not listed";
            }
            for (QQuickItem* c : it->childItems())
                walk(c);
        };
        walk(inside);
        platform::ui::hide(panel);
        game->frame();
        EXPECT_FALSE(inside->isVisible());
        EXPECT_TRUE(made(panel)) << "a panel once made is kept";
    }
}

// The chat panel is made after the start has written the texts of the language in force: made, its
// input's hint is in that language, and a later change reaches it.
TEST_F(StartupTest, AChatPanelMadeAfterTheStartTakesTheLanguageInForce) {
    const struct {
        const char* device;
        const char* hint;
        const char* then;
        const char* thenHint;
    } cases[] = {
        {"Russian", "Напишите сообщение…", "German", "Nachricht schreiben…"},
        {"Japanese", "メッセージを入力…", "English", "Write a message…"},
        {"English", "Write a message…", "Japanese", "メッセージを入力…"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        startGame(c.device);
        QQuickItem* chat = widget("chatpan");
        ASSERT_TRUE(chat);
        EXPECT_FALSE(made(chat)) << "made by the start";
        QQuickItem* input = widget("_input");
        ASSERT_TRUE(input);
        EXPECT_TRUE(made(chat));
        EXPECT_EQ(input->property("placeholderText").toString(), QString::fromUtf8(c.hint));
        ASSERT_TRUE(QMetaObject::invokeMethod(LokalizationManager::lokalizationManager, c.then));
        game->frame();
        EXPECT_EQ(input->property("placeholderText").toString(), QString::fromUtf8(c.thenHint));
    }
}

// A case's detail view is made when its case first opens: its open button speaks the language in
// force and follows a later change, and its free-opening button is shown as the others are then.
TEST_F(StartupTest, ACaseViewMadeAfterTheStartTakesTheLanguageAndTheFreeOfferInForce) {
    const struct {
        const char* device;
        const char* open;
        const char* then;
        const char* thenOpen;
        bool offered;  // a free opening on offer when the view is made
    } cases[] = {
        {"Russian", "Открыть", "German", "Öffnen", false},
        {"Japanese", "開ける", "English", "Open", true},
        {"English", "Open", "Japanese", "開ける", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        startGame(c.device);
        QQuickItem* view = widget("caseview7");
        ASSERT_TRUE(view);
        EXPECT_FALSE(made(view)) << "made by the start";
        MainMenu* menu = MainMenu::mainMenu;
        const qsizetype freeButtons = menu->rewardbut.size();
        for (const auto& w : menu->rewardbut)
            platform::ui::setShown(w, c.offered);
        casechoose::Casechoose->opencase(7);
        ASSERT_TRUE(made(view));
        EXPECT_TRUE(platform::ui::shown(view));
        QQuickItem* open = widget("caseview7/caseopen");
        QQuickItem* free = widget("caseview7/rewardbut");
        ASSERT_TRUE(open && free);
        EXPECT_TRUE(view->isAncestorOf(open) && view->isAncestorOf(free));
        EXPECT_EQ(platform::ui::text(open), QString::fromUtf8(c.open));
        EXPECT_EQ(platform::ui::shown(free), c.offered);
        EXPECT_EQ(menu->rewardbut.size(), freeButtons + 1);
        EXPECT_TRUE(menu->rewardbut.contains(free));
        EXPECT_TRUE(casechoose::Casechoose->opencasesbut.contains(widget("caseview7/opencasesbut")));
        ASSERT_TRUE(QMetaObject::invokeMethod(LokalizationManager::lokalizationManager, c.then));
        EXPECT_EQ(platform::ui::text(open), QString::fromUtf8(c.thenOpen));
    }
}

// The settings and the outdated-version panel are made the first time they show: made after a
// language change, they speak the language chosen; the sound switch shows the state set before, and
// an id revealed on the profile is revealed in the settings too.
TEST_F(StartupTest, SettingsAndUpdatePanelsMadeAfterTheStartTakeTheStateInForce) {
    const struct {
        const char* device;
        const char* then;
        const char* sound;
        const char* on;
        const char* update;
        bool soundOn;
        bool revealed;
    } cases[] = {
        {"English", "Russian", "Звук:", "ВКЛ", "Обновить", false, true},
        {"Russian", "Japanese", "サウンド：", "オン", "更新する", true, false},
        {"Japanese", "German", "Ton:", "AN", "Aktualisieren", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        startGame(c.device);
        for (const char* panel : {"settingspan", "noverspan", "quitpan"}) {
            ASSERT_TRUE(widget(panel)) << panel;
            EXPECT_FALSE(made(widget(panel))) << panel << " made by the start";
        }
        ASSERT_TRUE(QMetaObject::invokeMethod(LokalizationManager::lokalizationManager, c.then));
        if (!c.soundOn)
            ButtonsAudio::buttonsAudio->SoundDisable();
        if (c.revealed)
            MainMenu::mainMenu->Copy();
        EXPECT_FALSE(made(widget("settingspan")));
        ASSERT_TRUE(QMetaObject::invokeMethod(widget("tabsettings"), "clicked"));
        game->frame();
        ASSERT_TRUE(made(widget("settingspan")));
        EXPECT_EQ(text("sound"), QString::fromUtf8(c.sound));
        EXPECT_EQ(text("On"), QString::fromUtf8(c.on));
        EXPECT_EQ(platform::ui::shown(widget("soundonobj")), c.soundOn);
        EXPECT_EQ(platform::ui::shown(widget("soundoffobj")), !c.soundOn);
        EXPECT_EQ(platform::ui::shown(widget("myid3")), c.revealed);
        EXPECT_EQ(platform::ui::shown(widget("myidbut3")), !c.revealed);
        EXPECT_FALSE(made(widget("noverspan")));
        EXPECT_EQ(text("updatebut"), QString::fromUtf8(c.update));
        EXPECT_TRUE(made(widget("noverspan")));
        EXPECT_FALSE(platform::ui::shown(widget("noverspan")));
    }
}

// The odds of a case are made the first time they show, inside the case screen: their figures are
// written the way of the language in force then, and follow a later change.
TEST_F(StartupTest, OddsMadeAfterTheStartAreWrittenTheWayOfTheLanguageInForce) {
    const struct {
        const char* device;
        const char* then;
        char mark;      // the decimal mark of the language chosen after the start
        char thenMark;  // and of the one chosen after the odds are made
    } cases[] = {
        {"English", "German", ',', '.'},
        {"Russian", "English", '.', ','},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        startGame(c.device);
        QQuickItem* odds = widget("oddspan");
        ASSERT_TRUE(odds);
        EXPECT_FALSE(made(odds)) << "made by the start";
        ASSERT_TRUE(QMetaObject::invokeMethod(LokalizationManager::lokalizationManager, c.then));
        ASSERT_TRUE(QMetaObject::invokeMethod(OddsPanel::oddsPanel, "Open", Q_ARG(int, 7)));
        game->frame();
        ASSERT_TRUE(made(odds));
        const QString percent = text("oddspan/percent");
        EXPECT_TRUE(percent.contains(QLatin1Char(c.mark))) << percent.toStdString();
        ASSERT_TRUE(QMetaObject::invokeMethod(LokalizationManager::lokalizationManager,
                                              c.mark == ',' ? "English" : "Russian"));
        game->frame();
        EXPECT_TRUE(text("oddspan/percent").contains(QLatin1Char(c.thenMark)))
            << text("oddspan/percent").toStdString();
    }
}

}  // namespace
