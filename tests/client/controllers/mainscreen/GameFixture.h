/*
 * Runs the real game inside a test: startGame builds and loads it, run steps its frames, and the
 * static helpers look widgets up by name in the current scene. The helpers read global state, so
 * call startGame first.
 */
#pragma once

#include "app/Game.h"
#include "core/Device.h"
#include "engine/Engine.h"
#include "engine/Input.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"

#include <QQuickItem>
#include <gtest/gtest.h>
#include <memory>

// One run of the real game, headless, started on a device with the given language.
class GameFixture : public ::testing::Test {
protected:
    void TearDown() override {
        game.reset();
        platform::Input::instance().simulateTouch(0, {});
    }

    void startGame(const QString& deviceLanguage = QStringLiteral("English")) {
        GameOptions options;
        options.headless = true;
        options.deviceLanguage = deviceLanguage;
        options.deviceId = QStringLiteral("device-under-test");
        game = std::make_unique<Game>(options);
        QString error;
        // A failed load returns from this helper only; the calling test goes on unless it checks
        // for the failure.
        ASSERT_TRUE(game->load(&error)) << error.toStdString();
    }

    static QQuickItem* find(const QString& name) {
        return platform::ui::find(platform::Scene::current().root(), name);
    }
    static bool shown(const QString& name) { return platform::ui::shown(find(name)); }
    static QString text(const QString& name) { return platform::ui::text(find(name)); }
    static QString picture(const QString& name) { return platform::ui::picture(find(name)).name; }

    // Frames until `seconds` of game time have passed.
    void run(double seconds, double dt = 1.0 / 60.0) {
        // The small allowance absorbs rounding: sixty steps of 1/60 may add up to a hair under 1
        // and would otherwise cost an extra frame.
        const double end = platform::Engine::instance().time() + seconds - 1e-9;
        while (platform::Engine::instance().time() < end)
            game->frame(dt);
    }

    std::unique_ptr<Game> game;
};
