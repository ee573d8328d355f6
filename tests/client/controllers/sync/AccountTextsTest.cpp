/*
 * Holds the account's texts to their rules in each language the game offers. The first test walks
 * the messages and the account's label rows: none may be blank, a translation must differ from the
 * English, and a message must carry just the places its caller fills. The second ties messages to
 * labels, so that a text telling the player what to press quotes the label in the same language.
 * Both read the texts through LanguageChoice, and label() finds a control's row for the second.
 */
#include "../../QStringPrinter.h"
#include "model/InterfaceTexts.h"

#include <gtest/gtest.h>

namespace {

using localisation::Language;
using localisation::LanguageChoice;
using localisation::Messages;

// The account's messages, with the number of "%n" each fills in.
struct Message {
    const char* name;
    // A function and not the table itself, so the texts are fetched when a test runs and not while
    // kMessages is being initialised.
    const Messages& (*table)();
    int args;
};

const Message kMessages[] = {
    {"signInUnreachable", &InterfaceTexts::signInUnreachable, 0},
    {"keyMismatch", &InterfaceTexts::keyMismatch, 1},
    {"accountLost", &InterfaceTexts::accountLost, 0},
    {"codeValidUntil", &InterfaceTexts::codeValidUntil, 1},
    {"tooManyCodes", &InterfaceTexts::tooManyCodes, 0},
    {"notOnServerYet", &InterfaceTexts::notOnServerYet, 0},
    {"codeMalformed", &InterfaceTexts::codeMalformed, 0},
    {"codeUnknown", &InterfaceTexts::codeUnknown, 0},
    {"codeExpired", &InterfaceTexts::codeExpired, 0},
    {"tooManyAttempts", &InterfaceTexts::tooManyAttempts, 0},
    {"accountMovedHere", &InterfaceTexts::accountMovedHere, 0},
    {"transferNoConnection", &InterfaceTexts::transferNoConnection, 0},
};

QString label(const QString& widget, Language l) {
    for (const QList<InterfaceTexts::Row>* rows : {&InterfaceTexts::rows(), &InterfaceTexts::accountRows()}) {
        for (const InterfaceTexts::Row& row : *rows) {
            if (row.widget == widget)
                return LanguageChoice::text(row.texts, l);
        }
    }
    // The failure has to be recorded here: the empty string returned next is contained in any
    // text, so a missing row would otherwise pass the contains checks.
    ADD_FAILURE() << "no row " << widget.toStdString();
    return QString();
}

TEST(AccountTexts, EveryMessageIsTranslatedAndFillsItsPlaces) {
    for (const Message& m : kMessages) {
        for (Language l : LanguageChoice::all()) {
            SCOPED_TRACE(std::string(m.name) + " in " + LanguageChoice::storedName(l).toStdString());
            const QString t = LanguageChoice::text(m.table(), l);
            EXPECT_FALSE(t.trimmed().isEmpty());
            if (l != Language::English) {
                EXPECT_NE(t, LanguageChoice::text(m.table(), Language::English));
            }
            // arg() replaces the "%1" and leaves the percent sign before it, so n = 1 looks for
            // "%1" and n = 2 for "%2". With args = 1 the first must be there and the second must
            // not.
            for (int n = 1; n <= 2; ++n)
                EXPECT_EQ(t.contains(QStringLiteral("%%1").arg(n)), n <= m.args) << t.toStdString();
        }
    }
    for (const InterfaceTexts::Row& row : InterfaceTexts::accountRows()) {
        for (Language l : LanguageChoice::all()) {
            SCOPED_TRACE(row.widget.toStdString() + " in " + LanguageChoice::storedName(l).toStdString());
            EXPECT_FALSE(LanguageChoice::text(row.texts, l).trimmed().isEmpty());
            if (l != Language::English) {
                EXPECT_NE(LanguageChoice::text(row.texts, l),
                          LanguageChoice::text(row.texts, Language::English));
            }
        }
    }
}

// A message that tells the player which control to press names it as the
// control's label reads in the same language.
TEST(AccountTexts, MessagesNameTheControlsAsTheirLabelsRead) {
    struct Reference {
        const Messages& (*table)();
        const char* widget;
    };
    // A message that names two controls has a row for each, as keyMismatch has for movetxt and
    // codeopentxt.
    const Reference refs[] = {
        {&InterfaceTexts::signInUnreachable, "butgo1"}, {&InterfaceTexts::keyMismatch, "movetxt"},
        {&InterfaceTexts::keyMismatch, "codeopentxt"},  {&InterfaceTexts::accountLost, "movetxt"},
        {&InterfaceTexts::accountLost, "codeopentxt"},
    };
    for (const Reference& r : refs) {
        for (Language l : LanguageChoice::all()) {
            const QString name = label(QString::fromLatin1(r.widget), l);
            EXPECT_TRUE(LanguageChoice::text(r.table(), l).contains(name))
                << r.widget << " in " << LanguageChoice::storedName(l).toStdString() << ": "
                << name.toStdString();
        }
    }
    // The hint is itself a label row and no message, so both sides come from label().
    for (Language l : LanguageChoice::all()) {
        EXPECT_TRUE(label("movehint", l).contains(label("codeopentxt", l)))
            << LanguageChoice::storedName(l).toStdString();
    }
}

}  // namespace
