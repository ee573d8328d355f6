/*
 * Keeps the static `saveWeapon` pointer on the instance constructed last, and clears it when that
 * instance goes.
 */
#include "SaveWeapon.h"

SaveWeapon* SaveWeapon::saveWeapon = nullptr;

SaveWeapon::SaveWeapon() { saveWeapon = this; }

SaveWeapon::~SaveWeapon() {
    // A newer instance may have taken the pointer by now; clearing it regardless would leave that
    // live instance out of reach.
    if (saveWeapon == this) saveWeapon = nullptr;
}

void SaveWeapon::Awake() {}
void SaveWeapon::Start() {}
void SaveWeapon::SavingWeap(int, int, bool) {}
void SaveWeapon::SavingWeap2(QQuickItem*, const platform::Picture&, bool) {}
void SaveWeapon::SavingWeap3(int, int, bool) {}
void SaveWeapon::SearchWeap2(const platform::Picture&, const QString&) {}
void SaveWeapon::Destroychild() {}
void SaveWeapon::SortFunc2() {}
void SaveWeapon::SearchWeap() {}
void SaveWeapon::ViewAqua() {}
void SaveWeapon::ViewBlue() {}
void SaveWeapon::ViewPurple() {}
void SaveWeapon::ViewPink() {}
void SaveWeapon::ViewRed() {}
void SaveWeapon::ViewAll() {}
QQuickItem* SaveWeapon::newCard() { return nullptr; }
void SaveWeapon::clearLists() {}
void SaveWeapon::filterByTag(int, const QString&, const QColor&, const QString&) {}
