/*
 * Checks the widget helpers, template copies and 2D ray casts against a real QML scene. The
 * fixture registers the collider type once, then gives each test a freshly loaded scene and a
 * reset engine, so moves and hides in one test do not reach the next. Tests find items by
 * objectName, change them through the ui functions and read them back the same way. Frame time
 * passes only where a test steps the engine itself.
 */
#include "TestScene.h"
#include "engine/Engine.h"
#include "engine/Physics2D.h"
#include "engine/Template.h"
#include "engine/Widgets.h"

#include <QQmlEngine>
#include <gtest/gtest.h>

namespace ui = platform::ui;
using platform::Engine;

namespace {

// Two items are named label, and the panel's own one comes before the one in inner, which the
// lookup test depends on. The strip covers y 300..400 with slots at x 0..100, 100..200 and
// 300..400, so 200..300 is a gap; the ray table is worked out from these figures.
const QByteArray kScene = R"(
import QtQuick
import Casesim.Engine
Item {
    objectName: "Canvas"; width: 1560; height: 720
    Item {
        objectName: "panel"; visible: false
        Text { objectName: "label"; text: "hello" }
        Item { objectName: "inner"; Text { objectName: "label"; text: "scoped" } }
    }
    Item { objectName: "boxA" }
    Item { objectName: "boxB" }
    Image { objectName: "picture"; property string pictureName }
    Item { objectName: "bar"; property real fill: 0 }
    Item {
        objectName: "strip"; y: 300
        Rectangle { objectName: "slot0"; x: 0; width: 100; height: 100; Collider2D {} }
        Rectangle { objectName: "slot1"; x: 100; width: 100; height: 100; Collider2D {} }
        Rectangle { objectName: "slot2"; x: 300; width: 100; height: 100; Collider2D {} }
        Rectangle { objectName: "ghost"; x: 400; width: 100; height: 100; visible: false; Collider2D {} }
    }
}
)";

class WidgetsTest : public ::testing::Test {
protected:
    // The scene text imports Casesim.Engine, so the type must be registered before SetUp loads it.
    // The static flag keeps that to once per process, even when the suite is run repeatedly.
    static void SetUpTestSuite() {
        static bool registered = false;
        if (!registered) qmlRegisterType<platform::Collider2D>("Casesim.Engine", 1, 0, "Collider2D");
        registered = true;
    }
    void SetUp() override {
        Engine::instance().reset();
        scene = std::make_unique<TestScene>(kScene);
        // A fatal failure in SetUp makes gtest skip the test body, so a QML error shows up here
        // and not as a null item later.
        ASSERT_TRUE(scene->ok());
    }
    void TearDown() override {
        Engine::instance().reset();
        scene.reset();
    }
    std::unique_ptr<TestScene> scene;
};

// QQuickItem's own visible property reads false under a hidden parent, so it cannot tell the two
// questions apart. The last three lines set the flag while the panel is hidden, where it must
// still stick.
TEST_F(WidgetsTest, OwnShownFlagIsNotFoldedWithParents) {
    QQuickItem* label = scene->find("panel/label");
    ASSERT_TRUE(label);
    EXPECT_TRUE(ui::shown(label)) << "its own flag";
    EXPECT_FALSE(ui::activeInHierarchy(label)) << "its parent is hidden";
    ui::show(scene->find("panel"));
    EXPECT_TRUE(ui::activeInHierarchy(label));
    ui::hide(label);
    EXPECT_FALSE(ui::shown(label));
    ui::hide(scene->find("panel"));
    ui::show(label);
    EXPECT_TRUE(ui::shown(label));
}

TEST_F(WidgetsTest, FindTakesTheFirstMatchAndScopedNames) {
    EXPECT_EQ(ui::text(scene->find("label")), "hello");
    EXPECT_EQ(ui::text(scene->find("inner/label")), "scoped");
    EXPECT_EQ(ui::text(scene->find("panel/inner/label")), "scoped");
    EXPECT_EQ(ui::find(scene->root(), "nothing"), nullptr);
    EXPECT_EQ(ui::find(scene->root(), "inner/nothing"), nullptr);
    ui::setText(nullptr, "no crash");
    EXPECT_EQ(ui::text(nullptr), "");
}

