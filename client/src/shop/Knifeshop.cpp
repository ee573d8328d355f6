#include "Knifeshop.h"

Knifeshop* Knifeshop::knifeshop = nullptr;

Knifeshop::Knifeshop() { knifeshop = this; }

Knifeshop::~Knifeshop() {
    if (knifeshop == this) knifeshop = nullptr;
}

void Knifeshop::Awake() {}
void Knifeshop::Start() {}
void Knifeshop::SearchWeap() {}
void Knifeshop::ViewAqua() {}
void Knifeshop::ViewBlue() {}
void Knifeshop::ViewPurple() {}
void Knifeshop::ViewPink() {}
void Knifeshop::ViewRed() {}
void Knifeshop::ViewAll() {}
platform::Picture Knifeshop::logoFor(const QString&) const { return {}; }
platform::Picture Knifeshop::defaultLogo() const { return {}; }
void Knifeshop::FillList() {}
void Knifeshop::filterByTag(int, const QString&, const QColor&, const QString&) {}
