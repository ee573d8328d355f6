/*
 * Gathers the window's events into the finger count and movement that a frame reads. As an event
 * filter it adds up deltas while events arrive, until endFrame() zeroes them; the finger count,
 * last positions and drag flag carry over into the next frame. The simulate calls overwrite the
 * same fields.
 */
#include "Input.h"

#include <QMouseEvent>
#include <QQuickWindow>
#include <QTouchEvent>
#include <QWheelEvent>

namespace platform {

Input& Input::instance() {
    static Input* input = new Input();
    return *input;
}

void Input::attach(QQuickWindow* window) {
    if (window) window->installEventFilter(this);
}

void Input::simulateTouch(int count, QPointF delta) {
    touches_ = count;
    touchDelta_ = delta;
}

void Input::simulateMouse(QPointF delta, float wheelNotches) {
    mouseDelta_ = delta;
    wheel_ = wheelNotches;
}

void Input::endFrame() {
    touchDelta_ = {};
    mouseDelta_ = {};
    wheel_ = 0;
}

bool Input::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd: {
        auto* te = static_cast<QTouchEvent*>(event);
        int down = 0;
        for (const QEventPoint& p : te->points()) {
            if (p.state() != QEventPoint::Released) ++down;
        }
        if (!te->points().isEmpty()) {
            const QPointF pos = te->points().first().position();
            // touches_ still holds the count from the event before, so movement counts only if a
            // finger was already down. A first finger going from x 10 to 14 to 19 within one frame
            // adds 4 + 5 = 9.
            if (event->type() != QEvent::TouchBegin && touches_ > 0) touchDelta_ += pos - lastTouch_;
            lastTouch_ = pos;
        }
        touches_ = down;
        break;
    }
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(event);
        // Mouse events synthesized from touches are skipped, or one finger would be counted
        // through both paths.
        if (me->button() == Qt::LeftButton && me->source() == Qt::MouseEventNotSynthesized) {
            mouseDragging_ = true;
            touches_ = 1;
            lastTouch_ = me->position();
        }
        break;
    }
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        if (me->button() == Qt::LeftButton && mouseDragging_) {
            mouseDragging_ = false;
            touches_ = 0;
        }
        break;
    }
    case QEvent::MouseMove: {
        auto* me = static_cast<QMouseEvent*>(event);
        const QPointF pos = me->position();
        // The first move only sets the baseline; without it the delta would be measured from (0,
        // 0).
        if (haveMouse_) mouseDelta_ += pos - lastMouse_;
        lastMouse_ = pos;
        haveMouse_ = true;
        if (mouseDragging_) {
            touchDelta_ += pos - lastTouch_;
            lastTouch_ = pos;
        }
        break;
    }
    case QEvent::Wheel: {
        auto* we = static_cast<QWheelEvent*>(event);
        wheel_ += we->angleDelta().y() / 120.0f;
        break;
    }
    default:
        break;
    }
    (void)watched;
    // False lets the event go on to the window, so its items still receive it.
    return false;
}

}  // namespace platform
