/*
 * Turns each call into one POST to a path under /vault and returns the answer unjudged, so that
 * tests check it themselves. The id and key are passed each time, except to promotion, which takes
 * neither. snapshot and key send nothing: they build repeatable input for the other calls, such as
 * the SaveFile text for save.
 */
#include "VaultCalls.h"

#include <nlohmann/json.hpp>

HttpAnswer VaultCalls::registerKey(const std::string& id, const std::string& key) {
    return http_.post("/vault/regcase2.php", {{"Id", id}, {"SaveFile", ""}, {"Key", key}});
}

HttpAnswer VaultCalls::fetch(const std::string& id, const std::string& key) {
    return http_.post("/vault/lognew2.php", {{"Id", id}, {"SaveFile", ""}, {"Key", key}});
}

// Shares its path and field names with remove; the values tell the two apart. Coins and LastSeen
// go out as the text given, so a test can also send something that is no number.
HttpAnswer VaultCalls::save(const std::string& id, const std::string& key, const std::string& snapshot,
                            const std::string& coins, const std::string& lastSeen) {
    return http_.post("/vault/getdata3.php", {{"Id", id},
                                              {"SaveFile", snapshot},
                                              {"LastSeen", lastSeen},
                                              {"Coins", coins},
                                              {"DonateTime", "91"},
                                              {"Key", key}});
}

// The same request as save, but with the word Delete in three fields and 90 instead of 91 in
// DonateTime.
HttpAnswer VaultCalls::remove(const std::string& id, const std::string& key) {
    return http_.post("/vault/getdata3.php", {{"Id", id},
                                              {"SaveFile", "Delete"},
                                              {"LastSeen", "Delete"},
                                              {"Coins", "Delete"},
                                              {"DonateTime", "90"},
                                              {"Key", key}});
}

HttpAnswer VaultCalls::unlock(const std::string& id, const std::string& key, const std::string& achievement) {
    return http_.post("/vault/achievement.php", {{"Id", id}, {"Key", key}, {"Achievement", achievement}});
}

HttpAnswer VaultCalls::achievements(const std::string& id, const std::string& key) {
    return http_.post("/vault/achievements.php", {{"Id", id}, {"Key", key}});
}

HttpAnswer VaultCalls::leaderboard(const std::string& id, const std::string& key) {
    return http_.post("/vault/leaderboard.php", {{"Id", id}, {"Key", key}});
}

HttpAnswer VaultCalls::promotion(const std::string& slot) {
    return http_.post("/vault/getdata4.php", {{"Promo", slot}, {"Idpromo", "1"}});
}

HttpAnswer VaultCalls::name(const std::string& id, const std::string& key, const std::string& name) {
    return http_.post("/vault/name.php", {{"Id", id}, {"Key", key}, {"Name", name}});
}

HttpAnswer VaultCalls::nameCheck(const std::string& id, const std::string& key, const std::string& name) {
    return http_.post("/vault/namecheck.php", {{"Id", id}, {"Key", key}, {"Name", name}});
}

HttpAnswer VaultCalls::transfer(const std::string& id, const std::string& key) {
    return http_.post("/vault/transfer.php", {{"Id", id}, {"Key", key}});
}

HttpAnswer VaultCalls::claim(const std::string& code, const std::string& id, const std::string& key,
                             const std::string& from) {
    // request takes the extra header that claim may add; the form body and its content type are
    // made here to go with it.
    std::map<std::string, std::string> headers = {{"Content-Type", "application/x-www-form-urlencoded"}};
    if (!from.empty()) {
        headers["X-Forwarded-For"] = from;
    }
    return http_.request("POST", "/vault/claim.php",
                         HttpProbe::form({{"Code", code}, {"Id", id}, {"Key", key}}), headers);
}

std::string VaultCalls::snapshot(int rank, int exp, const std::string& name, int items) {
    // An explicit array, since a default value would be written as null when items is 0. The
    // ordered type keeps fields in the order written here, where the plain json type would sort
    // them by name.
    nlohmann::ordered_json shop = nlohmann::ordered_json::array();
    for (int i = 0; i < items; ++i) {
        // Values follow from the index alone: item 49 gets harbor_9, price 169 and stattrack true,
        // as 49 divides by 7.
        shop.push_back({{"knifeID", i},
                        {"SpriteName", "harbor_" + std::to_string(i % 40)},
                        {"knifePrice", 120 + i},
                        {"bought", false},
                        {"stattrack", i % 7 == 0},
                        {"type", "blue"},
                        {"weapName", "Harbor Tide | Rivet"},
                        {"model", "rivet-2"}});
    }
    // The name argument goes into name2, while name is fixed; items sets both weaps and the length
    // of shopList.
    nlohmann::ordered_json s = {{"shopList", shop}, {"promo", nlohmann::ordered_json::array()},
                                {"rank", rank},     {"exp", exp},
                                {"money", 1500},    {"weaps", items},
                                {"cases", 12},      {"dailyrew", 0},
                                {"today", 0},       {"name", "DEVICE-ID"},
                                {"name2", name}};
    return s.dump();
}

std::string VaultCalls::key(const std::string& seed) {
    std::string k = "key-" + seed + "-";
    // The seed alice gives key-alice- and 22 times x. A seed over 27 characters makes a key longer
    // than 32, which is not cut.
    while (k.size() < 32) {
        k += "x";
    }
    return k;
}
