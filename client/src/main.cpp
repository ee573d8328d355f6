/*
 * Starts the casesim program and turns its command line into an exit status. Control passes
 * through a raw scan of argv, the choice of display platform, Qt's own parser, and then Game,
 * which must load before anything can run on it. From there a scenario script, a bare headless
 * check or the interactive event loop finishes the process. Status 2 means a bad command line or
 * no display and 1 a failed load, while a scenario supplies its own status.
 */
#include "app/Game.h"
#include "app/ScenarioRunner.h"
#include "platform/Log.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTimer>
#include <cstdio>

namespace {

// The whole help text is printed from here as it stands, and the parser's option descriptions
// below are not used for it. An option added or renamed in main therefore has to be changed here
// by hand as well.
const char* kHelp = R"(Case Simulator: open weapon cases, keep or sell the drops, trade up, chat.

Usage:
  casesim [--backend URL]                play in a window
  casesim --headless [options]           run the game with no window (nothing to see; for checks)
  casesim --headless --scenario FILE.js  run a scenario script against the game and exit

Options:
  --backend URL          the backend host, e.g. http://127.0.0.1:8480 (plain HTTP to this machine
                         only; anything else must be https://). Without it every request fails, as
                         when offline.
  --device-id ID         the device's unique identifier (the player's account)
  --device-language NAME the device's interface language: English, Russian, German, ...
  --headless             no window: Qt's offscreen platform, silent audio
  --scenario FILE.js     run FILE.js after the start-up, then exit with its status
  -h, --help             this text

Scenario scripts run in the scene's JavaScript with these globals:
  game.frame([dt]), game.frames(n[, dt]), game.seconds(s[, dt])   run frames (dt defaults to 1/60 s)
  game.until(fn, s)      frames until fn() is true or s seconds of game time have passed
  game.time(), game.setTimeScale(x), game.screenshot(file.png)
  prefs.getInt(k), getString(k), hasKey(k), setInt(k, v), setString(k, v), deleteAll()
  ui.shown(name), ui.visible(name), ui.text(name), ui.children(name), ui.find(name)
  ui.click(name), ui.type(name, text)      as a player would; a scoped name "dropPan/namedrop"
  rng.ints([...]), rng.floats([...])       the next draws of the random source
  device.language, device.id, device.online, device.links()
  log.lines(), log.clear(), audio.played(), audio.clear()
  print(...), assert(cond, msg)            a failed assert exits with status 1
  every controller by its class name (MainMenu, CaseScript, ...)
An uncaught error exits with status 1, the end of the script with 0.
)";

// An unset variable and one set to an empty string count the same. QT_QPA_PLATFORM is accepted on
// its own because it names a Qt platform explicitly, which may need neither X11 nor Wayland.
bool hasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char** argv) {
    bool headless = false;
    // These flags are read by hand because the platform must be settled before QGuiApplication is
    // constructed, and help should work even with no display. Help returns as soon as it is met,
    // wherever it stands among the arguments.
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--headless") headless = true;
        if (a == "-h" || a == "--help") {
            std::fputs(kHelp, stdout);
            return 0;
        }
    }
    if (headless) {
        // Qt reads this variable while constructing QGuiApplication, so setting it later would
        // have no effect. It replaces any value inherited from the environment.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else if (!hasDisplay()) {
        std::fputs(
            "casesim: no display to open the game window on; run it inside a desktop session (or under xvfb-run), "
            "or use casesim --headless --scenario FILE.js to play a scripted session without a window.\n",
            stderr);
        return 2;
    }

    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("casesim"));
    QGuiApplication::setOrganizationName(QStringLiteral("casesim"));

    QCommandLineParser parser;
    // "headless" is declared although its value was already taken from argv; without the entry
    // parse() would reject the flag as unknown.
    parser.addOptions({
        {QStringLiteral("headless"), QStringLiteral("No window.")},
        {QStringLiteral("scenario"), QStringLiteral("Scenario script."), QStringLiteral("file")},
        {QStringLiteral("device-id"), QStringLiteral("Device identifier."), QStringLiteral("id")},
        {QStringLiteral("device-language"), QStringLiteral("Device language."), QStringLiteral("name")},
        {QStringLiteral("backend"), QStringLiteral("Backend host."), QStringLiteral("url")},
    });
    // parse() reports failure to the caller, where process() would print and exit by itself, so
    // the message and status 2 stay under main's control.
    if (!parser.parse(QGuiApplication::arguments())) {
        std::fprintf(stderr, "casesim: %s (see casesim --help)\n", parser.errorText().toUtf8().constData());
        return 2;
    }

    GameOptions options;
    options.headless = headless;
    // Values are copied only for options that were given, so the defaults in GameOptions survive
    // for the others.
    if (parser.isSet(QStringLiteral("device-id"))) options.deviceId = parser.value(QStringLiteral("device-id"));
    if (parser.isSet(QStringLiteral("device-language")))
        options.deviceLanguage = parser.value(QStringLiteral("device-language"));
    if (parser.isSet(QStringLiteral("backend"))) options.backend = parser.value(QStringLiteral("backend"));

    // Game is constructed after app, so it is destroyed first, while the application object still
    // exists.
    Game game(options);
    QString error;
    if (!game.load(&error)) {
        std::fprintf(stderr, "casesim: %s\n", error.toUtf8().constData());
        return 1;
    }

    // A scenario takes precedence over both endings below: with or without --headless, the script
    // runs and its result becomes the exit status, without entering app.exec().
    if (parser.isSet(QStringLiteral("scenario"))) {
        ScenarioRunner runner(&game);
        return runner.runFile(parser.value(QStringLiteral("scenario")));
    }
    if (headless) {
        // Nothing to show and nothing to run: the start-up itself was the check.
        std::fputs("casesim: started headless; give --scenario FILE.js to run a script\n", stdout);
        return 0;
    }
    game.runInteractive();
    return app.exec();
}
