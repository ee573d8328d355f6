/*
 * Runs a script inside the scene's own QML engine, so that it can handle the same objects the
 * layout does. The source is wrapped in a function whose parameters are the script objects and the
 * game's controllers, then called with them in the same order. The game must have been loaded
 * first, since the engine comes from the current scene.
 */
#include "ScenarioRunner.h"

#include "ScenarioApi.h"
#include "app/Game.h"
#include "engine/Scene.h"

#include <QFile>
#include <QJSEngine>
#include <QQmlEngine>
#include <cstdio>

ScenarioRunner::ScenarioRunner(Game* game, QObject* parent) : QObject(parent), game_(game) {}

int ScenarioRunner::runFile(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "casesim: cannot read scenario %s\n", path.toUtf8().constData());
        return 1;
    }
    return runSource(QString::fromUtf8(f.readAll()), path);
}

int ScenarioRunner::runSource(const QString& source, const QString& fileName) {
    QQmlEngine* engine = platform::Scene::current().engine();
    if (!engine) {
        std::fprintf(stderr, "casesim: no scene to run the scenario in\n");
        return 1;
    }
    // All these objects belong to the runner, so they live through the whole call and go when the
    // runner does.
    auto* output = new ScenarioOutput(this);
    const QList<QPair<QString, QObject*>> globals = {
        {QStringLiteral("game"), new ScenarioGame(game_, this)}, {QStringLiteral("prefs"), new ScenarioPrefs(this)},
        {QStringLiteral("ui"), new ScenarioUi(this)},           {QStringLiteral("rng"), new ScenarioRng(this)},
        {QStringLiteral("device"), new ScenarioDevice(this)},   {QStringLiteral("log"), new ScenarioLog(this)},
        {QStringLiteral("audio"), new ScenarioAudio(this)},     {QStringLiteral("__out"), output},
    };

    QStringList names;
    QJSValueList args;
    auto pass = [&](const QString& name, QObject* o) {
        // The controllers are deleted by Game and the script objects by the runner. Without this
        // the engine's garbage collector could delete the parentless ones too.
        QJSEngine::setObjectOwnership(o, QJSEngine::CppOwnership);
        // Names and values are matched by position, so both lists must grow together.
        names << name;
        args << engine->newQObject(o);
    };
    for (const auto& [name, o] : globals) pass(name, o);
    for (const auto& [name, c] : game_->controllers()) pass(name, c);

    // The script becomes the body of a function whose parameters are the
    // globals; the header shares the script's first line, so line numbers in
    // errors are the file's own.
    const QString header =
        QStringLiteral("(function(%1) { "
                       "var print = function() { __out.print(Array.prototype.map.call(arguments, String).join(' ')); }; "
                       "var assert = function(c, m) { if (!c) { __out.fail(m === undefined ? 'assertion failed' : String(m)); "
                       "throw new Error('assertion failed'); } }; ")
            .arg(names.join(QStringLiteral(", ")));
    // The line break before the closing brace keeps a // comment on the script's last line from
    // swallowing it. Evaluating only builds the function, so an error here is one of syntax and no
    // script line has run yet.
    QJSValue fn = engine->evaluate(header + source + QStringLiteral("\n})"), fileName);
    if (fn.isError()) {
        std::fprintf(stderr, "%s:%d: %s\n", fileName.toUtf8().constData(), fn.property("lineNumber").toInt(),
                     fn.toString().toUtf8().constData());
        return 1;
    }
    const QJSValue result = fn.call(args);
    // Tested before the result because a failed assert has already printed its message, and
    // because the run must fail even if the script caught the error that assert threw.
    if (output->failed()) return 1;
    if (result.isError()) {
        std::fprintf(stderr, "%s:%d: uncaught %s\n", fileName.toUtf8().constData(),
                     result.property("lineNumber").toInt(), result.toString().toUtf8().constData());
        return 1;
    }
    return 0;
}
