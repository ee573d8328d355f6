/*
 * Gives the menu code named access to its texts, tying each accessor to a key of the text tables.
 * Most accessors return the whole table entry and leave the choice of language to the caller; the
 * lookup by widget name returns a finished string instead. The achievement names and their ranks
 * are two parallel arrays joined by index.
 */
#include "MenuTexts.h"

#include "model/InterfaceTexts.h"
#include "model/Texts.h"

using localisation::Messages;
using localisation::RuEnMessages;

// This entry and the next hold Russian and English only, so the caller chooses with the
// Russian-or-English rule and not the full one.
const RuEnMessages& MenuTexts::timeToFree() {
    return localisation::russianOrEnglishText("free.timeToFree");
}

const RuEnMessages& MenuTexts::waitForVideo() {
    return localisation::russianOrEnglishText("free.waitForVideo");
}

const Messages& MenuTexts::clipHeadline() {
    return localisation::text("video.headline");
}

const Messages& MenuTexts::clipStrip() {
    return localisation::text("video.strip");
}

const Messages& MenuTexts::clipReward() {
    return localisation::text("video.reward");
}

const Messages& MenuTexts::clipCountdown() {
    return localisation::text("video.countdown");
}

const Messages& MenuTexts::loading() {
    return localisation::text("panels.loading");
}

const Messages& MenuTexts::couldNotLoad() {
    return localisation::text("panels.couldNotLoad");
}

// The "%1" and "%2" markers are still in the returned texts. The table is constant, so the caller
// picks a language first and fills in a copy.
const Messages& MenuTexts::unlockedCount() {
    return localisation::text("achievements.unlockedCount");
}

const Messages& MenuTexts::reachRank() {
    return localisation::text("achievements.reachRank");
}

const Messages& MenuTexts::unlockedOn() {
    return localisation::text("achievements.unlockedOn");
}

const Messages& MenuTexts::locked() {
    return localisation::text("achievements.locked");
}

const Messages& MenuTexts::boardEmpty() {
    return localisation::text("leaderboard.empty");
}

const Messages& MenuTexts::playerColumn() {
    return localisation::text("leaderboard.player");
}

const Messages& MenuTexts::rankColumn() {
    return localisation::text("leaderboard.rank");
}

const Messages& MenuTexts::you() {
    return localisation::text("leaderboard.you");
}

const Messages& MenuTexts::versionLine() {
    return localisation::text("settings.versionLine");
}

const Messages& MenuTexts::quitQuestion() {
    return localisation::text("quit.question");
}

const Messages& MenuTexts::quitYes() {
    return localisation::text("quit.yes");
}

const Messages& MenuTexts::quitNo() {
    return localisation::text("quit.no");
}

// The array is built on the first call and shared afterwards. It has no range check of its own, so
// callers must keep the index between 0 and 10.
const std::array<Messages, MenuTexts::kAchievements>& MenuTexts::achievementNames() {
    // By rank, as achievementRank() counts them.
    static const std::array<Messages, kAchievements> names = {
        localisation::text("achievements.rank10"),  localisation::text("achievements.rank25"),
        localisation::text("achievements.rank50"),  localisation::text("achievements.rank75"),
        localisation::text("achievements.rank100"), localisation::text("achievements.rank125"),
        localisation::text("achievements.rank150"), localisation::text("achievements.rank175"),
        localisation::text("achievements.rank200"), localisation::text("achievements.rank225"),
        localisation::text("achievements.rank250"),
    };
    return names;
}

int MenuTexts::achievementRank(int index) {
    // Must stay in step with the names above: index 3 is rank 75 here and "achievements.rank75"
    // there. A new achievement needs an entry in both arrays and a larger kAchievements.
    static const int kRanks[kAchievements] = {10, 25, 50, 75, 100, 125, 150, 175, 200, 225, 250};
    // Index -1 or 11 gives 0, which is not a rank in the table and so marks an invalid index.
    return index >= 0 && index < kAchievements ? kRanks[index] : 0;
}

// Scans the rows for an exact widget name and takes the first match. The language is worked out on
// each call, so a changed setting shows the next time the text is fetched; strings fetched earlier
// stay as they were.
QString MenuTexts::interfaceText(const QString& widget) {
    for (const InterfaceTexts::Row& row : InterfaceTexts::rows()) {
        if (row.widget == widget)
            return localisation::LanguageChoice::fullChoice(row.texts);
    }
    return QString();
}
