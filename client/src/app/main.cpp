/*
 * Reads the command line and starts one of several runs: a printed view, a scripted game, a
 * start-up check or the game in its window. Whatever must be known before Qt starts is picked out
 * of the raw arguments first; the rest is parsed once the application object exists. The settings
 * are then gathered into GameOptions, checked, and handed to Game. After a successful load, either
 * a script drives the frames or Qt's event loop does.
 */
#include "app/Game.h"
#include "app/ScenarioRunner.h"
#include "model/CatalogueViews.h"
#include "services/houseads/HouseAds.h"
#include "services/Http.h"
#include "core/Log.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QTimer>
#include <QUrl>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>
#include <optional>

namespace {

// Printed by main() itself, as the option parser below is given no help option. The defaults and
// script calls listed here are plain text and have to be kept in step with the code by hand.
const char* kHelp = R"(Case Simulator: open weapon cases, keep or sell the drops, trade up, chat.

Usage:
  casesim [--backend URL]                play in a window
  casesim --headless [options]           run the game with no window (nothing to see; for checks)
  casesim --headless --scenario FILE.js  run a scenario script against the game and exit
  casesim --catalogue                    print the item catalogue, one JSON object per line
  casesim --odds [CASE]                  print what every case (or one) gives and how often

Options:
  --backend URL          the backend host (plain http:// to this machine only; any other host must be
                         https://). Default: the environment variable CASESIM_BACKEND, else
                         http://127.0.0.1:8480, the local server `make play` starts. Headless runs
                         use no backend unless one of the two gives one. Without a backend
                         (--backend "") every request fails, as when offline.
  --device-id ID         the device's unique identifier (the player's account)
  --device-language NAME the device's interface language: English, Russian, German, ...
  --headless             no window: Qt's offscreen platform, silent audio
  --scenario FILE.js     run FILE.js after the start-up, then exit with its status
  --ads-load-delay S     the house videos (the free openings' rewarded videos): seconds a video takes
                         to load (default 3; environment CASESIM_ADS_LOAD_DELAY)
  --ads-video-length S   seconds a video plays (default 15; CASESIM_ADS_VIDEO_LENGTH)
  --ads-fail WHAT        make videos fail on purpose: none, load, show or load,show (CASESIM_ADS_FAIL)
  --quit-after-first-frame
                         show the game (headless: in an offscreen window) and quit once its first
                         frame is drawn; for measuring the start-up (bench/client/app)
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
  HouseVideo.ads.loadDelay, .videoLength, .failLoad, .failShow   the house videos' settings
An uncaught error exits with status 1, the end of the script with 0.
)";

// Looks only at the environment and opens no connection. A set QT_QPA_PLATFORM counts as a display
// because the user has then chosen Qt's platform. Asking first allows a readable message, where
// QGuiApplication would abort the program if it found no usable platform.
bool hasDisplay() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// The backend host: the option, else CASESIM_BACKEND, else the local server
// of `make play`. Headless runs are checks and reach a server only when told
// to, so a local server a developer is playing on never sees their requests.
std::optional<QString> backendSetting(const QCommandLineParser& parser, bool headless) {
    // Being given and being empty are separate cases: --backend "" returns no backend at once,
    // even when CASESIM_BACKEND names one. Spaces alone count as empty after trimming.
    if (parser.isSet(QStringLiteral("backend"))) {
        const QString given = parser.value(QStringLiteral("backend")).trimmed();
        if (given.isEmpty())
            return std::nullopt;  // --backend "": offline on purpose
        return given;
    }
    // An unset variable and a blank one are treated alike, and both fall through to the defaults
    // below.
    const QString fromEnvironment = qEnvironmentVariable("CASESIM_BACKEND").trimmed();
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    if (headless)
        return std::nullopt;
    return QStringLiteral("http://127.0.0.1:8480");
}

}  // namespace

// The two views for designers and players need no window and no scene.
int runView(int argc, char** argv, bool odds) {
    // QGuiApplication reads this when it is constructed, so it has to be set before the next line.
    // It replaces any value the user had set, and the views therefore run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout), err(stderr);
    if (!odds) return CatalogueViews::printCatalogue(out, err);
    std::optional<int> caseNumber;
    // The bound i + 1 < argc makes sure a word follows. For "casesim --odds 3" argc is 3, so i = 1
    // reads "3"; for "casesim --odds" argc is 2, the loop does not run and caseNumber stays empty,
    // which asks for all cases. If --odds is repeated, the last number counts.
    for (int i = 1; i + 1 < argc; ++i) {
        if (QByteArray(argv[i]) != "--odds") continue;
        bool ok = false;
        const int n = QByteArray(argv[i + 1]).toInt(&ok);
        // Any word after --odds that is not a whole number ends the run, another option included:
        // "--odds --headless" is refused.
        if (!ok) {
            err << "casesim: --odds takes a case number, not " << argv[i + 1] << Qt::endl;
            return 2;
        }
        caseNumber = n;
    }
    return CatalogueViews::printOdds(caseNumber, out, err);
}

