#pragma once

// The wire contract between the game and vault-server: the paths of the
// backend's HTTP interface, the form fields they take, the fixed values the
// game sends, the fixed replies, and the chat's way in. The game and the
// server both build with this header, so a name one of them relies on cannot
// change on one side only. Plain C++ without Qt or Boost: every text is a
// string literal, usable as a const char*, a std::string_view or a
// QLatin1StringView. What each endpoint does is in server/README.md.
namespace protocol {

// The paths, each with its method and the fields it reads.
namespace path {
// POST Id, Key (SaveFile may come and is ignored)
inline constexpr char kRegister[] = "/vault/regcase2.php";
// POST Id, Key (SaveFile ignored)
inline constexpr char kFetch[] = "/vault/lognew2.php";
// POST Id, SaveFile, LastSeen, Coins, DonateTime, Key
inline constexpr char kSave[] = "/vault/getdata3.php";
// GET
inline constexpr char kTime[] = "/vault/time.php";
// POST Promo (Idpromo ignored)
inline constexpr char kPromotion[] = "/vault/getdata4.php";
// POST, no fields
inline constexpr char kVersion[] = "/vault/version3.php";
// POST Id, Key, Achievement
inline constexpr char kAchievement[] = "/vault/achievement.php";
// POST Id, Key
inline constexpr char kAchievements[] = "/vault/achievements.php";
// POST Id, Key
inline constexpr char kLeaderboard[] = "/vault/leaderboard.php";
// POST Id, Key: a one-time code that moves the account to another device
inline constexpr char kTransfer[] = "/vault/transfer.php";
// POST Code, Id, Key (the new device's own Id and Key)
inline constexpr char kClaim[] = "/vault/claim.php";
// POST Id, Key, Name: take a display name ("" gives it back)
inline constexpr char kName[] = "/vault/name.php";
// POST Id, Key, Name: whether the name could be taken (stores nothing)
inline constexpr char kNameCheck[] = "/vault/namecheck.php";
// POST Id, Key, History: store the account's opening history (a record of its own beside the snapshot)
inline constexpr char kHistorySave[] = "/vault/savehistory.php";
// POST Id, Key: the stored opening history ("" for none)
inline constexpr char kHistory[] = "/vault/history.php";
// GET: "ok" while the store can be read and written
inline constexpr char kHealth[] = "/health";
// GET: "ok" at once while the process serves (liveness; the store is not asked)
inline constexpr char kLive[] = "/health/live";
// GET: "ok" while the store can be read and written and the chat's Redis answers (readiness)
inline constexpr char kReady[] = "/health/ready";
// GET with a WebSocket upgrade
inline constexpr char kChat[] = "/chat";
}  // namespace path

namespace method {
inline constexpr char kGet[] = "GET";
inline constexpr char kPost[] = "POST";
}  // namespace method

// The form fields (application/x-www-form-urlencoded).
namespace field {
inline constexpr char kId[] = "Id";
inline constexpr char kKey[] = "Key";
inline constexpr char kSaveFile[] = "SaveFile";
inline constexpr char kLastSeen[] = "LastSeen";
inline constexpr char kCoins[] = "Coins";
inline constexpr char kDonateTime[] = "DonateTime";
inline constexpr char kPromo[] = "Promo";
inline constexpr char kIdPromo[] = "Idpromo";
inline constexpr char kAchievement[] = "Achievement";
inline constexpr char kCode[] = "Code";
inline constexpr char kName[] = "Name";
inline constexpr char kHistory[] = "History";
}  // namespace field

// The fixed values the game sends, and the snapshot of a deleted account.
namespace value {
// DonateTime of a save, and of a delete.
inline constexpr char kDonateSave[] = "91";
inline constexpr char kDonateDelete[] = "90";
// What a delete stores as the snapshot (the game also sends it as SaveFile,
// LastSeen and Coins), and so what a fetch returns for a deleted account.
inline constexpr char kDeleted[] = "Delete";
// Idpromo, as every caller sends it.
inline constexpr char kIdPromo[] = "1";
}  // namespace value

// The fixed replies. The others carry data: the snapshot, the time
// ("yyyy-MM-dd HH:mm:ss", UTC), a promotion code, the build number, and lines
// of tab-separated cells, each ending in a line break.
namespace reply {
// 200: the key is now bound to the new Id, or was bound to it already.
inline constexpr char kRegistered[] = "registered";
inline constexpr char kExists[] = "exists";
// 200: a save, a delete; an achievement recorded, or /health.
inline constexpr char kSaved[] = "saved";
inline constexpr char kDeleted[] = "deleted";
inline constexpr char kOk[] = "ok";
// 403, 409
inline constexpr char kKeyMismatch[] = "key mismatch";
inline constexpr char kTooManyAchievements[] = "too many achievements";
// 404, 405, and 426 for a plain request to the chat.
inline constexpr char kNotFound[] = "not found";
inline constexpr char kMethodNotAllowed[] = "method not allowed";
inline constexpr char kChatNeedsUpgrade[] = "the chat speaks WebSocket";
// 503: the store failed (nothing was written), or /health finds it away.
inline constexpr char kStorageUnavailable[] = "storage unavailable";
inline constexpr char kStoreUnreachable[] = "store unreachable";
// 503 from the readiness check: the store answers, the chat's Redis does not.
inline constexpr char kRelayUnreachable[] = "chat relay unreachable";
// 504: the store did not confirm the commit in time: the write may or may
// not have been stored (sending it again is safe).
inline constexpr char kStorageTimeout[] = "storage timeout";
}  // namespace reply

// The "appId" of the chat's connect frame (its "appVersion" is
// protocol::kAppVersion, GameVersion.h).
inline constexpr char kChatAppId[] = "casesim";

}  // namespace protocol
