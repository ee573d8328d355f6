#include "engine/FontSet.h"
#include "engine/Widgets.h"
#include "TestScene.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QGlyphRun>
#include <QRawFont>
#include <QTextLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

using platform::FontSet;

// The type of the game's texts.
const QString kType = QStringLiteral("Noto Sans CJK SC");

// The font files of each glyph run of `text` laid out in `family` at `pixelSize`, bold or not, in
// the order of the runs, with the glyphs the runs hold that no font drew (glyph 0).
struct Laid {
    QStringList fonts;
    int missing = 0;
};
Laid layOut(const QString& text, const QString& family, int pixelSize, bool bold) {
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    Laid laid;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        const QRawFont raw = run.rawFont();
        laid.fonts << raw.familyName() + QLatin1Char('/') + raw.styleName();
        for (quint32 glyph : run.glyphIndexes())
            laid.missing += glyph == 0;
    }
    return laid;
}

// Texts of every script the game's nine languages and its layout use, and the close cross, which
// its type lacks and the layout draws with a font it falls back on.
struct Sample {
    const char* what;
    const char* text;
    int pixelSize;
    bool bold;
};
const Sample kSamples[] = {
    {"Latin", "Open the case: 1,250 coins", 26, false},
    {"Latin accents", "Ouvrir la caisse • Öffnen • ¿Abrir? • Ação", 22, true},
    {"Cyrillic", "Открыть кейс за 1250 монет", 36, false},
    {"Chinese", "打开箱子，获得物品", 30, true},
    {"Japanese", "ケースを開ける　ナイフ交換", 19, false},
    {"Korean", "케이스 열기 — 칼 상점", 44, true},
    {"close cross", "✕", 34, false},
};

// Characters of scripts no language of the game writes; the system may have fonts for them that
// the narrowed set leaves out.
const char* const kForeign[] = {"ሰላም ዓለም", "ᏣᎳᎩ ᎦᏬᏂᎯᏍᏗ", "ⵜⴰⵎⴰⵣⵉⵖⵜ", "ᠮᠣᠩᠭᠣᠯ", "ߒߞߏ", "ꦧꦱꦗꦮ", "ᨅᨔ ᨕᨘᨁᨗ"};

// Every test leaves the process as it found it: every font of the system.
class FontSetTest : public ::testing::Test {
protected:
    void TearDown() override { FontSet::widen(); }
};

TEST_F(FontSetTest, NarrowedTheLayoutSeesTheTypeAndItsFallbacksOnlyAndDrawsAsBefore) {
    ASSERT_FALSE(FontSet::narrowed());
    const QStringList every = QFontDatabase::families();
    ASSERT_TRUE(every.contains(kType)) << "the type's fonts are not installed";
    std::vector<Laid> before;
    for (const Sample& s : kSamples)
        before.push_back(layOut(QString::fromUtf8(s.text), kType, s.pixelSize, s.bold));

    ASSERT_TRUE(FontSet::narrow(kType));
    EXPECT_TRUE(FontSet::narrowed());
    const QStringList narrowed = QFontDatabase::families();
    EXPECT_TRUE(narrowed.contains(kType));
    EXPECT_LT(narrowed.size() * 4, every.size()) << narrowed.join(u", ").toStdString();
    for (const QString& family : narrowed)
        EXPECT_TRUE(every.contains(family)) << family.toStdString();

    for (size_t i = 0; i < std::size(kSamples); ++i) {
        const Sample& s = kSamples[i];
        SCOPED_TRACE(s.what);
        const Laid after = layOut(QString::fromUtf8(s.text), kType, s.pixelSize, s.bold);
        EXPECT_EQ(after.fonts.join(u", ").toStdString(), before[i].fonts.join(u", ").toStdString());
        EXPECT_EQ(after.missing, 0);
        EXPECT_EQ(before[i].missing, 0);
        EXPECT_TRUE(FontSet::covers(QString::fromUtf8(s.text)));
    }
    EXPECT_TRUE(FontSet::narrowed()) << "a text the narrowed fonts draw widened the set";

    FontSet::widen();
    EXPECT_FALSE(FontSet::narrowed());
    EXPECT_EQ(QFontDatabase::families(), every);
}

