#pragma once

#include "engine/Engine.h"
#include "engine/Template.h"

#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QVariantList>

#include "model/CaseCatalogue.h"

class GameData;

// The case selection screen: the case list, a case's detail view with a
// preview of its contents, and the confirmation before a paid opening.
class casechoose : public platform::Behaviour {
    Q_OBJECT
    Q_PROPERTY(int temp MEMBER temp)
    Q_PROPERTY(int number MEMBER number)
    // What the layout builds the case list and the detail views from: one map
    // per case (number, name, price, free, art, preview).
    Q_PROPERTY(QVariantList listedCases READ listedCases CONSTANT)
    Q_PROPERTY(QVariantList viewedCases READ viewedCases CONSTANT)
    // The case the confirmation asks about (as the list describes it), for its name and price.
    Q_PROPERTY(QVariant askedCase READ askedCase NOTIFY askedCaseChanged)
    // Whether the case list loads its art while hidden: from the frame after the first, so the pictures
    // of a tab the player has not opened yet do not hold up the first frame.
    Q_PROPERTY(bool listArt READ listArt NOTIFY listArtChanged)
public:
    explicit casechoose(const GameData& data);
    ~casechoose() override;
    static casechoose* Casechoose;

    void Awake() override;
    // After the first frame, the preview of one more case each frame.
    void Update() override;

    Q_INVOKABLE void opencase(int k);
    Q_INVOKABLE void podtv(int i);
    Q_INVOKABLE void Ok();
    Q_INVOKABLE void cancel();
    Q_INVOKABLE void CloseDrop();

    // Shows the detail view of case k alone (none for a number without one), its preview built first.
    void showOnly(int k);
    // Whether every preview panel has its pictures.
    bool previewsBuilt() const;

    // The price of a case, as the case table gives it (0 for the free and blank cases).
    static int priceOf(int caseNumber);
    // How many preview pictures a preview panel looks up (-1: keeps the last count).
    static int previewCount(int panel);

    // The cases in the list, cheapest first (the free ones lead); every case
    // with a detail view, in the order of their preview panels.
    QVariantList listedCases() const;
    QVariantList viewedCases() const;
    // A plain value to the layout (art, name, price), so the layout reads its fields by name.
    QVariant askedCase() const { return describe(temp); }
    bool listArt() const { return listArt_; }

    QPointer<QQuickItem> caseslist, upline, opencasepan, casesopen, cross, podtvwin, blockim2, leftb, rightb;
    QList<QPointer<QQuickItem>> b;             // the detail view of each case, by case number
    QList<QPointer<QQuickItem>> opencasesbut;  // the open-case buttons
    platform::Template previewPicture;
    QList<QPointer<QQuickItem>> Parents;  // the contents preview panels
    int temp = 0;
    int number = 0;

    CaseCatalogue cases;

signals:
    void askedCaseChanged();
    void listArtChanged();

private slots:
    // A detail view made now: its preview panel and open button are taken.
    void viewMade();

private:
    void takeParts(int viewIndex);
    QVariantMap describe(int caseNumber) const;
    void openscroll();
    void NoMoney();
    void planPreviews();
    void buildPreview(int panel);

    // The pictures each preview panel is yet to show, by panel; an empty list once shown.
    QList<platform::PictureList> pendingPreviews_;
    // The case of each detail view and the name of its preview panel, in the order of the list.
    QList<int> viewed_;
    QStringList previewNames_;
    bool listArt_ = false;
};
