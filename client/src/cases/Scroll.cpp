/*
 * Keeps Scroll::scroll on the newest instance; the remaining methods have empty bodies.
 */
#include "Scroll.h"

Scroll* Scroll::scroll = nullptr;

Scroll::Scroll() { scroll = this; }

Scroll::~Scroll() {
    if (scroll == this) scroll = nullptr;
}

void Scroll::Awake() {}
void Scroll::Update() {}
void Scroll::Destroychild() {}
