// The names rule's own pieces: which names are one name (the folded key),
// which ones nobody may hold, the nameless tag, and the transfer code's
// letters.

#include "NameFold.h"
#include "PlayerTag.h"
#include "TransferCode.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Names that must count as one name, and names that must not.
TEST(NameFoldTest, LookalikesFoldToOneKey) {
    // Both spellings go through the fold and only the two keys are compared, so a row need not
    // know what the key looks like. The label is traced because many pairs look identical when
    // printed.
    struct Case {
        const char* what;
        std::string a;
        std::string b;
        // The false rows matter as much as the true ones: a fold that threw away too much would
        // still pass every true row.
        bool same;
    };
    // Accents go from Latin, Greek and Cyrillic letters, yet marks cannot simply be stripped
    // everywhere: か followed by U+3099 must equal が, while plain か must not.
    const std::vector<Case> cases = {
        {"letter case", "Bob", "bOB", true},
        {"Cyrillic capitals", "Bob", "ВОВ", true},
        {"Cyrillic small letters", "paypal", "раураl", true},
        {"Cyrillic s, i, e, j", "Sergei Jones", "Ѕеrgеі Јоnеѕ", true},
        {"Cyrillic d, q, w, h", "dqwh", "ԁԛԝһ", true},
        {"Cyrillic with accents", "Ee Ii", "Ёё Її", true},
        {"Greek capitals", "ABE HNY MZ", "ΑΒΕ ΗΝΥ ΜΖ", true},
        {"Greek small letters", "atoki", "ατοκι", true},
        {"Greek with accents", "Avo", "Άνό", true},
        {"full-width letters and digits", "Bob 42!", "Ｂｏｂ ４２！", true},
        {"full-width space", "Bob Lee", "Bob\u3000Lee", true},
        {"zero-width space", "Bob", "B\u200Bob", true},
        {"soft hyphen", "Bob", "Bo\u00ADb", true},
        {"word joiner and BOM", "Bob", "\uFEFFBo\u2060b", true},
        {"direction overrides", "Bob", "\u202EBob\u202C", true},
        {"direction isolates", "Bob", "\u2066Bob\u2069", true},
        {"variation selector", "Bob", "Bo\uFE0Fb", true},
        {"Hangul fillers", "Bob", "B\u3164o\u115Fb", true},
        {"Mongolian selector", "Bob", "Bob\u180E", true},
        {"spaces around and between", "Bob the Great", "  Bob   the\u00A0 Great ", true},
        {"accent as its own mark", "Jose", "Jose\u0301", true},
        {"accented letter", "Jose", "José", true},
        {"letters with strokes", "Ole Lodz", "Øle Łódź", true},
        {"mathematical bold", "Bob", "𝐁𝐨𝐛", true},
        {"circled letters", "bob", "ⓑⓞⓑ", true},
        {"kana with a separate voicing mark", "が パ", "か\u3099 ハ\u309A", true},
        {"Hangul in separate parts", "각", "\u1100\u1161\u11A8", true},
        {"another letter", "Bob", "Rob", false},
        {"digit zero is not the letter O", "B0b", "Bob", false},
        {"digit one is not the letter l", "Bi1l", "Bill", false},
        {"a voiced kana is another kana", "か", "が", false},
        {"Cyrillic that looks like nothing Latin", "Иван", "Nbah", false},
        {"a space inside is kept", "Bo b", "Bob", false},
        {"Chinese", "玩家", "玩客", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.same) {
            EXPECT_EQ(NameFold::key(c.a), NameFold::key(c.b));
        } else {
            EXPECT_NE(NameFold::key(c.a), NameFold::key(c.b));
        }
    }
    // The exact key, traced: the outer spaces and the zero-width space go, the Cyrillic and
    // full-width letters become small Latin ones, and one space stays between words.
    EXPECT_EQ(NameFold::key("  ВОВ\u200B the ＧＲＥＡＴ "), "bob the great");
    EXPECT_EQ(NameFold::key("Agent 007"), "agent 007");
}

// The verdict is given on the raw name, but the reserved form is recognised through its disguises:
// "player" alone, or "player", optional spaces, "#" and exactly four hex digits. Three or five
// digits, a letter past F or a missing "#" leave the name free.
TEST(NameFoldTest, TellsWhichNamesAnAccountMayHold) {
    using V = NameFold::Verdict;
    struct Case {
        std::string name;
        V verdict;
    };
    // 32 is the longest length accepted here. The "ж" row has 33 characters in 34 bytes, so it is
    // over the limit by either count.
    const std::vector<Case> cases = {
        {"Bob", V::Holdable},
        {std::string(32, 'x'), V::Holdable},
        {"Вася Пупкин 大王", V::Holdable},
        {std::string(33, 'x'), V::TooLong},
        {"ж" + std::string(32, 'x'), V::TooLong},
        {"a\tb", V::Control},
        {"a\x7F", V::Control},
        {"a\u0085b", V::Control},
        {"a\u2028b", V::Control},
        {"   ", V::Blank},
        {"\u200B\u2060", V::Blank},
        {"Player", V::Reserved},
        {"player", V::Reserved},
        {"Player #1A2B", V::Reserved},
        {"PLAYER#00ff", V::Reserved},
        {"Player  #1a2b ", V::Reserved},
        {"Рlayer #ABCD", V::Reserved},             // a Cyrillic Р
        {"Ｐｌａｙｅｒ ＃１Ａ２Ｂ", V::Reserved},  // full-width
        {"Play\u200Ber #C0DE", V::Reserved},
        {"Player #1A2", V::Holdable},
        {"Player #1A2B3", V::Holdable},
        {"Player 1A2B", V::Holdable},
        {"Player #GHIJ", V::Holdable},
        {"Players", V::Holdable},
        {"Player One", V::Holdable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NameFold::check(c.name), c.verdict);
    }
    // The tag is read from the folded key, not from the name as typed. The key is in small
    // letters, yet the tag comes back in capitals, the form PlayerTag gives.
    EXPECT_EQ(NameFold::tag(NameFold::key("Player #1a2b")).value_or("none"), "1A2B");
    EXPECT_EQ(NameFold::tag(NameFold::key("player#C0DE")).value_or("none"), "C0DE");
    // A bare "Player" is reserved but carries no tag, so a reserved verdict does not promise one.
    EXPECT_FALSE(NameFold::tag(NameFold::key("Player")));
    EXPECT_FALSE(NameFold::tag(NameFold::key("Bob #1A2B")));
}

