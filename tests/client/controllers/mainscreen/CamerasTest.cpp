/*
 * Checks the controllers that move the view: a touch-driven orbit camera, a mouse-driven one and a
 * turning spinner. The camera tests build a small Quick 3D scene from a string, feed simulated
 * input to the shared platform::Input, call the controller's update by hand for one frame and read
 * the camera's properties back. Input has to be set before the update that is to see it. It is
 * cleared after each test because the Input instance outlives the fixture.
 */
#include "engine/Input.h"
#include "controllers/presentation/CamD.h"
#include "controllers/presentation/CameraRotateAround.h"
#include "controllers/presentation/loading.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuaternion>
#include <QQuickItem>
#include <QVector3D>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A model viewer's scene as the layout builds it: a camera, and a holder that names the camera and
// carries the model.
const QByteArray kViewer = R"(
import QtQuick
import QtQuick3D
Node {
    PerspectiveCamera { id: camera; objectName: "camera"; position: Qt.vector3d(0, 0, 5) }
    Node {
        objectName: "holder"
        property var camera: camera
        position: Qt.vector3d(1, 2, 3)
        Node { objectName: "model"; position: Qt.vector3d(0, 0, 0) }
    }
}
)";

// A property that is missing or cannot be converted gives (0, 0, 0) and no error, so a misspelt
// name shows up only as a wrong position.
QVector3D vec(const QObject* o, const char* property) {
    return o->property(property).value<QVector3D>();
}

class CamerasTest : public ::testing::Test {
protected:
    void SetUp() override {
        QQmlComponent component(&engine);
        component.setData(kViewer, QUrl());
        root.reset(component.create());
        ASSERT_TRUE(root) << component.errorString().toStdString();
        // findChild matches objectName and not the QML id, which is why the scene gives the camera
        // both.
        camera = root->findChild<QObject*>("camera");
        model = root->findChild<QObject*>("model");
        ASSERT_TRUE(camera && model);
    }
    void TearDown() override {
        platform::Input::instance().simulateTouch(0, {});
        platform::Input::instance().simulateMouse({}, 0);
    }
    // One frame of input.
    static void touch(int fingers, QPointF delta) {
        platform::Input::instance().simulateTouch(fingers, delta);
    }

    // Declared before root, so that root and the items it owns are destroyed while the engine
    // still exists.
    QQmlEngine engine;
    std::unique_ptr<QObject> root;
    QObject* camera = nullptr;
    QObject* model = nullptr;
};

// -380 gains a turn to become -20, and 400 loses one to become 40, which the maximum cuts to 30.
// Exactly one turn is left alone: -360 stays -360, and 720 ends at 360, not 0.
TEST(ClampAngle, BringsTheAngleIntoOneTurnThenClamps) {
    const struct {
        float angle, min, max, result;
    } cases[] = {
        {-380, -20, 30, -20}, {-370, -360, 360, -10}, {370, -360, 360, 10},  {400, -20, 30, 30},
        {25, -20, 30, 25},    {-100, -20, 30, -20},   {-360, -360, 0, -360}, {720, 0, 720, 360},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(CamD::ClampAngle(c.angle, c.min, c.max), c.result) << c.angle;
    }
}

TEST_F(CamerasTest, OneFingerTurnsWithinThePitchLimits) {
    CamD cam;
    cam.Target = model;
    cam.y = -380;
    // A finger that does not move leaves only the clamping to act: -380 + 360 = -20, just on the
    // lower limit.
    touch(1, {0, 0});
    cam.LateUpdate();
    EXPECT_FLOAT_EQ(cam.y, -20) << "-380 is raised to -20 and kept";

    cam.y = 0;
    touch(1, {10, -10});  // right and up the screen: the pitch goes down by the upward movement
    cam.LateUpdate();
    // The drag gives 16 and -8. Turns add up over the frames: the next drag makes y -8 - 80 = -88,
    // held at -20, and the last adds 800, far above the upper limit of 30.
    EXPECT_FLOAT_EQ(cam.x, 10 * 80 * 0.02f);
    EXPECT_FLOAT_EQ(cam.y, -10 * 40 * 0.02f);
    touch(1, {0, -100});
    cam.LateUpdate();
    EXPECT_FLOAT_EQ(cam.y, -20);
    touch(1, {0, 1000});
    cam.LateUpdate();
    EXPECT_FLOAT_EQ(cam.y, 30);
}

