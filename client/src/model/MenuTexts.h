#pragma once

#include "model/LanguageChoice.h"

#include <QString>
#include <array>

// The texts of the free-opening countdown, the house video, and the achievements and leaderboard
// panels. Tables are in the languages' order (localisation::Language); "%1" and "%2" are filled in.
// The words are in data/texts.json, read through localisation::text() (model/Texts.h).
class MenuTexts {
public:
    // The free-opening countdown, before the minutes and seconds, and the text once the time is up
    // and no video has loaded yet.
    static const localisation::RuEnMessages& timeToFree();
    static const localisation::RuEnMessages& waitForVideo();

    // The house video: its headline over the case, the line over the running strip, the closing
    // line over the coin rain and the caption of the countdown.
    static const localisation::Messages& clipHeadline();
    static const localisation::Messages& clipStrip();
    static const localisation::Messages& clipReward();
    static const localisation::Messages& clipCountdown();

    // The panels.
    static const localisation::Messages& loading();
    static const localisation::Messages& couldNotLoad();
    static const localisation::Messages& unlockedCount();  // %1 of %2
    static const localisation::Messages& reachRank();      // %1: the rank
    static const localisation::Messages& unlockedOn();     // %1: the date
    static const localisation::Messages& locked();
    static const localisation::Messages& boardEmpty();
    static const localisation::Messages& playerColumn();
    static const localisation::Messages& rankColumn();
    static const localisation::Messages& you();

    // The settings' version line ("%1" the version, "%2" the build) and the question before quitting,
    // with its two answers.
    static const localisation::Messages& versionLine();
    static const localisation::Messages& quitQuestion();
    static const localisation::Messages& quitYes();
    static const localisation::Messages& quitNo();

    // A text of the interface table in the player's language (full choice): the text the language
    // routines write into the widget of that name ("freebut", "leader", ...); "" for no such row.
    static QString interfaceText(const QString& widget);

    // The names of the eleven rank achievements, for ranks 10, 25, 50, ... 250.
    static constexpr int kAchievements = 11;
    static const std::array<localisation::Messages, kAchievements>& achievementNames();
    static int achievementRank(int index);  // 10, 25, 50, ... 250
};
