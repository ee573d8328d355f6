#pragma once

#include "engine/Engine.h"

#include <QPointer>
#include <QQmlParserStatus>
#include <QVector3D>

// A mouse-driven orbit camera: declared inside a camera node, it turns that camera around `target`
// with the mouse and zooms with the wheel, between zoomMin and zoomMax.
class CameraRotateAround : public platform::Behaviour, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QObject* camera READ camera WRITE setCamera)
    Q_PROPERTY(QObject* target READ target WRITE setTarget)
    Q_PROPERTY(QVector3D offset MEMBER offset)
    Q_PROPERTY(float sensitivity MEMBER sensitivity)
    Q_PROPERTY(float limit MEMBER limit)
    Q_PROPERTY(float zoom MEMBER zoom)
    Q_PROPERTY(float zoomMax MEMBER zoomMax)
    Q_PROPERTY(float zoomMin MEMBER zoomMin)
    Q_PROPERTY(float X MEMBER X)
    Q_PROPERTY(float Y MEMBER Y)
public:
    explicit CameraRotateAround(QObject* parent = nullptr);

    void classBegin() override {}
    // The camera is the node it is declared in, unless one is given.
    void componentComplete() override;

    void Start() override;
    void Update() override;

    QObject* camera() const;
    void setCamera(QObject* c);
    QObject* target() const;
    void setTarget(QObject* t);

    QVector3D offset;
    float sensitivity = 3;
    float limit = 80;
    float zoom = 0.25f;
    float zoomMax = 10;
    float zoomMin = 3;
    float X = 0;
    float Y = 0;

private:
    QPointer<QObject> camera_, target_;
};
