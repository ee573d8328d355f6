#include "SaveLoad.h"

SaveLoad* SaveLoad::saveload = nullptr;

SaveLoad::SaveLoad() { saveload = this; }

SaveLoad::~SaveLoad() {
    if (saveload == this) saveload = nullptr;
}

void SaveLoad::Awake() {}
void SaveLoad::Saving(bool) {}
void SaveLoad::Loading() {}
void SaveLoad::delete_() {}
void SaveLoad::closingSteps() {}
