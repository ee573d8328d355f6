#pragma once

// The open list of a drop-down: the list itself ("Dropdown List") and the full-screen shield behind it
// ("Blocker"), both created under the Canvas by the drop-down control when it opens.
class Dropdowns {
public:
    // Removes both (at the end of the frame), if a list is open. A shield left alone would swallow the
    // player's next press.
    static void closeOpenList();
};
