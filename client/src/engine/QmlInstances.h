#pragma once

#include <QHash>
#include <QPointer>

class QMetaObject;
class QObject;

namespace platform {

// Objects made in C++ that a QML singleton hands out: the one-per-scene controllers. The game
// creates each controller before its scene loads and hands it over here; the singleton's static
// create(), which a QML engine calls the first time one of its files names the singleton, takes it
// back (see controllers/QmlSingletons.h). create() is asked once per engine, so the scene of every
// game (each test case, each scenario run makes one of its own) gets the controllers of that game.
// QML never owns them: the game deletes its controllers itself, after its scene.
class QmlInstances {
public:
    // From now on take<T>() for the instance's class gives this instance (the latest handed over).
    static void handOver(QObject* instance);

    // The instance handed over for T, kept by its maker; null, with a diagnostic, when none was
    // handed over or it has been deleted since.
    template <class T>
    static T* take() {
        return static_cast<T*>(take(T::staticMetaObject));
    }

private:
    static QObject* take(const QMetaObject& type);
    static QHash<const QMetaObject*, QPointer<QObject>>& instances();
};

}  // namespace platform
