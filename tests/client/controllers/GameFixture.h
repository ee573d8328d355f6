#pragma once

#include "../QStringPrinter.h"
#include "app/Game.h"
#include "controllers/menu/MainMenu.h"
#include "engine/Audio.h"
#include "core/Device.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "services/GameServices.h"
#include "core/Log.h"
#include "core/PlayerPrefs.h"
#include "core/Random.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"

#include <QMetaObject>
#include <QQuickItem>
#include <gtest/gtest.h>
#include <memory>

// A whole game, headless, for end-to-end tests: the real controllers and the
// real scene, started up as the player sees it; frames are stepped by the
// test. Every test gets a fresh game, store, random source, device and log.
// The game starts in SetUp() on an English device, unless the suite asks for
// Start::Later and starts it itself (after choosing the device's language or
// what the store holds from before).
class GameFixture : public ::testing::Test {
protected:
    enum class Start { AtSetUp, Later };
    explicit GameFixture(Start start = Start::AtSetUp) : start_(start) {}

    void SetUp() override {
        platform::PlayerPrefs::install(&prefs);
        platform::Random::install(&random);
        platform::Device::install(&device);
        platform::GameServices::install(&services);
        device.setUniqueId(QStringLiteral("test-device-1"));
        device.setLanguage(QStringLiteral("English"));
        device.setOnline(true);
        random.seed(1234);
        platform::Log::clear();
        platform::AudioSource::clearPlayed();
        if (start_ == Start::AtSetUp)
            launch();
    }
    void TearDown() override {
        game.reset();
        platform::Input::instance().simulateTouch(0, {});
        platform::PlayerPrefs::install(nullptr);
        platform::Random::install(nullptr);
        platform::Device::install(nullptr);
        platform::GameServices::install(nullptr);
    }

    // Starts the game with these options, headless, in place of the one running (if any).
    void launch(GameOptions options = {}) {
        game.reset();
        options.headless = true;
        game = std::make_unique<Game>(options);
        QString error;
        ASSERT_TRUE(game->load(&error)) << error.toStdString();
    }
    // Starts the game on a device that reports this interface language.
    void startGame(const QString& deviceLanguage = QStringLiteral("English")) {
        GameOptions options;
        options.deviceLanguage = deviceLanguage;
        launch(options);
    }

    void frame(double dt = 1.0 / 60) { game->frame(dt); }
    void frames(int n, double dt = 1.0 / 60) {
        for (int i = 0; i < n; ++i) game->frame(dt);
    }
    // Frames until the condition holds or `seconds` of game time pass.
    template <class F>
    bool runUntil(F done, double seconds, double dt = 1.0 / 60) {
        const double end = platform::Engine::instance().time() + seconds;
        while (!done()) {
            if (platform::Engine::instance().time() >= end) return false;
            game->frame(dt);
        }
        return true;
    }
    // Frames until `seconds` of game time have passed.
    void run(double seconds, double dt = 1.0 / 60) {
        const double end = platform::Engine::instance().time() + seconds - 1e-9;
        while (platform::Engine::instance().time() < end)
            game->frame(dt);
    }

    static QQuickItem* widget(const QString& name) {
        return platform::ui::find(platform::Scene::current().root(), name);
    }
    static QString text(const QString& name) { return platform::ui::text(widget(name)); }
    static bool shown(const QString& name) { return platform::ui::shown(widget(name)); }
    static bool visible(const QString& name) { return platform::ui::activeInHierarchy(widget(name)); }
    static QString picture(const QString& name) { return platform::ui::picture(widget(name)).name; }
    static MainMenu* menu() { return MainMenu::mainMenu; }
    // Presses a control as the player does; fails the test when the player
    // could not (missing, hidden or switched off).
    void click(const QString& name) {
        QQuickItem* it = widget(name);
        ASSERT_TRUE(it) << "no control " << name.toStdString();
        ASSERT_TRUE(platform::ui::activeInHierarchy(it)) << name.toStdString() << " is not on screen";
        ASSERT_TRUE(it->isEnabled()) << name.toStdString() << " is switched off";
        QMetaObject::invokeMethod(it, "clicked");
    }
    static bool logged(const QString& line) { return platform::Log::lines().contains(line); }

    platform::PlayerPrefs prefs;
    platform::Random random;
    platform::Device device;
    platform::GameServices services;
    std::unique_ptr<Game> game;

private:
    Start start_;
};
