#pragma once

#include "engine/Engine.h"

#include <QQmlParserStatus>

// The spin of a loading indicator: declared inside the indicator, it turns it clockwise by 20 degrees
// every frame while the indicator is on screen.
class loading : public platform::Behaviour, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
public:
    explicit loading(QObject* parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;
    void Update() override;
};
