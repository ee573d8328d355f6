#pragma once

#include "model/GameData.h"
#include "services/houseads/HouseAds.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <memory>
#include <optional>

class QQuickView;
class QQuickWindow;

namespace platform {
class Behaviour;
class QtHttpClient;
}  // namespace platform

// How a run of the game is set up (the command line's options).
struct GameOptions {
    bool headless = false;
    std::optional<QString> deviceId;
    std::optional<QString> deviceLanguage;
    std::optional<QString> backend;  // the backend host; none: every request fails
    QString scene = QStringLiteral("Main.qml");
    // The house videos of the free openings: load delay, length, failures on purpose.
    platform::HouseAds::Settings ads;
    // Achievements and the leaderboard kept by the backend; off, the game services only record what
    // the run reports (the game program turns it on).
    bool backendServices = false;
};

// One run of the game: the controllers, the QML scene they drive and the
// start-up (creation of every screen object, then the first display).
class Game : public QObject {
    Q_OBJECT
public:
    explicit Game(GameOptions options, QObject* parent = nullptr);
    ~Game() override;

    // Creates the controllers, loads the scene and runs the start-up.
    bool load(QString* error = nullptr);

    // The type every text of the layout is set in (Theme.font.family): at start the text layout sees
    // only its fonts and those it falls back on (platform::FontSet).
    static constexpr const char* kTypeFamily = "Noto Sans CJK SC";

    // Shows the window and drives frames from the clock.
    void runInteractive();
    // The length of a headless frame unless a run says otherwise: the 60 fps target.
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    // One frame of a headless run: pending events (replies) are handled and
    // the network settles before the frame steps by dt seconds.
    void frame(double dt = kFrameSeconds);
    void setSettleNetwork(bool on) { settleNetwork_ = on; }

    QQuickWindow* window() const;
    const QList<QPair<QString, QObject*>>& controllers() const { return controllers_; }
    QObject* controller(const QString& className) const;
    // The game's data as this run read it, once, before the controllers were made.
    const GameData& data() const { return data_; }
    bool screenshot(const QString& path);
    // Ends the application's event loop once the window has shown its first frame after the
    // game's first step: how long the game takes to become playable, for the start-up benchmark.
    void quitAfterFirstFrame();

    static Game* current();

private:
    void exposeTypes();
    void createControllers();
    template <class T>
    T* add(T* controller);

    GameOptions options_;
    GameData data_;
    std::unique_ptr<QQuickView> view_;
    QList<QPair<QString, QObject*>> controllers_;
    platform::QtHttpClient* http_ = nullptr;
    bool settleNetwork_ = true;
};
