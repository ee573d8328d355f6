/*
 * Finds the resource and data folders and turns names into paths, URLs and sorted asset lists.
 * Both folders are settled at their first use and then kept in one state shared by all the static
 * methods, beside the lists already read. Changing the resource root drops those lists, because
 * they hold URLs under the old root.
 */
#include "Resources.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <algorithm>

namespace platform {
namespace {

struct State {
    QString root;
    QString data;
    QHash<QString, PictureList> pictures;
    QHash<QString, ModelList> models;
};

// Built at the first call, so a setter may run before anything else has touched the resources.
State& state() {
    static State s;
    return s;
}

QString besideProgram(const QString& name) {
    // Without an application object Qt cannot tell the program's folder, so the current folder
    // stands in for it.
    const QString bin = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    // A build folder (bin/../Resources), a copy beside the program, an installed game (bin/../share/casesim).
    for (const QString& candidate : {bin + "/../" + name, bin + "/" + name, bin + "/../share/casesim/" + name}) {
        if (QFileInfo(candidate).isDir()) return QDir::cleanPath(candidate);
    }
    // No candidate exists: the first one is returned all the same, so paths can still be formed
    // and a listing there comes out empty.
    return QDir::cleanPath(bin + "/../" + name);
}

// A folder setting: the test's or the environment's choice, else the folder beside the program.
const QString& folderSetting(QString& setting, const char* variable, const QString& name) {
    // Empty means not settled yet. The result is stored in the setting itself, so a later change
    // of the environment variable has no effect.
    if (setting.isEmpty()) {
        const QByteArray env = qgetenv(variable);
        setting = env.isEmpty() ? besideProgram(name) : QString::fromLocal8Bit(env);
    }
    return setting;
}

// Every file of Resources/<folder> with that extension, in natural name order,
// read once: later calls return the cached list.
template <class Asset>
QList<Asset> assetsOf(QHash<QString, QList<Asset>>& cache, const QString& folder, const QString& extension) {
    // The key is the folder text as given: "alpha" and "alpha/" are read and cached separately.
    auto it = cache.constFind(folder);
    if (it != cache.cend()) return it.value();
    const QString dir = Resources::path(folder);
    QStringList names = QDir(dir).entryList({"*." + extension}, QDir::Files);
    // Only the last extension is cut, so "a.b.png" becomes "a.b". Sorting then compares bare
    // names, and the extension is put back for the URL.
    for (QString& f : names) f = QFileInfo(f).completeBaseName();
    std::sort(names.begin(), names.end(), Resources::naturalLess);
    QList<Asset> list;
    for (const QString& name : names) {
        list.append(Asset{name, QUrl::fromLocalFile(dir + "/" + name + "." + extension)});
    }
    cache.insert(folder, list);
    return list;
}

}  // namespace

QString Resources::root() { return folderSetting(state().root, "CASESIM_RESOURCES", "Resources"); }

void Resources::setRoot(const QString& dir) {
    state().root = dir;
    clearCache();
}

QString Resources::dataDir() { return folderSetting(state().data, "CASESIM_DATA", "data"); }

// The cached lists come from the resource root alone, so they stay valid here.
void Resources::setDataDir(const QString& dir) { state().data = dir; }
QString Resources::dataFile(const QString& name) { return dataDir() + "/" + name; }
QString Resources::path(const QString& relative) { return root() + "/" + relative; }
QUrl Resources::url(const QString& relative) { return QUrl::fromLocalFile(path(relative)); }

PictureList Resources::pictures(const QString& folder) { return assetsOf(state().pictures, folder, "png"); }
ModelList Resources::models(const QString& folder) { return assetsOf(state().models, folder, "mesh"); }

void Resources::clearCache() {
    state().pictures.clear();
    state().models.clear();
}

// Walks both names together, taking a whole run of digits at once where both have one. For
// "karambit_2" and "karambit_10" the runs are "2" and "10"; the shorter number is the smaller, so
// the first name comes first. "a07" and "a7" tie, neither being less than the other.
bool Resources::naturalLess(const QString& a, const QString& b) {
    qsizetype i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (a[i].isDigit() && b[j].isDigit()) {
            qsizetype i2 = i, j2 = j;
            while (i2 < a.size() && a[i2].isDigit()) ++i2;
            while (j2 < b.size() && b[j2].isDigit()) ++j2;
            // Compare the numbers by value: strip leading zeros, then length, then digits.
            QStringView na = QStringView(a).mid(i, i2 - i), nb = QStringView(b).mid(j, j2 - j);
            while (na.size() > 1 && na.front() == u'0') na = na.mid(1);
            while (nb.size() > 1 && nb.front() == u'0') nb = nb.mid(1);
            if (na.size() != nb.size()) return na.size() < nb.size();
            if (int c = na.compare(nb); c != 0) return c < 0;
            i = i2;
            j = j2;
        } else {
            if (a[i] != b[j]) return a[i] < b[j];
            ++i;
            ++j;
        }
    }
    // One name has run out: the one with nothing left comes first, as "knife" before "knife_1".
    // Equal remainders must give false, since std::sort needs a strict order.
    return (a.size() - i) < (b.size() - j);
}

}  // namespace platform
