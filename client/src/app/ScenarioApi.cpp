/*
 * Lets a scenario script drive the running game and read it back. Time moves through Game::frame,
 * so a scripted frame also handles pending events and closes the input frame. Widget calls look
 * their item up by name in the current scene at each call, while the store, device, log, sound and
 * random calls pass straight to the engine's shared objects. A refused action is raised as a
 * JavaScript error through qjsEngine(this), which needs the object to have been wrapped by an
 * engine first, as ScenarioRunner does.
 */
#include "ScenarioApi.h"

#include "app/Game.h"
#include "engine/Audio.h"
#include "core/Device.h"
#include "engine/Engine.h"
#include "engine/FontSet.h"
#include "core/Log.h"
#include "core/PlayerPrefs.h"
#include "core/Random.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QMetaMethod>
#include <QQuickItem>
#include <QThread>
#include <cstdio>

namespace ui = platform::ui;

void ScenarioGame::frame() { frame(Game::kFrameSeconds); }
void ScenarioGame::frame(double dt) { game_->frame(dt); }
void ScenarioGame::frames(int n) { frames(n, Game::kFrameSeconds); }

void ScenarioGame::frames(int n, double dt) {
    for (int i = 0; i < n; ++i) game_->frame(dt);
}

void ScenarioGame::seconds(double s) { seconds(s, Game::kFrameSeconds); }

void ScenarioGame::seconds(double s, double dt) {
    auto& engine = platform::Engine::instance();
    // The tiny slack absorbs rounding in the summed frame times. Without it, 60 steps of 1/60 s
    // could end a hair below 1.0 and cost a 61st frame.
    const double end = engine.time() + s - 1e-9;
    // Game time advances by dt x time scale: with the scale at 0 this would
    // never end, so count the frames as well.
    const double scale = engine.timeScale() > 0 ? engine.timeScale() : 1.0;
    // With s = 1, dt = 0.25 and scale 1 the cap is 4 + 2 = 6 frames. The spare 2 cover truncation
    // and rounding, so normally the clock ends the loop; at scale 0 the cap of 6 does.
    const long long maxFrames = static_cast<long long>(s / (dt * scale)) + 2;
    for (long long i = 0; engine.time() < end && i < maxFrames; ++i) game_->frame(dt);
}

// fn is tested before the first frame and again after the last, so a condition that already holds
// costs no frame and a limit of 0 still tests once.
bool ScenarioGame::until(const QJSValue& fn, double seconds) {
    auto& engine = platform::Engine::instance();
    const double end = engine.time() + seconds;
    QJSValue f = fn;
    while (true) {
        const QJSValue r = f.call();
        if (r.isError()) {
            // The error is passed on to the calling script, because a bare false would look the
            // same as running out of time.
            qjsEngine(this)->throwError(r.toString());
            return false;
        }
        if (r.toBool()) return true;
        if (engine.time() >= end) return false;
        QThread::msleep(2);
        game_->frame(Game::kFrameSeconds);
    }
}

double ScenarioGame::time() const { return platform::Engine::instance().time(); }
void ScenarioGame::setTimeScale(double s) { platform::Engine::instance().setTimeScale(float(s)); }
bool ScenarioGame::screenshot(const QString& path) { return game_->screenshot(path); }

int ScenarioPrefs::getInt(const QString& k) const { return platform::prefs().getInt(k); }
QString ScenarioPrefs::getString(const QString& k) const { return platform::prefs().getString(k); }
bool ScenarioPrefs::hasKey(const QString& k) const { return platform::prefs().hasKey(k); }
void ScenarioPrefs::setInt(const QString& k, int v) { platform::prefs().setInt(k, v); }
void ScenarioPrefs::setString(const QString& k, const QString& v) { platform::prefs().setString(k, v); }
void ScenarioPrefs::deleteAll() { platform::prefs().deleteAll(); }

namespace {
QQuickItem* lookup(const QString& name) { return platform::Scene::current().lookUp(name); }
}  // namespace

bool ScenarioUi::shown(const QString& name) const { return ui::shown(lookup(name)); }
bool ScenarioUi::visible(const QString& name) const { return ui::activeInHierarchy(lookup(name)); }
QString ScenarioUi::text(const QString& name) const { return ui::text(lookup(name)); }
int ScenarioUi::children(const QString& name) const { return int(ui::children(lookup(name)).size()); }

QObject* ScenarioUi::find(const QString& name) const {
    QObject* o = lookup(name);
    // By default the JavaScript engine takes over an object without a parent that a method returns
    // to it, and its garbage collector may then delete it. The scene's items must outlive the
    // script's references.
    if (o) QJSEngine::setObjectOwnership(o, QJSEngine::CppOwnership);
    return o;
}

