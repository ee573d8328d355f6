// Saves whose body the client compressed (Content-Encoding: gzip or deflate), beside plain ones,
// against the real server on both stores: the same snapshot is kept and fetched back unchanged,
// and a body that would inflate past the largest body the server takes is refused with 413.

#include "ServerFixture.h"

#include <zlib.h>

#include <string>

namespace {

class CompressedSaveTest : public ServerFixture {};

const std::string kZipKey = VaultCalls::key("zip");

// `data` compressed as a gzip stream (windowBits 15 + 16), a zlib stream (15) or a bare deflate
// stream (-15).
std::string deflated(const std::string& data, int windowBits) {
    z_stream zs{};
    EXPECT_EQ(deflateInit2(&zs, Z_BEST_SPEED, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY), Z_OK);
    std::string out(deflateBound(&zs, static_cast<uLong>(data.size())) + 32, '\0');
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    zs.avail_in = static_cast<uInt>(data.size());
    zs.next_out = reinterpret_cast<Bytef*>(out.data());
    zs.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    out.resize(zs.total_out);
    deflateEnd(&zs);
    return out;
}

std::string saveForm(const std::string& id, const std::string& snapshot, const std::string& coins) {
    return HttpProbe::form({{"Id", id},
                            {"SaveFile", snapshot},
                            {"LastSeen", ""},
                            {"Coins", coins},
                            {"DonateTime", "91"},
                            {"Key", kZipKey}});
}

const std::map<std::string, std::string> kFormHeaders = {
    {"Content-Type", "application/x-www-form-urlencoded"}};

std::map<std::string, std::string> withEncoding(const std::string& coding) {
    auto headers = kFormHeaders;
    headers["Content-Encoding"] = coding;
    return headers;
}

TEST_P(CompressedSaveTest, CompressedAndPlainSavesKeepTheSameSnapshot) {
    VaultCalls vault = calls();
    const struct {
        const char* name;
        const char* coding;  // "" for a plain body
        int windowBits;
    } cases[] = {
        {"plain", "", 0},
        {"gzip", "gzip", 15 + 16},
        {"deflate (zlib stream)", "deflate", 15},
        {"deflate (bare stream)", "deflate", -15},
        {"gzip in capitals", "GZIP", 15 + 16},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string id = "ZIP" + std::to_string(n++);
        ASSERT_EQ(vault.registerKey(id, kZipKey).body, "registered");
        const std::string snapshot = VaultCalls::snapshot(3, 1200, c.name, 2000);
        const std::string form = saveForm(id, snapshot, "777");
        const std::string body = *c.coding ? deflated(form, c.windowBits) : form;
        if (*c.coding) {
            EXPECT_LT(body.size() * 5, form.size()) << "a snapshot compresses well";
        }
        const HttpAnswer r = vault.http().request("POST", "/vault/getdata3.php", body,
                                                  *c.coding ? withEncoding(c.coding) : kFormHeaders);
        EXPECT_EQ(r.status, 200) << r.body;
        EXPECT_EQ(r.body, "saved");
        // The fetch answers with the snapshot as it was saved, uncompressed.
        const HttpAnswer back = vault.fetch(id, kZipKey);
        EXPECT_EQ(back.status, 200);
        EXPECT_EQ(back.body, snapshot);
        EXPECT_EQ(back.headers.count("content-encoding"), 0u);
    }
}

TEST_P(CompressedSaveTest, ABodyInflatingPastTheLimitIsRefusedAndNothingIsSaved) {
    VaultCalls vault = calls();
    ASSERT_EQ(vault.registerKey("BOMB", kZipKey).body, "registered");
    const std::string before = VaultCalls::snapshot(1, 10, "Before", 3);
    ASSERT_EQ(vault.save("BOMB", kZipKey, before).body, "saved");

    // A save whose snapshot pads out to 64 MiB: a few tens of kilobytes on the wire, eight times the
    // largest body the server takes once inflated.
    std::string huge = saveForm("BOMB", before, "1");
    huge += "&Pad=" + std::string(std::size_t(64) << 20, 'a');
    const std::string bomb = deflated(huge, 15 + 16);
    ASSERT_LT(bomb.size(), std::size_t(1) << 20);
    const HttpAnswer r = vault.http().request("POST", "/vault/getdata3.php", bomb, withEncoding("gzip"));
    EXPECT_EQ(r.status, 413);
    EXPECT_NE(r.body.find("inflated"), std::string::npos) << r.body;

    // What the account held before is untouched, and the server goes on answering.
    EXPECT_EQ(vault.fetch("BOMB", kZipKey).body, before);
}

TEST_P(CompressedSaveTest, BrokenOrUnknownEncodingsAreRefusedAndNothingIsSaved) {
    VaultCalls vault = calls();
    ASSERT_EQ(vault.registerKey("BAD", kZipKey).body, "registered");
    const std::string before = VaultCalls::snapshot(1, 10, "Before", 3);
    ASSERT_EQ(vault.save("BAD", kZipKey, before).body, "saved");
    const std::string form = saveForm("BAD", VaultCalls::snapshot(9, 9, "After", 3), "5");
    const std::string gz = deflated(form, 15 + 16);
    const struct {
        const char* name;
        std::string body;
        const char* coding;
        int status;
    } cases[] = {
        {"plain bytes said to be gzip", form, "gzip", 400},
        {"a gzip stream cut short", gz.substr(0, gz.size() / 2), "gzip", 400},
        {"a gzip stream with bytes after its end", gz + "xyz", "gzip", 400},
        {"an encoding the server does not take", gz, "br", 415},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const HttpAnswer r =
            vault.http().request("POST", "/vault/getdata3.php", c.body, withEncoding(c.coding));
        EXPECT_EQ(r.status, c.status) << r.body;
    }
    EXPECT_EQ(vault.fetch("BAD", kZipKey).body, before);
}

INSTANTIATE_TEST_SUITE_P(Stores, CompressedSaveTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         backendName);

}  // namespace
