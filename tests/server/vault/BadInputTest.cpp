// Bad requests of every kind against the real server, on SQLite and on
// PostgreSQL: each gets a clear 4xx reply (or a closed connection), the
// server stays up, and the stored save is unchanged afterwards.

#include "RawConnection.h"
#include "ServerFixture.h"

#include <chrono>
#include <string>
#include <vector>

namespace {

// Seeds one account, VICTIM, in the store under test, then sends hostile or malformed traffic at
// the server and reads the account back. Two helpers build form bodies from text that is already
// percent-encoded, so a table row can carry a broken escape or invalid bytes as they stand. The
// three tests go from well-formed HTTP with bad contents, through SQL text used as an Id, to bytes
// that are not proper HTTP. Each ends with the same check of the victim, which relies on the save
// made during set-up.
class BadInputTest : public ServerFixture {
protected:
    void SetUp() override {
        ServerFixture::SetUp();
        // A fatal failure or a skip in the base set-up only returns from that function, so it has
        // to be tested here, or the save below would run without a working fixture.
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        ASSERT_EQ(calls().save("VICTIM", kVictimKey, kVictimSave, "777").body, "saved");
    }

    // Both checks are non-fatal, so a changed save does not hide a server that has stopped
    // answering.
    void expectVictimUntouched() {
        VaultCalls vault = calls();
        EXPECT_EQ(vault.fetch("VICTIM", kVictimKey).body, kVictimSave);
        EXPECT_EQ(vault.http().get("/health").body, "ok");
    }

