#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>

// The buy control of one shop card, inside its buy panel: the quantity (1 to
// 20), the total price and the purchase.
class Buybutton : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(int KnifeId MEMBER KnifeId)
    Q_PROPERTY(int temp MEMBER temp)
    Q_PROPERTY(QString cost MEMBER cost NOTIFY costChanged)
public:
    explicit Buybutton(QObject* parent = nullptr);
    ~Buybutton() override;
    // The shop's current buy control: the one of the buy panel opened last.
    static Buybutton* buybutton;

    static constexpr int kMaxQuantity = 20;

    void classBegin() override {}
    // Finds the quantity text of its buy panel.
    void componentComplete() override;

    // Runs every time the buy panel is shown: becomes the current buy
    // control, with quantity "1" the first time.
    void ensureStarted();

    Q_INVOKABLE void PlusWeap();
    Q_INVOKABLE void MinusWeap(bool k = false);
    Q_INVOKABLE void DelNull();
    Q_INVOKABLE void BuyKnife();

    int KnifeId = 0;
    // The quantity as typed (a decimal text), kept by the buy panel; its
    // field shows it while the panel is open.
    QPointer<QObject> IF;
    QString cost;  // the total price shown
    int temp = 0;  // unit price

    void setCost(const QString& text);

signals:
    void costChanged();

private:
    void setTotal(int quantity);
    bool started_ = false;
};
