#pragma once

#include <QString>

namespace platform {

// The fonts the text layout chooses among. Each font the layout sets up (one per family, size and
// weight a screen uses: dozens on the first screen alone) is matched against every font the system
// knows, and a desktop knows hundreds; the game's own texts are drawn with one family and the few
// it falls back on. Narrowed, the layout sees only those; a text with a character none of them draws (a chat
// line in another script, a name typed on a foreign keyboard) widens the set to every font of the system, for
// good, before that text is laid out.
class FontSet {
public:
    // Only the fonts of this family, and of those the system's font rules put after it (where the
    // layout looks for a character the family lacks), from now on. Before the first text is laid out,
    // this spares the search through the others; texts laid out already keep their fonts. False,
    // with nothing changed, when the system has no font of the family or its font set-up cannot be
    // read.
    static bool narrow(const QString& family);
    // The same, started on a thread of its own while the caller goes on to what lays out no text;
    // settle() waits for it (and logs what went wrong) before the first text is laid out. Where the
    // layout has read its fonts already, it narrows at once, on the caller's thread.
    static void narrowSoon(const QString& family);
    static void settle();
    // Every font of the system again, for the texts laid out from now on.
    static void widen();
    static bool narrowed();
    // True when the fonts the layout sees draw every character of `text`.
    static bool covers(const QString& text);
    // Widens the set when `text` has a character the narrowed fonts do not draw.
    static void cover(const QString& text);
    // Watches what the player types into any field of the application and covers it, so a field
    // lays out typed text with a font that draws it.
    static void watchTyping();
};

}  // namespace platform