// Unlike the key, the shown name keeps its case, script and accents; only invisible characters and
// surplus spaces go.
TEST(NameFoldTest, AHeldNameIsShownWithoutInvisibleCharacters) {
    EXPECT_EQ(NameFold::display("  Bob\u200B  the\u202E Great "), "Bob the Great");
    EXPECT_EQ(NameFold::display("Вася 大"), "Вася 大");
    EXPECT_EQ(NameFold::display("José"), "José");  // what is seen stays as it was written
}

TEST(PlayerTagTest, IsAHashOfTheAccountIdAndNoPartOfIt) {
    // Fixed results pin the hash: another hash, or another way of taking digits from it, would
    // give existing accounts a different tag.
    EXPECT_EQ(PlayerTag::of("ALICE"), "BA6A");
    EXPECT_EQ(PlayerTag::name("8F2C01AA"), "Player #AFB4");
    EXPECT_NE(PlayerTag::of("8F2C01AB"), PlayerTag::of("8F2C01AA"));
    for (const std::string id : {"8F2C01AA", "ALICE", "0123456789ABCDEF"}) {
        const std::string tag = PlayerTag::of(id);
        EXPECT_EQ(tag.size(), 4u);
        EXPECT_EQ(tag.find_first_not_of("0123456789ABCDEF"), std::string::npos) << tag;
        // These ids begin with characters that are valid in a tag or close to it, so a tag cut
        // from the front, such as "8F2C", would be caught here.
        EXPECT_NE(id.substr(0, 4), tag);
    }
}

TEST(TransferCodeTest, CodesAreFreshGroupedAndReadBackAsTyped) {
    std::set<std::string> seen;
    const std::string alphabet = TransferCode::kAlphabet;
    for (int i = 0; i < 500; ++i) {
        const std::string code = TransferCode::generate();
        // Twelve letters in three groups of four, plus the dashes at positions 4 and 9, make 14.
        ASSERT_EQ(code.size(), 14u) << code;
        for (std::size_t at = 0; at < code.size(); ++at) {
            if (at == 4 || at == 9) {
                EXPECT_EQ(code[at], '-') << code;
            } else {
                EXPECT_NE(alphabet.find(code[at]), std::string::npos) << code;
            }
        }
        EXPECT_TRUE(seen.insert(code).second) << "a code came twice: " << code;
        // Whatever is generated must also be accepted when typed back, or a player could hold a
        // code that never works.
        ASSERT_TRUE(TransferCode::normalise(code)) << code;
    }
    struct Typed {
        std::string text;
        std::string reads;  // "" when it cannot be a code
    };
    // Spaces and dashes are dropped wherever they stand and small letters raised; then exactly
    // twelve letters of the alphabet must remain, so 11 or 13 are refused. An underscore is no
    // separator.
    const std::vector<Typed> cases = {
        {"K7QF-3MZD-9TXA", "K7QF3MZD9TXA"},
        {"k7qf 3mzd 9txa", "K7QF3MZD9TXA"},
        {" -K7QF3MZD9TXA- ", "K7QF3MZD9TXA"},
        {"K7QF-3MZD-9TX", ""},
        {"K7QF-3MZD-9TXAB", ""},
        {"K7QF-3MZD-9TX0", ""},  // 0, 1, I, L and O are not in the alphabet
        {"K7QF-3MZD-9TXI", ""},
        {"K7QF_3MZD_9TXA", ""},
        {"K7QF-3MZD-9TX\xC3\x84", ""},
        {"", ""},
    };
    for (const Typed& t : cases) {
        SCOPED_TRACE(t.text);
        // A refusal comes back as an empty optional, which is turned into "" to match the table.
        EXPECT_EQ(TransferCode::normalise(t.text).value_or(""), t.reads);
    }
    // The hash is given the normalised form, without dashes; a change in the last letter alone
    // must change it.
    EXPECT_NE(TransferCode::hash("K7QF3MZD9TXA"), TransferCode::hash("K7QF3MZD9TXB"));
}

}  // namespace