TEST_F(FontSetTest, ATextTheNarrowedFontsCannotDrawWidensTheSetBeforeItIsLaidOut) {
    // A script the system draws that the narrowed set does not.
    QStringList drawn;
    for (const char* text : kForeign) {
        if (layOut(QString::fromUtf8(text), kType, 26, false).missing == 0)
            drawn << QString::fromUtf8(text);
    }
    const QStringList every = QFontDatabase::families();
    ASSERT_TRUE(FontSet::narrow(kType));
    QString foreign;
    for (const QString& text : drawn) {
        if (!FontSet::covers(text)) {
            foreign = text;
            break;
        }
    }
    ASSERT_FALSE(foreign.isEmpty()) << "no foreign script the system draws is left out: "
                                    << drawn.join(u' ').toStdString();
    EXPECT_TRUE(FontSet::covers(QStringLiteral("plain ASCII 0-9 !?")));
    EXPECT_TRUE(FontSet::covers(QString()));

    // Through the widget verb a controller writes texts with.
    TestScene scene("import QtQuick\nItem { Text { objectName: \"line\"; font.family: \"" + kType.toUtf8() +
                    "\" } }");
    ASSERT_TRUE(scene.ok());
    QQuickItem* line = scene.find(QStringLiteral("line"));
    platform::ui::setText(line, QStringLiteral("hello ") + foreign);
    EXPECT_FALSE(FontSet::narrowed());
    EXPECT_EQ(QFontDatabase::families(), every);
    EXPECT_EQ(platform::ui::text(line), QStringLiteral("hello ") + foreign);
    EXPECT_EQ(layOut(foreign, kType, 26, false).missing, 0);
    EXPECT_TRUE(FontSet::covers(foreign));
}

// A text the system's fonts draw that the narrowed ones do not; empty when there is none. Leaves
// every font of the system.
QString foreignDrawn() {
    QStringList drawn;
    for (const char* text : kForeign) {
        if (layOut(QString::fromUtf8(text), kType, 26, false).missing == 0)
            drawn << QString::fromUtf8(text);
    }
    QString foreign;
    if (FontSet::narrow(kType)) {
        for (const QString& t : drawn) {
            if (foreign.isEmpty() && !FontSet::covers(t))
                foreign = t;
        }
    }
    FontSet::widen();
    return foreign;
}

// Text a player puts into a field the game's fonts cannot draw widens the set, however it comes in:
// typed on a keyboard, composed by an input method, or pasted; what the fonts draw does not.
TEST_F(FontSetTest, TextPutIntoAFieldWidensTheSetWhateverWayItComes) {
    const QString foreign = foreignDrawn();
    ASSERT_FALSE(foreign.isEmpty()) << "no foreign script the system draws is left out";
    FontSet::watchTyping();
    TestScene scene("import QtQuick\nItem { TextInput { objectName: \"field\" } }");
    ASSERT_TRUE(scene.ok());
    QObject* field = scene.find(QStringLiteral("field"));
    const struct {
        const char* way;
        std::function<void(const QString&)> put;
    } kWays[] = {
        {"typed",
         [field](const QString& t) {
             QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, t);
             QCoreApplication::sendEvent(field, &key);
         }},
        {"composed",
         [field](const QString& t) {
             QInputMethodEvent composed;
             composed.setCommitString(t);
             QCoreApplication::sendEvent(field, &composed);
         }},
        {"pasted",
         [field](const QString& t) {
             QGuiApplication::clipboard()->setText(t);
             QKeyEvent paste(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
             QCoreApplication::sendEvent(field, &paste);
         }},
    };
    for (const auto& w : kWays) {
        SCOPED_TRACE(w.way);
        ASSERT_TRUE(FontSet::narrow(kType));
        w.put(QStringLiteral("plain 123"));
        EXPECT_TRUE(FontSet::narrowed()) << "text the narrowed fonts draw widened the set";
        w.put(foreign);
        EXPECT_FALSE(FontSet::narrowed());
        FontSet::widen();
    }
}

TEST_F(FontSetTest, NarrowedSoonIsNarrowedOnceSettled) {
    const QStringList every = QFontDatabase::families();
    FontSet::narrowSoon(kType);
    FontSet::settle();
    EXPECT_TRUE(FontSet::narrowed());
    const QStringList narrowed = QFontDatabase::families();
    EXPECT_TRUE(narrowed.contains(kType));
    EXPECT_LT(narrowed.size() * 4, every.size());
    EXPECT_EQ(layOut(QStringLiteral("✕"), kType, 34, false).missing, 0);
}

TEST_F(FontSetTest, AFamilyTheSystemLacksLeavesEveryFont) {
    const QStringList every = QFontDatabase::families();
    EXPECT_FALSE(FontSet::narrow(QStringLiteral("No Such Type Of Ours")));
    EXPECT_FALSE(FontSet::narrow(QString()));
    EXPECT_FALSE(FontSet::narrowed());
    EXPECT_EQ(QFontDatabase::families(), every);
}

}  // namespace
