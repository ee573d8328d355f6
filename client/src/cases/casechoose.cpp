/*
 * Keeps the static Casechoose pointer on the newest instance until that one is destroyed. The
 * screen operations have empty bodies; priceOf() answers 0 and previewCount() -1 for any argument.
 */
#include "casechoose.h"

casechoose* casechoose::Casechoose = nullptr;

casechoose::casechoose() { Casechoose = this; }

casechoose::~casechoose() {
    if (Casechoose == this) Casechoose = nullptr;
}

void casechoose::Awake() {}
void casechoose::opencase(int) {}
void casechoose::podtv(int) {}
void casechoose::Ok() {}
void casechoose::cancel() {}
void casechoose::CloseDrop() {}
int casechoose::priceOf(int) { return 0; }
int casechoose::previewCount(int) { return -1; }
void casechoose::openscroll() {}
void casechoose::NoMoney() {}
void casechoose::fillPreviews() {}