    // The free function save() cannot reach this member and builds its key from "victim" again;
    // the two must stay equal, or its requests would no longer carry the victim's key.
    const std::string kVictimKey = VaultCalls::key("victim");
    const std::string kVictimSave = VaultCalls::snapshot(12, 345, "Victim", 3);
};

// A form body from raw (already encoded) name=value pairs.
std::string raw(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string out;
    for (const auto& [n, v] : pairs) {
        // Nothing is escaped here: Id=VICTIM followed by Coins=5 gives "Id=VICTIM&Coins=5", and a
        // value such as VIC%ZZTIM reaches the server unchanged.
        out += (out.empty() ? "" : "&") + n + "=" + v;
    }
    return out;
}

// The save of the victim's Id with one field replaced or (with an empty
// name) dropped.
std::string save(const std::string& field, const std::string& value, bool drop = false) {
    // SaveFile decodes to {"rank":999}, which differs from the seeded save, so a request accepted
    // by mistake shows up when the victim is fetched.
    std::vector<std::pair<std::string, std::string>> pairs = {
        {"Id", "VICTIM"},     {"SaveFile", "%7B%22rank%22%3A999%7D"}, {"LastSeen", ""}, {"Coins", "5"},
        {"DonateTime", "91"}, {"Key", VaultCalls::key("victim")}};
    std::vector<std::pair<std::string, std::string>> out;
    for (auto& p : pairs) {
        // A field name that matches no pair leaves the form complete; save("", "") is used where
        // the fault lies in the path, the method or the content type.
        if (p.first == field) {
            // Only the flag drops a field. An empty value without it still sends "Id=", which is
            // how the table tells "empty Id" from "missing field Id".
            if (drop) {
                continue;
            }
            p.second = value;
        }
        out.push_back(p);
    }
    return raw(out);
}

struct BadRequest {
    const char* what;
    std::string method;
    std::string path;
    std::string body;
    // Empty means the test sets no Content-Type header.
    std::string contentType;
    int status;
    std::string replyHas;  // a part of the reply text
};

const std::string kForm = "application/x-www-form-urlencoded";
const std::string kSave = "/vault/getdata3.php";

TEST_P(BadInputTest, RequestsAreRefusedAndTheSaveIsUnchanged) {
    // The expected text pins down which check refused the request, as many rows share status 400.
    // The key holding SQL decodes to ' OR '1'='1' -- x, which is long enough to pass the length
    // check and so must fail as a mismatch with 403. Among the UTF-8 rows, %ED%A0%80 encodes a
    // surrogate and %C0%AF is an overlong slash.
    const std::vector<BadRequest> cases = {
        {"unknown path", "POST", "/vault/getdata5.php", save("", ""), kForm, 404, "not found"},
        {"path in other case", "POST", "/VAULT/getdata3.php", save("", ""), kForm, 404, "not found"},
        {"dot segments", "POST", "/vault/../vault/getdata3.php", save("", ""), kForm, 404, "not found"},
        {"GET on the save", "GET", kSave, "", "", 405, "method not allowed"},
        {"PUT on the save", "PUT", kSave, save("", ""), kForm, 405, "method not allowed"},
        {"POST on the time", "POST", "/vault/time.php", "", kForm, 405, "method not allowed"},
        {"DELETE on the health", "DELETE", "/health", "", "", 405, "method not allowed"},
        {"no Id", "POST", kSave, save("Id", "", true), kForm, 400, "missing field Id"},
        {"no SaveFile", "POST", kSave, save("SaveFile", "", true), kForm, 400, "missing field SaveFile"},
        {"no LastSeen", "POST", kSave, save("LastSeen", "", true), kForm, 400, "missing field LastSeen"},
        {"no Coins", "POST", kSave, save("Coins", "", true), kForm, 400, "missing field Coins"},
        {"no DonateTime", "POST", kSave, save("DonateTime", "", true), kForm, 400,
         "missing field DonateTime"},
        {"no Key", "POST", kSave, save("Key", "", true), kForm, 400, "missing field Key"},
        {"empty Id", "POST", kSave, save("Id", ""), kForm, 400, "empty Id"},
        {"empty Key", "POST", kSave, save("Key", ""), kForm, 400, "empty Key"},
        {"short Key", "POST", kSave, save("Key", "short"), kForm, 400, "shorter than"},
        {"DonateTime 92", "POST", kSave, save("DonateTime", "92"), kForm, 400, "DonateTime"},
        {"empty DonateTime", "POST", kSave, save("DonateTime", ""), kForm, 400, "DonateTime"},
        {"bad escape", "POST", kSave, save("Id", "VIC%ZZTIM"), kForm, 400, "malformed form"},
        {"cut escape", "POST", kSave, save("Coins", "5%4"), kForm, 400, "malformed form"},
        {"Id twice", "POST", kSave, save("", "") + "&Id=OTHER", kForm, 400, "given twice"},
        {"Id not UTF-8", "POST", kSave, save("Id", "VICTIM%FF"), kForm, 400, "Id is not UTF-8"},
        {"Key not UTF-8", "POST", kSave, save("Key", kVictimKey + "%C3%28"), kForm, 400, "Key is not UTF-8"},
        {"SaveFile not UTF-8", "POST", kSave, save("SaveFile", "%80abc"), kForm, 400,
         "SaveFile is not UTF-8"},
        {"LastSeen a surrogate", "POST", kSave, save("LastSeen", "%ED%A0%80"), kForm, 400,
         "LastSeen is not UTF-8"},
        {"Coins overlong", "POST", kSave, save("Coins", "%C0%AF"), kForm, 400, "Coins is not UTF-8"},
        {"DonateTime not UTF-8", "POST", kSave, save("DonateTime", "9%FE"), kForm, 400,
         "DonateTime is not UTF-8"},
        {"NUL in SaveFile", "POST", kSave, save("SaveFile", "a%00b"), kForm, 400, "SaveFile is not UTF-8"},
        {"control character in Id", "POST", kSave, save("Id", "VIC%0ATIM"), kForm, 400, "control characters"},
        {"Id too long", "POST", kSave, save("Id", std::string(200, 'V')), kForm, 400, "longer than"},
        {"LastSeen too long", "POST", kSave, save("LastSeen", std::string(100, '1')), kForm, 400,
         "longer than"},
        {"text body", "POST", kSave, save("", ""), "text/plain", 415, "expected a form"},
        {"JSON body", "POST", kSave, "{\"Id\":\"VICTIM\"}", "application/json", 415, "expected a form"},
        {"SQL in the Key", "POST", kSave, save("Key", "%27%20OR%20%271%27%3D%271%27%20--%20x"), kForm, 403,
         "key mismatch"},
        {"register without Id", "POST", "/vault/regcase2.php", raw({{"SaveFile", ""}, {"Key", kVictimKey}}),
         kForm, 400, "missing field Id"},
        {"empty achievement", "POST", "/vault/achievement.php",
         raw({{"Id", "VICTIM"}, {"Key", kVictimKey}, {"Achievement", ""}}), kForm, 400, "empty Achievement"},
        {"achievement with another key", "POST", "/vault/achievement.php",
         raw({{"Id", "VICTIM"}, {"Key", VaultCalls::key("other")}, {"Achievement", "X"}}), kForm, 403,
         "key mismatch"},
        {"leaderboard with another key", "POST", "/vault/leaderboard.php",
         raw({{"Id", "VICTIM"}, {"Key", VaultCalls::key("other")}}), kForm, 403, "key mismatch"},
        {"promotion without slot", "POST", "/vault/getdata4.php", raw({{"Idpromo", "1"}}), kForm, 400,
         "missing field Promo"},
        {"delete with another key", "POST", kSave,
         raw({{"Id", "VICTIM"},
              {"SaveFile", "Delete"},
              {"LastSeen", "Delete"},
              {"Coins", "Delete"},
              {"DonateTime", "90"},
              {"Key", VaultCalls::key("other")}}),
         kForm, 403, "key mismatch"},
    };
    HttpProbe http(port());
    for (const BadRequest& c : cases) {
        SCOPED_TRACE(c.what);
        std::map<std::string, std::string> headers;
        if (!c.contentType.empty()) {
            headers["Content-Type"] = c.contentType;
        }
        HttpAnswer r = http.request(c.method, c.path, c.body, headers);
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.body.find(c.replyHas), std::string::npos) << "reply: " << r.body;
        // HTTP requires a 405 reply to list the permitted methods in Allow; the header is looked
        // up by its lower-case name.
        if (c.status == 405) {
            EXPECT_FALSE(r.headers["allow"].empty());
        }
    }
    expectVictimUntouched();
}

