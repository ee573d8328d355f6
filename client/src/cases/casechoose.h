#pragma once

#include "platform/Engine.h"
#include "platform/Template.h"

#include <QList>
#include <QPointer>
#include <QQuickItem>

// The case selection screen: the case list, a case's detail view with a
// preview of its contents, and the confirmation before a paid opening.
class casechoose : public platform::Behaviour {
    Q_OBJECT
    Q_PROPERTY(int temp MEMBER temp)
    Q_PROPERTY(int number MEMBER number)
public:
    casechoose();
    ~casechoose() override;
    static casechoose* Casechoose;

    void Awake() override;

    Q_INVOKABLE void opencase(int k);
    Q_INVOKABLE void podtv(int i);
    Q_INVOKABLE void Ok();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void CloseDrop();

    // The price of a case on this screen (0 for the cases it does not sell).
    static int priceOf(int caseNumber);
    // How many preview pictures a preview panel looks up (-1: keeps the last count).
    static int previewCount(int panel);

    QPointer<QQuickItem> caseslist, upline, opencasepan, casesopen, cross, podtvwin, blockim2, leftb, rightb;
    QList<QPointer<QQuickItem>> b;             // the detail view of each case, by case number
    QList<QPointer<QQuickItem>> opencasesbut;  // the open-case buttons
    platform::Template previewPicture;
    QList<QPointer<QQuickItem>> Parents;  // the contents preview panels
    int temp = 0;
    int number = 0;

private:
    void openscroll();
    void NoMoney();
    void fillPreviews();
};
