#include "CaseTestSupport.h"

#include "controllers/progression/PlayerHistory.h"
#include "engine/Physics2D.h"
#include "engine/Scene.h"

#include <QColor>
#include <QQmlContext>
#include <QQmlExpression>
#include <QSet>
#include <cmath>

namespace ui = platform::ui;

namespace {

class StripSlotPoolTest : public CaseFixture {
protected:
    // The colour of a quality as the game's theme gives it, read in the context of a scene's item.
    static QColor themeColour(QQuickItem* in, const QString& tag) {
        QQmlExpression e(qmlContext(in), in, QStringLiteral("Theme.quality[\"%1\"]").arg(tag));
        return e.evaluate().value<QColor>();
    }
    static QColor colourOf(const QObject* o) { return o ? o->property("color").value<QColor>() : QColor(); }
};

// A strip every slot of which is alike, one opening after the other, each slot showing something
// else than it did in the opening before (its quality, picture, sign, or the light of a drop): every
// slot shows what this opening gave it, in its quality's colours, and the slots are those of the
// first opening, made once.
TEST_F(StripSlotPoolTest, ASlotShowsWhatItsOpeningGaveItWhateverItShowedBefore) {
    const struct {
        int caseNumber, roll, pick;
        const char* tag;
        bool stattrack, rest;
    } openings[] = {
        {6, 0, 0, "blue", false, false},     {6, 1, 1, "blue", true, false},
        {6, 600, 0, "purple", false, false}, {6, 601, 2, "pink", true, true},
        {15, 0, 0, "aqua", false, false},    {6, 0, 0, "blue", false, false},
        {2, 250, 0, "simple", false, false}, {6, 996, 0, "red", false, true},
        {6, 1, 1, "blue", true, false},
    };
    QSet<QQuickItem*> firstSlots;
    for (const auto& o : openings) {
        SCOPED_TRACE(QStringLiteral("case %1 roll %2 pick %3")
                         .arg(o.caseNumber)
                         .arg(o.roll)
                         .arg(o.pick)
                         .toStdString());
        Forced f;
        f.roll = o.roll;
        f.pick = o.pick;
        if (o.rest) {
            openAndRest(o.caseNumber, f);
        } else {
            openFree(o.caseNumber, f);
        }
        const StripPattern::Slot drawn = CaseScript::cs->cases.find(o.caseNumber)->pattern.slot(o.roll);
        const QString picture = poolPicture(o.caseNumber, drawn.pool, drawn.drawsPicture ? o.pick : 0);
        ASSERT_FALSE(picture.isEmpty());
        const QUrl url = CaseCatalogue::resolve(picture).url;
        const QList<QQuickItem*> strip = stripSlots();
        ASSERT_EQ(strip.size(), CaseScript::kSlots);
        const QColor quality = themeColour(strip.first(), QString::fromLatin1(o.tag));
        ASSERT_TRUE(quality.isValid());
        QQuickItem* won = o.rest ? CaseScript::cs->hit2.object.data() : nullptr;
        if (o.rest) {
            ASSERT_TRUE(strip.contains(won));
        }
        int wrong = 0;
        for (int i = 0; i < strip.size(); ++i) {
            QQuickItem* s = strip[i];
            const bool isWon = s == won;
            auto* image = s->property("picture").value<QQuickItem*>();
            const bool right = ui::tag(s) == QLatin1String(o.tag) && ui::picture(s).name == picture &&
                               ui::picture(s).url == url && image &&
                               image->property("source").toUrl() == url && hasOverlay(s) == o.stattrack &&
                               s->property("won").toBool() == isWon &&
                               colourOf(s) == quality.darker(isWon ? 180 : 340) &&
                               colourOf(s->property("border").value<QObject*>()) == quality.darker(140) &&
                               colourOf(s->property("stripe").value<QObject*>()) == quality;
            if (!right && wrong++ < 3) {
                ADD_FAILURE() << "slot " << i << ": " << ui::tag(s).toStdString() << " "
                              << ui::picture(s).name.toStdString() << " " << colourOf(s).name().toStdString()
                              << (isWon ? " won" : "");
            }
        }
        EXPECT_EQ(wrong, 0);
        if (firstSlots.isEmpty()) {
            firstSlots = QSet<QQuickItem*>(strip.cbegin(), strip.cend());
        } else {
            EXPECT_EQ(QSet<QQuickItem*>(strip.cbegin(), strip.cend()), firstSlots)
                << "the slots of the first opening";
        }

        CaseScript::cs->CLoseAll();
        frame();
        // Off the strip, a slot is out of the marker's reach and of the scene's names.
        EXPECT_TRUE(stripSlots().isEmpty());
        EXPECT_EQ(CaseScript::cs->slotPool.pooled(), CaseScript::kSlots);
        const QPointF middle(platform::Scene::kDesignWidth / 2, platform::Scene::kDesignHeight / 2);
        EXPECT_FALSE(firstSlots.contains(platform::Physics2D::raycast(middle, QPointF(0, -1)).object.data()));
        EXPECT_EQ(platform::Scene::current().lookUp(ui::name(strip.first())), nullptr);
    }
}

// A slot's picture is decoded at the size it is drawn on the screen: its box on the canvas, times the
// canvas's scale in the window (never below the design size); every slot asks the same size, so one
// decoded picture serves them all.
TEST_F(StripSlotPoolTest, PicturesAreDecodedAtTheSizeTheyAreDrawn) {
    QQuickItem* canvas = platform::Scene::current().canvas();
    ASSERT_TRUE(canvas);
    const qreal original = canvas->scale();
    for (const qreal scale : {1.0, 2.0, 1.5, 1.0, 0.7}) {
        SCOPED_TRACE(scale);
        // As a window of that size scales the canvas.
        canvas->setScale(scale);
        Forced f;
        openFree(6, f);
        QSet<QSize> asked;
        for (QQuickItem* s : stripSlots()) {
            auto* image = s->property("picture").value<QQuickItem*>();
            ASSERT_TRUE(image);
            const qreal drawnScale = std::max<qreal>(1, scale);
            const QSize drawn(int(std::ceil(image->width() * drawnScale)),
                              int(std::ceil(image->height() * drawnScale)));
            const QSize decoded = image->property("sourceSize").toSize();
            if (decoded != drawn) {
                ADD_FAILURE() << "decoded at " << decoded.width() << " x " << decoded.height()
                              << ", drawn at " << drawn.width() << " x " << drawn.height();
                break;
            }
            asked.insert(decoded);
        }
        EXPECT_EQ(asked.size(), 1);
        CaseScript::cs->CLoseAll();
        frame();
    }
    canvas->setScale(original);
}

// The history's cards and the statistics are made when their panel is shown: openings made while it
// was hidden are all there, newest first, and so are those made after it was closed again.
TEST_F(StripSlotPoolTest, TheHistoryPanelsShowTheOpeningsMadeWhileTheyWereHidden) {
    QQuickItem* list = widget("histlist");
    ASSERT_TRUE(list);
    const int before = int(PlayerHistory::playerHistory->rows().size());
    const struct {
        int openings;
        int roll;
    } rounds[] = {{2, 50}, {1, 700}};
    int made = before;
    for (const auto& r : rounds) {
        SCOPED_TRACE(r.roll);
        QUrl last;
        for (int i = 0; i < r.openings; ++i) {
            Forced f;
            f.roll = r.roll;
            openAndRest(7, f);
            last = ui::picture(CaseScript::cs->hit2.object.data()).url;
            click("sellbttn");
            frame();
        }
        ASSERT_FALSE(last.isEmpty());
        made += r.openings;
        PlayerHistory::playerHistory->OpenHistory();
        frames(2);
        ASSERT_TRUE(shown("histpan"));
        EXPECT_EQ(list->property("count").toInt(), made);
        QQuickItem* newest = nullptr;
        QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, newest), Q_ARG(int, 0));
        ASSERT_TRUE(newest);
        const QVariantMap shownRow = newest->property("modelData").toMap();
        EXPECT_EQ(shownRow, PlayerHistory::playerHistory->rows().value(0).toMap());
        EXPECT_EQ(shownRow.value("picture").toUrl(), last) << "the last opening's drop";
        PlayerHistory::playerHistory->OpenStats();
        frames(2);
        ASSERT_TRUE(shown("statspan"));
        EXPECT_EQ(widget("statopened")->property("value").toInt(), made);
        EXPECT_EQ(widget("statpercase")->property("count").toInt(), 1) << "one case opened";
        PlayerHistory::playerHistory->Close();
        frame();
    }
}

}  // namespace