// The victim's real key goes with each altered Id, so if quoting or a wildcard did reach the
// victim's row, the key would fit and the save would come back instead of an empty body.
TEST_P(BadInputTest, SqlInTheIdNamesAnotherAccountOnly) {
    VaultCalls vault = calls();
    // Bound parameters: these are just Ids nobody registered.
    for (const std::string id :
         {"VICTIM' OR '1'='1", "VICT%", "VICTIM\" --", "' UNION SELECT snapshot FROM accounts --"}) {
        SCOPED_TRACE(id);
        const HttpAnswer r = vault.fetch(id, kVictimKey);
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.body, "");
    }
    // The write path gets the same treatment: the Id must be stored and found again as plain text.
    const std::string odd = "x'); DROP TABLE accounts; --";
    ASSERT_EQ(vault.save(odd, VaultCalls::key("odd"), "odd save").body, "saved");
    EXPECT_EQ(vault.fetch(odd, VaultCalls::key("odd")).body, "odd save");
    // Were the tail taken as an SQL comment, this would name VICTIM itself rather than a new
    // account.
    EXPECT_EQ(vault.registerKey("VICTIM' --", kVictimKey).body, "registered");
    expectVictimUntouched();
}

TEST_P(BadInputTest, BrokenHttpGetsItsReplyAndTheConnectionCloses) {
    struct RawCase {
        const char* what;
        std::string bytes;
        std::string replyStarts;
    };
    // These requests are written byte by byte to control exactly what is sent. The last declares
    // 9437184 bytes (9 MiB) but sends only "Id=", so the 413 has to come from the declared length,
    // without waiting for the body.
    const std::vector<RawCase> cases = {
        {"not HTTP", "HELLO THERE\r\n\r\n", "HTTP/1.1 400"},
        {"header without colon", "POST /vault/getdata3.php HTTP/1.1\r\nHost a\r\n\r\n", "HTTP/1.1 400"},
        {"bad chunk size",
         "POST /vault/getdata3.php HTTP/1.1\r\nHost: a\r\nTransfer-Encoding: chunked\r\n\r\nZZ\r\n",
         "HTTP/1.1 400"},
        {"bad content length", "POST /vault/getdata3.php HTTP/1.1\r\nHost: a\r\nContent-Length: -5\r\n\r\n",
         "HTTP/1.1 400"},
        {"header too large",
         "GET /health HTTP/1.1\r\nHost: a\r\nX-Big: " + std::string(20000, 'a') + "\r\n\r\n", "HTTP/1.1 431"},
        {"body over the limit",
         "POST /vault/getdata3.php HTTP/1.1\r\nHost: a\r\nContent-Length: 9437184\r\n\r\nId=",
         "HTTP/1.1 413"},
    };
    for (const RawCase& c : cases) {
        SCOPED_TRACE(c.what);
        RawConnection conn(port());
        ASSERT_TRUE(conn.connected());
        conn.send(c.bytes);
        const std::string reply = conn.receive(std::chrono::seconds(5));
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(reply.rfind(c.replyStarts, 0), 0u) << reply.substr(0, 80);
        // After broken framing there is no telling where a next request would begin, so the
        // connection must not stay open.
        EXPECT_TRUE(conn.closedWithin(std::chrono::seconds(5)));
    }
    // A body over the limit that is really sent.
    std::string big = "Id=VICTIM&Key=" + kVictimKey + "&DonateTime=91&LastSeen=&Coins=1&SaveFile=";
    // 9 << 20 is 9437184 bytes, on top of the fields before it. The form is otherwise complete and
    // has the right key, so accepting it would overwrite the victim's save.
    big += std::string(9u << 20, 'a');
    const HttpAnswer r = calls().http().request("POST", kSave, big, {{"Content-Type", kForm}});
    EXPECT_EQ(r.status, 413);
    expectVictimUntouched();
}

// Runs each test above once per store, with backendName supplying the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Stores, BadInputTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         backendName);

}  // namespace