// Finds the item a player could act on: it must exist, be active along with its parents and be
// enabled. The null test comes first because isEnabled() needs an item. A hidden "shop" gives the
// error "cannot click: shop is not on screen".
QQuickItem* ScenarioUi::require(const QString& name, const char* verb) {
    QQuickItem* it = lookup(name);
    QString problem;
    if (!it) {
        problem = QStringLiteral("no widget named ") + name;
    } else if (!ui::activeInHierarchy(it)) {
        problem = name + QStringLiteral(" is not on screen");
    } else if (!it->isEnabled()) {
        problem = name + QStringLiteral(" is switched off");
    }
    if (!problem.isEmpty()) {
        // throwError only marks the error in the engine and the C++ code runs on, so null is
        // returned as well and callers must leave at once. The script sees the error when the call
        // returns.
        qjsEngine(this)->throwError(QStringLiteral("cannot %1: %2").arg(QLatin1String(verb), problem));
        return nullptr;
    }
    return it;
}

void ScenarioUi::click(const QString& name) {
    QQuickItem* it = require(name, "click");
    if (!it) return;
    // A press as the player makes it: the control's own clicked signal, so
    // every handler the scene binds to it runs.
    if (it->metaObject()->indexOfSignal("clicked()") < 0) {
        qjsEngine(this)->throwError(QStringLiteral("cannot click: ") + name + QStringLiteral(" is not a control"));
        return;
    }
    // The script runs on the scene's thread, so directly connected handlers have finished when
    // click() returns and the next script line can check their effect.
    QMetaObject::invokeMethod(it, "clicked");
}

void ScenarioUi::type(const QString& name, const QString& text) {
    QQuickItem* it = require(name, "type into");
    if (!it) return;
    if (it->metaObject()->indexOfProperty("text") < 0) {
        qjsEngine(this)->throwError(QStringLiteral("cannot type: ") + name + QStringLiteral(" is not a text field"));
        return;
    }
    platform::FontSet::cover(text);  // as the keys typing it would
    // This replaces the whole text rather than adding to it. Setting the property does not count
    // as a user's edit, so the signals that typing would bring are sent by hand below.
    it->setProperty("text", text);
    for (const char* signal : {"textEdited()", "editingFinished()", "accepted()"}) {
        if (it->metaObject()->indexOfSignal(signal) >= 0) {
            // invokeMethod wants the bare name, while indexOfSignal wants the signature:
            // "accepted()" loses its last 2 characters and becomes "accepted".
            QMetaObject::invokeMethod(it, QByteArray(signal).chopped(2).constData());
        }
    }
}

// An entry that is not a number becomes 0, as toInt does: [3, "x"] forces 3, then 0.
void ScenarioRng::ints(const QVariantList& values) {
    QList<int> v;
    for (const QVariant& x : values) v.append(x.toInt());
    platform::rng().forceInts(v);
}

void ScenarioRng::floats(const QVariantList& values) {
    QList<float> v;
    for (const QVariant& x : values) v.append(x.toFloat());
    platform::rng().forceFloats(v);
}

QString ScenarioDevice::language() const { return platform::device().language(); }
void ScenarioDevice::setLanguage(const QString& v) { platform::device().setLanguage(v); }
QString ScenarioDevice::id() const { return platform::device().uniqueId(); }
void ScenarioDevice::setId(const QString& v) { platform::device().setUniqueId(v); }
bool ScenarioDevice::online() const { return platform::device().online(); }
void ScenarioDevice::setOnline(bool v) { platform::device().setOnline(v); }

QStringList ScenarioDevice::links() const {
    QStringList out;
    for (const QUrl& u : platform::device().openedLinks()) out << u.toString();
    return out;
}

QStringList ScenarioLog::lines() const { return platform::Log::lines(); }
void ScenarioLog::clear() { platform::Log::clear(); }
QStringList ScenarioAudio::played() const { return platform::AudioSource::played(); }
void ScenarioAudio::clear() { platform::AudioSource::clearPlayed(); }

void ScenarioOutput::print(const QString& line) {
    std::fprintf(stdout, "%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

void ScenarioOutput::fail(const QString& message) {
    // This only records and prints the failure. The script's assert() throws afterwards, and the
    // runner reads the flag once the script is over.
    failed_ = true;
    std::fprintf(stderr, "%s\n", message.toUtf8().constData());
    std::fflush(stderr);
}