TEST_F(CamerasTest, TwoFingersOrNoTargetDoNotTurn) {
    CamD cam;
    cam.Target = model;
    touch(2, {40, 40});
    cam.LateUpdate();
    EXPECT_EQ(cam.x, 0);
    EXPECT_EQ(cam.y, 0);

    CamD idle;
    // Without a target the camera has to stay where the scene put it, even with one finger moving.
    const QVector3D before = vec(camera, "position");
    touch(1, {40, 40});
    idle.LateUpdate();
    EXPECT_EQ(idle.x, 0);
    EXPECT_EQ(idle.y, 0);
    EXPECT_EQ(vec(camera, "position"), before);
}

TEST_F(CamerasTest, TheCameraOrbitsTheTargetAtItsDistanceFacingIt) {
    CamD cam;
    cam.Target = model;
    // The model sits at its holder's origin, so its place in the scene is the holder's position.
    const QVector3D target(1, 2, 3);
    // The drags add up and y stays between -9.6 and 6.4, inside the pitch limits, so no step is
    // cut short.
    for (const QPointF drag : {QPointF(0, 0), QPointF(30, 0), QPointF(0, -12), QPointF(-75, 20)}) {
        touch(1, drag);
        cam.LateUpdate();
        const QVector3D position = vec(camera, "position");
        EXPECT_NEAR((position - target).length(), 5.0f, 1e-4);
        // A Quick 3D camera looks along its -z.
        const QVector3D forward = camera->property("rotation").value<QQuaternion>().rotatedVector({0, 0, -1});
        EXPECT_NEAR(QVector3D::dotProduct(forward, (target - position).normalized()), 1.0f, 1e-4);
    }
    // Seen from the front at rest; a positive pitch looks down on the model.
    cam.x = 0;
    cam.y = 0;
    // With no finger down the camera is still placed from x and y: z is the target's 3 plus the
    // distance 5.
    touch(0, {});
    cam.LateUpdate();
    EXPECT_NEAR(vec(camera, "position").z(), 8.0f, 1e-4);
    cam.y = 30;
    cam.LateUpdate();
    EXPECT_GT(vec(camera, "position").y(), 2.0f);
}

TEST_F(CamerasTest, TheMouseOrbitKeepsItsLimitAndZoomRange) {
    CameraRotateAround orbit;
    orbit.setCamera(camera);
    orbit.setTarget(model);
    // Out of range on purpose: ensureStarted has to turn -120 into 90.
    orbit.limit = -120;
    orbit.zoomMax = 10;
    orbit.zoomMin = 3;
    orbit.ensureStarted();
    EXPECT_FLOAT_EQ(orbit.limit, 90);
    EXPECT_NEAR((vec(camera, "position") - QVector3D(1, 2, 3)).length(), 5.0f, 1e-4) << "half of zoomMax";

    auto distance = [&] { return (vec(camera, "position") - QVector3D(1, 2, 3)).length(); };
    // More wheel steps than the range needs, so the distance ends on zoomMin here and on zoomMax
    // in the loop below.
    for (int i = 0; i < 40; ++i) {
        platform::Input::instance().simulateMouse({}, 1);
        orbit.Update();
    }
    EXPECT_NEAR(distance(), 3.0f, 1e-4);
    for (int i = 0; i < 40; ++i) {
        platform::Input::instance().simulateMouse({}, -1);
        orbit.Update();
    }
    EXPECT_NEAR(distance(), 10.0f, 1e-4);
    platform::Input::instance().simulateMouse({0, -1000}, 0);
    orbit.Update();
    EXPECT_FLOAT_EQ(orbit.Y, 90);
}

TEST(LoadingSpinner, TurnsTwentyDegreesAFrameWhileOnScreen) {
    QQuickItem spinner;
    loading turn(&spinner);
    // Called by hand because no QML engine creates this object.
    turn.componentComplete();
    turn.Update();
    turn.Update();
    EXPECT_DOUBLE_EQ(spinner.rotation(), 40.0);
    // 19 frames make 380 degrees, which must read as 20.
    for (int i = 0; i < 17; ++i)
        turn.Update();
    EXPECT_DOUBLE_EQ(spinner.rotation(), 20.0) << "kept within one turn";
    spinner.setVisible(false);
    EXPECT_FALSE(turn.isActive());
}

}  // namespace
