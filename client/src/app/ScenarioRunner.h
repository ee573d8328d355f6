#pragma once

#include <QJSValue>
#include <QObject>
#include <QString>
#include <QVariantList>

class Game;

// Runs a scenario script against a loaded game: the script drives frames,
// presses controls and reads widgets, the store and the log back. Exit status
// 0 when the script ends, 1 on a failed assert or an uncaught error.
class ScenarioRunner : public QObject {
    Q_OBJECT
public:
    explicit ScenarioRunner(Game* game, QObject* parent = nullptr);

    int runFile(const QString& path);
    int runSource(const QString& source, const QString& fileName = QStringLiteral("scenario"));

private:
    Game* game_;
};
