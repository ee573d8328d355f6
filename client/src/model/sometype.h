#pragma once

// One candidate result of a contract's draw: the shop id of a catalogue card.
struct sometype {
    int SkinID = 0;

    explicit sometype(int id) : SkinID(id) {}
};
