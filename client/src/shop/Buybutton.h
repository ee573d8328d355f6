#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QQuickItem>

// The buy control of one shop card, inside its buy panel: the quantity (1 to
// 20), the total price and the purchase.
class Buybutton : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int KnifeId MEMBER KnifeId)
    Q_PROPERTY(int temp MEMBER temp)
public:
    explicit Buybutton(QObject* parent = nullptr);
    ~Buybutton() override;
    static Buybutton* buybutton;

    void classBegin() override {}
    void componentComplete() override;

    // Runs the first time the buy panel is shown: becomes the current buy
    // control with quantity "1".
    void ensureStarted();

    Q_INVOKABLE void PlusWeap();
    Q_INVOKABLE void MinusWeap(bool k = false);
    Q_INVOKABLE void DelNull();
    Q_INVOKABLE void BuyKnife();

    int KnifeId = 0;
    QPointer<QQuickItem> IF, cost;  // the quantity field and the total price text
    int temp = 0;                   // unit price

private:
    bool started_ = false;
};
