/*
 * Declares the objects that ScenarioRunner passes to a script by name. A script can reach only
 * what is marked Q_INVOKABLE or declared as a property; the rest is for C++. They hold almost no
 * state: the game pointer and the failure flag are the exceptions, and everything else is read
 * from or written to the live game at the moment of the call.
 */
#pragma once

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>

class Game;
class QQuickItem;

// The globals a scenario script sees. Each is a small object over the real
// engine and services.

class ScenarioGame : public QObject {
    Q_OBJECT
public:
    // The game is borrowed, not owned, and must outlive this object; the parent deletes this
    // object.
    explicit ScenarioGame(Game* game, QObject* parent) : QObject(parent), game_(game) {}
    Q_INVOKABLE void frame();
    Q_INVOKABLE void frame(double dt);
    Q_INVOKABLE void frames(int n);
    Q_INVOKABLE void frames(int n, double dt);
    Q_INVOKABLE void seconds(double s);
    Q_INVOKABLE void seconds(double s, double dt);
    // Runs frames (letting real time pass, for network peers) until fn()
    // returns true or `seconds` of game time have passed; true when it did.
    Q_INVOKABLE bool until(const QJSValue& fn, double seconds);
    Q_INVOKABLE double time() const;
    Q_INVOKABLE void setTimeScale(double s);
    Q_INVOKABLE bool screenshot(const QString& path);

private:
    Game* game_;
};

// Works on the same store the game's own code uses, so a value set here is the one the controllers
// read next, and deleteAll() clears the player's state in the run.
class ScenarioPrefs : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE int getInt(const QString& k) const;
    Q_INVOKABLE QString getString(const QString& k) const;
    Q_INVOKABLE bool hasKey(const QString& k) const;
    Q_INVOKABLE void setInt(const QString& k, int v);
    Q_INVOKABLE void setString(const QString& k, const QString& v);
    Q_INVOKABLE void deleteAll();
};

class ScenarioUi : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE bool shown(const QString& name) const;
    // Shown with all its parents: what the player can see.
    Q_INVOKABLE bool visible(const QString& name) const;
    Q_INVOKABLE QString text(const QString& name) const;
    Q_INVOKABLE int children(const QString& name) const;
    // Gives null for an unknown name, where click() and type() throw, so a script can use it to
    // test whether a widget exists.
    Q_INVOKABLE QObject* find(const QString& name) const;
    Q_INVOKABLE void click(const QString& name);
    Q_INVOKABLE void type(const QString& name, const QString& text);

private:
    // Shared check of click() and type(); verb is the wording for the error message. On null the
    // error is already raised.
    QQuickItem* require(const QString& name, const char* verb);
};

class ScenarioRng : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE void ints(const QVariantList& values);
    Q_INVOKABLE void floats(const QVariantList& values);
};

// The properties have no change signal: each read asks the device again, and a QML binding on them
// would not be updated.
class ScenarioDevice : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString language READ language WRITE setLanguage)
    Q_PROPERTY(QString id READ id WRITE setId)
    Q_PROPERTY(bool online READ online WRITE setOnline)
public:
    using QObject::QObject;
    QString language() const;
    void setLanguage(const QString& v);
    QString id() const;
    void setId(const QString& v);
    bool online() const;
    void setOnline(bool v);
    Q_INVOKABLE QStringList links() const;
};

class ScenarioLog : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE QStringList lines() const;
    Q_INVOKABLE void clear();
};

class ScenarioAudio : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE QStringList played() const;
    Q_INVOKABLE void clear();
};

// print() and assert() report through here.
class ScenarioOutput : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    Q_INVOKABLE void print(const QString& line);
    Q_INVOKABLE void fail(const QString& message);
    // Not callable from a script, which can therefore set the failure but not read or clear it.
    bool failed() const { return failed_; }

private:
    bool failed_ = false;
};
