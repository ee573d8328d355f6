/*
 * Keeps a message's table and arguments rather than just its text, so follow() can build it again
 * when the language changes.
 */
#include "LocalisedNote.h"

#include "engine/Widgets.h"

namespace ui = platform::ui;
using localisation::LanguageChoice;

void LocalisedNote::show(const localisation::Messages& table, const QStringList& args) {
    // Only the address is kept, so the table must outlive its use here.
    table_ = &table;
    args_ = args;
    write();
}

void LocalisedNote::clear() {
    table_ = nullptr;
    args_.clear();
    ui::setText(item_, QString());
    ui::hide(item_);
}

void LocalisedNote::follow() {
    if (table_ && LanguageChoice::full() != writtenIn_)
        write();
}

void LocalisedNote::write() {
    writtenIn_ = LanguageChoice::full();
    QString text = LanguageChoice::text(*table_, writtenIn_);
    for (const QString& a : args_)
        text = text.arg(a);
    ui::setText(item_, text);
    ui::show(item_);
}