// Returns 2 when the command line or the surroundings rule a run out before the game is made, and
// 1 when the game does not load or a scenario fails. Otherwise the status is 0 or that of the view
// or event loop.
int main(int argc, char** argv) {
    bool headless = false;
    // Scanned by hand because the platform must be chosen before QGuiApplication exists, and
    // because the views and the help must work without a display. The first of --catalogue, --odds
    // and --help wins, while --headless only sets a flag and the scan goes on.
    for (int i = 1; i < argc; ++i) {
        const QByteArray a(argv[i]);
        if (a == "--catalogue") return runView(argc, argv, false);
        if (a == "--odds") return runView(argc, argv, true);
        if (a == "--headless") headless = true;
        if (a == "-h" || a == "--help") {
            std::fputs(kHelp, stdout);
            return 0;
        }
    }
    if (headless) {
        // As in runView, this must come before the application object is made.
        qputenv("QT_QPA_PLATFORM", "offscreen");
        if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
            // Qt wants a private runtime folder; machines without a desktop often have none.
            const QByteArray dir = "/tmp/casesim-runtime-" + QByteArray::number(getuid());
            mkdir(dir.constData(), 0700);
            qputenv("XDG_RUNTIME_DIR", dir);
        }
    } else if (!hasDisplay()) {
        std::fputs(
            "casesim: no display to open the game window on; run it inside a desktop session (or under xvfb-run), "
            "or use casesim --headless --scenario FILE.js to play a scripted run without a window.\n",
            stderr);
        return 2;
    }

    QGuiApplication app(argc, argv);
    // Qt builds its per-application paths from these two names, so they are set before any game
    // code runs.
    QGuiApplication::setApplicationName(QStringLiteral("casesim"));
    QGuiApplication::setOrganizationName(QStringLiteral("casesim"));

    QCommandLineParser parser;
    // --headless is listed although it was handled above, because parse() rejects options it does
    // not know. Each new option needs an entry here, and one that takes a value needs the third
    // argument too.
    parser.addOptions({
        {QStringLiteral("headless"), QStringLiteral("No window.")},
        {QStringLiteral("scenario"), QStringLiteral("Scenario script."), QStringLiteral("file")},
        {QStringLiteral("device-id"), QStringLiteral("Device identifier."), QStringLiteral("id")},
        {QStringLiteral("device-language"), QStringLiteral("Device language."), QStringLiteral("name")},
        {QStringLiteral("backend"), QStringLiteral("Backend host."), QStringLiteral("url")},
        {QStringLiteral("ads-load-delay"), QStringLiteral("Video load delay."), QStringLiteral("seconds")},
        {QStringLiteral("ads-video-length"), QStringLiteral("Video length."), QStringLiteral("seconds")},
        {QStringLiteral("ads-fail"), QStringLiteral("Video failures."), QStringLiteral("what")},
        {QStringLiteral("quit-after-first-frame"), QStringLiteral("Quit once the first frame is drawn.")},
    });
    // parse() reports the problem and returns, where process() would print its own message and
    // exit, so the wording and the status 2 stay in this function's hands.
    if (!parser.parse(QGuiApplication::arguments())) {
        std::fprintf(stderr, "casesim: %s (see casesim --help)\n", parser.errorText().toUtf8().constData());
        return 2;
    }

    GameOptions options;
    options.headless = headless;
    // Without the option the optional stays empty, and Game then leaves the device's own value
    // alone.
    if (parser.isSet(QStringLiteral("device-id"))) options.deviceId = parser.value(QStringLiteral("device-id"));
    if (parser.isSet(QStringLiteral("device-language")))
        options.deviceLanguage = parser.value(QStringLiteral("device-language"));
    options.backend = backendSetting(parser, headless);
    // The house videos: the environment's settings, then the command line's.
    QStringList adProblems;
    // A bad environment value is reported and skipped, but a bad command-line value below ends the
    // run. The order matters: the options are applied over the environment's settings and so win.
    options.ads = platform::HouseAds::Settings::fromEnvironment(&adProblems);
    for (const QString& problem : adProblems)
        std::fprintf(stderr, "casesim: %s (ignored)\n", problem.toUtf8().constData());
    for (const char* name : {"load-delay", "video-length", "fail"}) {
        // The settings use the short name and the command line the long one: "load-delay" is
        // looked up as "ads-load-delay".
        const QString option = QStringLiteral("ads-") + QLatin1String(name);
        QString why;
        if (parser.isSet(option) && !options.ads.apply(QLatin1String(name), parser.value(option), &why)) {
            std::fprintf(stderr, "casesim: --%s: %s\n", option.toUtf8().constData(), why.toUtf8().constData());
            return 2;
        }
    }
    // Turned on for each game started here, with or without a backend; GameOptions leaves it off
    // by default.
    options.backendServices = true;
    QString refusal;
    // Checked here because Game's constructor would only log a refused host and carry on without
    // it. With no backend there is nothing to check.
    if (options.backend && !platform::QtHttpClient::isAllowedBase(QUrl(*options.backend), &refusal)) {
        std::fprintf(stderr, "casesim: backend %s refused: %s\n", options.backend->toUtf8().constData(),
                     refusal.toUtf8().constData());
        return 2;
    }

    // Made after the application object and so destroyed before it, as Qt requires of windows. The
    // options are copied.
    Game game(options);
    QString error;
    if (!game.load(&error)) {
        std::fprintf(stderr, "casesim: %s\n", error.toUtf8().constData());
        return 1;
    }

    // The script steps the frames itself, so the event loop is never entered. This branch comes
    // first, so a scenario given together with --quit-after-first-frame runs as a scenario.
    if (parser.isSet(QStringLiteral("scenario"))) {
        ScenarioRunner runner(&game);
        return runner.runFile(parser.value(QStringLiteral("scenario")));
    }
    if (parser.isSet(QStringLiteral("quit-after-first-frame"))) {
        // Connected before the window is shown so that the first drawn frame is not missed. The
        // connection is queued, so the quit takes effect inside app.exec(). This works headless
        // too, with an offscreen window.
        game.quitAfterFirstFrame();
        game.runInteractive();
        return app.exec();
    }
    if (headless) {
        // Nothing to show and nothing to run: the start-up itself was the check.
        std::fputs("casesim: started headless; give --scenario FILE.js to run a script\n", stdout);
        return 0;
    }
    // This shows the window and sets the frames going; the event loop on the next line keeps them
    // running until the application quits.
    game.runInteractive();
    return app.exec();
}
