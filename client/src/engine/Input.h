#pragma once

#include <QObject>
#include <QPointF>

class QQuickWindow;

namespace platform {

// Touch, mouse and wheel input as the frame sees it: how many fingers touch
// the screen and how the first one moved since the last frame (in pixels),
// the mouse movement and the wheel. On a desktop a left-button drag counts as
// one finger. The engine clears the per-frame movement after every frame.
class Input : public QObject {
    Q_OBJECT
public:
    static Input& instance();

    void attach(QQuickWindow* window);

    int touchCount() const { return touches_; }
    QPointF touchDelta() const { return touchDelta_; }  // first finger, this frame
    QPointF mouseDelta() const { return mouseDelta_; }  // this frame
    float wheelDelta() const { return wheel_; }         // notches this frame, forward positive

    // Tests and scenarios drive the input directly.
    void simulateTouch(int count, QPointF delta);
    void simulateMouse(QPointF delta, float wheelNotches);

    void endFrame();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Input() = default;
    int touches_ = 0;
    QPointF touchDelta_, mouseDelta_;
    QPointF lastTouch_, lastMouse_;
    bool haveMouse_ = false;
    bool mouseDragging_ = false;
    float wheel_ = 0;
};

}  // namespace platform
