#pragma once

#include <QString>

// The keys of the player state store (PlayerPrefs), each only ever read and written as its one kind.
// These texts are what the store holds, what scenarios and tests name, and what the snapshot's restore
// writes: change none of them.
namespace platform::keys {

// Progress, kept in the save snapshot (ints).
inline const QString kCoins = QStringLiteral("Coins");          // the coin balance
inline const QString kExp = QStringLiteral("Exp");              // experience toward the next rank
inline const QString kRank = QStringLiteral("Rank");            // the rank; 0 or missing counts as 1
inline const QString kCaseCount = QStringLiteral("CaseCount");  // cases opened, paid and free
inline const QString kWeapCount = QStringLiteral("WeapCount");  // items in the inventory

// The player and the account (strings).
inline const QString kUsername = QStringLiteral("username");        // the device's identity as it reports it
inline const QString kAnotherName = QStringLiteral("AnotherName");  // the display name the player chose
inline const QString kGoogleId = QStringLiteral("googleid");    // the backend account's Id; "": signed out
inline const QString kGoogleId2 = QStringLiteral("googleid2");  // an earlier account to delete after linking
inline const QString kMail = QStringLiteral("mail");            // int: 1 = the next fetch links an account
inline const QString kWhatLog = QStringLiteral("whatlog");      // int: how the player signed in (3: device)

// The snapshot and the sync (strings).
inline const QString kSaveData = QStringLiteral("SaveData");  // the save snapshot as JSON text
inline const QString kLastSeen = QStringLiteral("LastSeen");  // the backend's time, sent with every save

// Settings of this run (not in the snapshot).
inline const QString kLanguage = QStringLiteral("Language");  // string: the interface language's name
inline const QString kSound = QStringLiteral("Sound");        // int: 1 sound effects on, 0 off

// The daily reward, kept in the save snapshot (ints).
inline const QString kDailyRew = QStringLiteral("DailyRew");  // days claimed in a row
inline const QString kToday = QStringLiteral("Today");        // the backend's day it was last claimed on

// The opening history as JSON text (string), kept beside the snapshot.
inline const QString kHistoryData = QStringLiteral("HistoryData");

// The free openings (ints, but for the date-time text of LastRewardAd).
inline const QString kGoToTimer = QStringLiteral("GoToTimer");        // 1 once the restore let the timer run
inline const QString kLastRewardAd = QStringLiteral("LastRewardAd");  // the last rewarded-video event
inline const QString kTempCase = QStringLiteral("TempCase");  // the case of the free opening under way
inline const QString kPrecache = QStringLiteral("precache");  // 1 = a video is loaded and ready
inline const QString kCache2 = QStringLiteral("cache2");      // 1 = a video was asked for this cool-down

}  // namespace platform::keys
