#pragma once

#include "model/LanguageChoice.h"

#include <QPointer>
#include <QQuickItem>
#include <QStringList>

// A message that stays on a panel until it is cleared, in the player's
// language (the full choice): when the language changes, the next follow()
// writes it again in the new one. "%1", "%2", ... of the table are filled with
// `args`. The text item is shown while it holds a message and hidden when
// cleared.
class LocalisedNote {
public:
    void attach(QQuickItem* item) { item_ = item; }
    QQuickItem* item() const { return item_; }

    void show(const localisation::Messages& table, const QStringList& args = {});
    void clear();
    // Call every frame: cheap unless the language has changed.
    void follow();

    // The message on show, if any.
    const localisation::Messages* shown() const { return table_; }

private:
    void write();

    QPointer<QQuickItem> item_;
    const localisation::Messages* table_ = nullptr;
    QStringList args_;
    localisation::Language writtenIn_ = localisation::Language::English;
};