TEST_F(WidgetsTest, MoveAndReorderChildren) {
    QQuickItem* a = scene->find("boxA");
    QQuickItem* b = scene->find("boxB");
    QQuickItem* label = scene->find("label");
    ui::moveTo(label, a);
    EXPECT_EQ(ui::parentOf(label), a);
    EXPECT_EQ(scene->find("boxA/label"), label);
    QQuickItem* strip = scene->find("strip");
    QQuickItem* slot2 = scene->find("slot2");
    ui::setSiblingIndex(slot2, 0);
    EXPECT_EQ(ui::children(strip).first(), slot2);
    // The strip has four children, the hidden ghost included, so index 10 ends up as 3.
    ui::setSiblingIndex(slot2, 10);  // past the end: last
    EXPECT_EQ(ui::children(strip).last(), slot2);
    EXPECT_EQ(ui::siblingIndex(slot2), 3);
    (void)b;
}

TEST_F(WidgetsTest, TagTextPictureAndFill) {
    QQuickItem* pic = scene->find("picture");
    ui::setPicture(pic, platform::Picture{"alpha_3", QUrl("file:///x/alpha_3.png")});
    EXPECT_EQ(ui::picture(pic).name, "alpha_3");
    QQuickItem* bar = scene->find("bar");
    ui::setFill(bar, 1.7f);
    EXPECT_FLOAT_EQ(ui::fill(bar), 1.0f);
    ui::setFill(bar, -2);
    EXPECT_FLOAT_EQ(ui::fill(bar), 0.0f);
    ui::setFill(bar, 0.75f);
    EXPECT_FLOAT_EQ(ui::fill(bar), 0.75f);
    // The Image declares no tag property in the scene, so a tag must not need one.
    ui::setTag(pic, "pink");
    EXPECT_EQ(ui::tag(pic), "pink");
}

TEST_F(WidgetsTest, TemplateCopiesAreNamedAndDestroyedAtFrameEnd) {
    const QString url = scene->addTemplate("Card.qml", "import QtQuick\nRectangle { property string tag: 'blue'; width: 10; height: 10 }\n");
    platform::Template card(url, "Card");
    QQuickItem* box = scene->find("boxA");
    QQuickItem* copy = card.instantiateItem(box, {{"tag", "red"}});
    ASSERT_TRUE(copy);
    EXPECT_EQ(ui::name(copy), "Card(Clone)");
    EXPECT_EQ(ui::tag(copy), "red") << "properties are set before it completes";
    EXPECT_EQ(ui::parentOf(copy), box);
    // QPointer becomes null when its item is deleted, so it can be checked after the step without
    // touching a dangling pointer.
    QPointer<QQuickItem> watch = copy;
    ui::destroy(copy);
    EXPECT_FALSE(watch.isNull()) << "still there until the frame ends";
    EXPECT_EQ(ui::children(box).size(), 1);
    Engine::instance().step(1.0 / 60);
    EXPECT_TRUE(watch.isNull());
    EXPECT_TRUE(ui::children(box).isEmpty());
}

TEST_F(WidgetsTest, RayCastFindsTheFirstColliderOnTheRay) {
    struct Ray {
        const char* what;
        QPointF origin, dir;
        const char* hit;  // "" = nothing
    };
    // Y grows downward, so {0, -1} points up. From {50, 600} the ray meets slot0's lower edge at y
    // 400; from {50, 200} it starts above the strip and leaves it behind. An origin inside a
    // collider counts as a hit.
    const Ray rays[] = {
        {"inside a slot", {150, 350}, {0, -1}, "slot1"},
        {"below a slot, upward", {50, 600}, {0, -1}, "slot0"},
        {"above the strip, upward", {50, 200}, {0, -1}, ""},
        {"over the gap", {250, 350}, {0, -1}, ""},
        {"a hidden slot is no obstacle", {450, 350}, {0, -1}, ""},
        {"sideways hits the nearest", {-50, 350}, {1, 0}, "slot0"},
        {"sideways from the gap", {250, 350}, {1, 0}, "slot2"},
    };
    for (const Ray& r : rays) {
        SCOPED_TRACE(r.what);
        const platform::RayHit hit = platform::Physics2D::raycast(r.origin, r.dir);
        EXPECT_EQ(hit ? ui::name(hit.object) : QString(), QString::fromLatin1(r.hit));
    }
    // Moving the strip moves what the marker sees.
    scene->find("strip")->setX(-100);
    // No engine step runs between the move and the cast, so collider positions must be current at
    // the call.
    EXPECT_EQ(ui::name(platform::Physics2D::raycast({250, 350}, {0, -1}).object), "slot2") << "slot2 now at 200..300";
    EXPECT_FALSE(platform::Physics2D::raycast({150, 350}, {0, -1})) << "the gap moved under the marker";
}

}  // namespace
