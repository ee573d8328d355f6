#pragma once

#include "core/Assets.h"
#include "engine/Template.h"

#include <QString>

class QObject;
class QQuickItem;

// What the item views of the inventory and the shop (a card's large view, a
// shop card's buy panel) and the contract screen share: the blockers of the
// side and top menus, the dimming overlay behind an open view, and the
// sub-tab markers under the inventory tab.
namespace itemviews {

// Shows or hides the children "leftblock" and "upblock" of the main menu
// object: while a view is open the side and top menus cannot be pressed.
void setMenuBlockers(QQuickItem* mainmenu, bool on);

// The template of the overlay shown behind an open view; its copies are named
// "blockimage(Clone)" (the main menu's DestroyBlock looks for that name).
const platform::Template& blockImage();

// The sub-tab markers InvAct, CaseAct, ShopAct and ContrAct: the named one
// shows the main menu's picture Active, the other three Noactive.
enum class SubTab { Inventory, Cases, Shop, Contract };
void setSubTabMarkers(SubTab active);

// The main menu's picture set of a collection ("alpha": weaps0), where the
// views find an item's large picture and the picture its model wears;
// nullptr for a name that is no collection or without a main menu.
const platform::PictureList* collectionPictures(const QString& collection);

// Shows the 3D model of the item wearing `picture` under a viewer's holder
// node, switches the main menu's model camera on and points the orbit camera
// at the model.
void openModelView(QObject* holder, const platform::Picture& picture, const QString& modelName,
                   const platform::ModelList& models);

// Removes the 3D model shown under a viewer's holder node (its first child),
// switches the model camera off and turns the orbit camera back to the front.
void closeModelView(QObject* holder);

// The decimal value of a text, when the whole text is a decimal integer.
bool wholeNumber(const QString& text, int* value);

}  // namespace itemviews
