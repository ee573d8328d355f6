/*
 * Helpers shared by the item screens, kept as free functions with no state beyond one cached
 * template. They work on the main menu and the orbit camera through their static pointers, and
 * skip the steps that need one of these when it is null. openModelView and closeModelView form a
 * pair on the same holder node.
 */
#include "ItemViews.h"

#include "model/ItemIdentity.h"
#include "controllers/menu/MainMenu.h"
#include "engine/Widgets.h"
#include "controllers/presentation/CamD.h"
#include "controllers/presentation/ItemModelDisplay.h"

#include <QQuickItem>

namespace ui = platform::ui;

namespace itemviews {

void setMenuBlockers(QQuickItem* mainmenu, bool on) {
    for (const char* name : {"leftblock", "upblock"}) {
        for (QQuickItem* c : ui::children(mainmenu)) {
            if (ui::name(c) == QLatin1String(name))
                ui::setShown(c, on);
        }
    }
}

const platform::Template& blockImage() {
    static const platform::Template overlay(QStringLiteral("templates/BlockImage.qml"),
                                            QStringLiteral("blockimage"));
    return overlay;
}

void setSubTabMarkers(SubTab active) {
    MainMenu* menu = MainMenu::mainMenu;
    if (!menu)
        return;
    const std::pair<QQuickItem*, SubTab> markers[] = {{menu->InvAct, SubTab::Inventory},
                                                      {menu->CaseAct, SubTab::Cases},
                                                      {menu->ShopAct, SubTab::Shop},
                                                      {menu->ContrAct, SubTab::Contract}};
    // All four markers are written each time, so the previously active one is reset without having
    // to be remembered.
    for (const auto& [marker, tab] : markers)
        ui::setPicture(marker, tab == active ? menu->Active : menu->Noactive);
}

const platform::PictureList* collectionPictures(const QString& collection) {
    const item::CollectionFolder* folder = item::folderOfCollection(collection);
    return folder && MainMenu::mainMenu ? MainMenu::mainMenu->pictureSet(folder->field) : nullptr;
}

void openModelView(QObject* holder, const platform::Picture& picture, const QString& modelName,
                   const platform::ModelList& models) {
    // If several copies come back, the camera ends up aimed at the last.
    for (QObject* copy : showItemModel(holder, picture, modelName, models)) {
        if (MainMenu::mainMenu)
            MainMenu::mainMenu->addcam();
        if (CamD::camD)
            CamD::camD->Target = copy;
    }
}

void closeModelView(QObject* holder) {
    const QObjectList models = holder ? holder->children() : QObjectList{};
    if (!models.isEmpty())
        ui::destroy(models.first());
    if (MainMenu::mainMenu)
        ui::hide(MainMenu::mainMenu->cam);
    if (CamD::camD) {
        CamD::camD->x = 0;
        CamD::camD->y = 0;
    }
}

// Surrounding spaces are accepted, so " 7 " gives 7, while an empty text, "1.5" or a number too
// large for int fails and leaves `value` untouched. Negative numbers pass, so callers such as
// BuyKnife check the range themselves.
bool wholeNumber(const QString& text, int* value) {
    bool ok = false;
    const int v = text.trimmed().toInt(&ok, 10);
    if (ok && value)
        *value = v;
    return ok;
}

}  // namespace itemviews
