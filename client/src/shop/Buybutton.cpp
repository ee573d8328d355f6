#include "Buybutton.h"

Buybutton* Buybutton::buybutton = nullptr;

Buybutton::Buybutton(QObject* parent) : QObject(parent) {}

Buybutton::~Buybutton() {
    if (buybutton == this) buybutton = nullptr;
}

void Buybutton::componentComplete() {}
void Buybutton::ensureStarted() {}
void Buybutton::PlusWeap() {}
void Buybutton::MinusWeap(bool) {}
void Buybutton::DelNull() {}
void Buybutton::BuyKnife() {}
