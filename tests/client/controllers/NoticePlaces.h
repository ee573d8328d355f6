#pragma once

#include "controllers/menu/MainMenu.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"

#include <QQuickItem>
#include <QRectF>
#include <QStringList>

// Where the timed notices and the widgets they must leave uncovered lie on the canvas.
inline QRectF canvasRect(const QQuickItem* item) {
    QQuickItem* canvas = platform::Scene::current().canvas();
    return item && canvas ? item->mapRectToItem(canvas, QRectF(0, 0, item->width(), item->height()))
                          : QRectF();
}

// Shows every notice, the general one with a long text, as they are shown when the player acts.
inline void showEveryNotice() {
    MainMenu* menu = MainMenu::mainMenu;
    platform::ui::setText(
        menu->notetxt,
        QStringLiteral("Congratulations! You have successfully used your promotional code! + 2000"));
    menu->NoteApp();
    menu->NoteAppLvl();
    platform::ui::setText(menu->notetxt3, QStringLiteral("Achievement unlocked: Rookie Opener"));
    menu->NoteAchiv();
    menu->NoteVideo();
}

// The names of those widgets (shown on screen) that a shown notice covers.
inline QStringList coveredByNotices(const QStringList& widgets) {
    QStringList covered;
    QQuickItem* root = platform::Scene::current().root();
    for (const char* notice : {"Note", "Notelvl", "Noteachiv", "noteVideo"}) {
        QQuickItem* n = platform::ui::find(root, QString::fromLatin1(notice));
        if (!n || !platform::ui::activeInHierarchy(n))
            continue;
        for (const QString& name : widgets) {
            QQuickItem* w = platform::ui::find(root, name);
            if (w && platform::ui::activeInHierarchy(w) && canvasRect(n).intersects(canvasRect(w)))
                covered << QString::fromLatin1(notice) + QStringLiteral(" covers ") + name;
        }
    }
    return covered;
}
