#pragma once

#include "engine/Engine.h"

#include <QPointer>
#include <QQuickItem>
#include <QStringList>

// Ranks and achievements: turns experience into a rank, shows the progress to
// the next rank, announces rank-ups and reports the achievements of the
// listed ranks. Also signs the player in with the device's identity.
class RankManager : public platform::Behaviour {
    Q_OBJECT
public:
    RankManager();
    ~RankManager() override;
    static RankManager* rankManager;

    void Awake() override;
    void Start() override;
    void Update() override;

    // The rank check: at most one rank-up per call.
    Q_INVOKABLE void Levels();
    Q_INVOKABLE void UpdateName();
    // The rank line again, in the language now applied (rank 1 before the first rank check).
    void retitle();
    Q_INVOKABLE void AchivBut();
    Q_INVOKABLE void GetTheAchiv(const QString& id);
    // Tells the player, by a notice, that the achievement `id` has just been unlocked.
    void announceAchievement(const QString& id);
    Q_INVOKABLE void NoteRank();
    // The sign-in with the device's identity.
    Q_INVOKABLE void Aut();
    Q_INVOKABLE void Authentification();

    // The achievement of a rank reached by a rank-up, if the rank has one.
    static QString achievementFor(int rank);

    QPointer<QQuickItem> rank, process, progressim;
    // The sign-in panel.
    QPointer<QQuickItem> autpan, podklbut, progressbar, mail;
    // The achievement identifiers, deployment values (data/achievements.json).
    QStringList achiv;  // achiv1 ... achiv11
};
