/*
 * Finds the resource and data folders and lists the pictures and models in them. Each folder comes
 * from a setter, else an environment variable, else a place near the program, and is remembered in
 * one shared State. Picture and model lists are read from disk once per folder, in natural order,
 * and kept until clearCache().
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

State& state() {
    static State s;
    return s;
}

// Looks next to the program's folder first, then inside it. If neither exists the first place is
// returned anyway, so callers get a path that may not exist.
QString besideProgram(const QString& name) {
    // applicationDirPath() needs an application object; before there is one, the current folder
    // stands in.
    const QString bin = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QDir::currentPath();
    for (const QString& candidate : {bin + "/../" + name, bin + "/" + name}) {
        if (QFileInfo(candidate).isDir()) return QDir::cleanPath(candidate);
    }
    return QDir::cleanPath(bin + "/../" + name);
}

QStringList sortedFiles(const QString& dir, const QStringList& filters) {
    QStringList files = QDir(dir).entryList(filters, QDir::Files);
    // Names lose their last extension before sorting; pictures() and models() add it again to
    // build the URL.
    for (QString& f : files) f = QFileInfo(f).completeBaseName();
    std::sort(files.begin(), files.end(), Resources::naturalLess);
    return files;
}

}  // namespace

QString Resources::root() {
    State& s = state();
    // The result is kept, so the environment variable counts only until the first call. An empty
    // root set by setRoot() makes the next call search again.
    if (s.root.isEmpty()) {
        const QByteArray env = qgetenv("CASESIM_RESOURCES");
        s.root = env.isEmpty() ? besideProgram("Resources") : QString::fromLocal8Bit(env);
    }
    return s.root;
}

void Resources::setRoot(const QString& dir) {
    state().root = dir;
    // The cached lists hold URLs below the old root. setDataDir() needs no such step, as no list
    // is built from the data folder.
    clearCache();
}

QString Resources::dataDir() {
    State& s = state();
    if (s.data.isEmpty()) {
        const QByteArray env = qgetenv("CASESIM_DATA");
        s.data = env.isEmpty() ? besideProgram("data") : QString::fromLocal8Bit(env);
    }
    return s.data;
}

void Resources::setDataDir(const QString& dir) { state().data = dir; }
QString Resources::dataFile(const QString& name) { return dataDir() + "/" + name; }
QString Resources::path(const QString& relative) { return root() + "/" + relative; }
QUrl Resources::url(const QString& relative) { return QUrl::fromLocalFile(path(relative)); }

PictureList Resources::pictures(const QString& folder) {
    State& s = state();
    auto it = s.pictures.constFind(folder);
    if (it != s.pictures.cend()) return it.value();
    const QString dir = path(folder);
    PictureList list;
    for (const QString& name : sortedFiles(dir, {"*.png"})) {
        list.append(Picture{name, QUrl::fromLocalFile(dir + "/" + name + ".png")});
    }
    // An empty list is cached too, so files added to the folder later show only after
    // clearCache().
    s.pictures.insert(folder, list);
    return list;
}

ModelList Resources::models(const QString& folder) {
    State& s = state();
    auto it = s.models.constFind(folder);
    if (it != s.models.cend()) return it.value();
    const QString dir = path(folder);
    ModelList list;
    for (const QString& name : sortedFiles(dir, {"*.mesh"})) {
        list.append(Model3D{name, QUrl::fromLocalFile(dir + "/" + name + ".mesh")});
    }
    s.models.insert(folder, list);
    return list;
}

void Resources::clearCache() {
    state().pictures.clear();
    state().models.clear();
}

// Orders names with runs of digits compared as numbers: for "knife2" and "knife10" the runs are
// "2" and "10", and the shorter is smaller, so "knife2" comes first.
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
            // Without leading zeros the longer run is the larger number. Nothing is converted to
            // an integer, so long runs cannot overflow.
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
    // Reached when one name ran out with no difference found: the one with less left comes first.
    return (a.size() - i) < (b.size() - j);
}

}  // namespace platform
