#pragma once

#include "Assets.h"

#include <QString>

namespace platform {

// The generated resources (pictures, models, sounds) and the layout data.
// Folders are loaded by name, in natural name order (karambit_2 before
// karambit_10), once per run: later calls return the same list.
class Resources {
public:
    // Resources/ and data/ are found next to the program (bin/../Resources),
    // or where the game is installed (bin/../share/casesim/Resources), unless
    // CASESIM_RESOURCES or CASESIM_DATA name other folders or a test sets them.
    static QString root();
    static void setRoot(const QString& dir);
    static QString dataDir();
    static void setDataDir(const QString& dir);
    static QString dataFile(const QString& name);

    // "alpha/" -> every picture of Resources/alpha, in natural order.
    static PictureList pictures(const QString& folder);
    // "models/" -> every model of Resources/models, in natural order.
    static ModelList models(const QString& folder);
    // The path of a file under Resources/ ("sounds/click.wav").
    static QString path(const QString& relative);
    static QUrl url(const QString& relative);

    static void clearCache();

    // Natural order: runs of digits compare by value, the rest by character.
    static bool naturalLess(const QString& a, const QString& b);
};

}  // namespace platform
