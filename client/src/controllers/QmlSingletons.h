#pragma once

#include "controllers/cases/CasePageManager.h"
#include "controllers/cases/CaseScript.h"
#include "controllers/cases/OddsPanel.h"
#include "controllers/cases/Scroll.h"
#include "controllers/cases/casechoose.h"
#include "controllers/chat/ChatManager.h"
#include "controllers/contracts/ContractManager.h"
#include "controllers/inventory/InventoryManager.h"
#include "controllers/inventory/SaveWeapon.h"
#include "controllers/localisation/LokalizationManager.h"
#include "controllers/localisation/PanelTexts.h"
#include "controllers/menu/HouseVideo.h"
#include "controllers/menu/MainMenu.h"
#include "controllers/menu/ServicesPanels.h"
#include "controllers/presentation/ButtonsAudio.h"
#include "controllers/presentation/CamD.h"
#include "controllers/progression/DailyReward.h"
#include "controllers/progression/PlayerHistory.h"
#include "controllers/progression/RankManager.h"
#include "controllers/shop/Knifeshop.h"
#include "controllers/shop/ShopManager.h"
#include "controllers/shop/Shopmenu.h"
#include "controllers/state/AccountTransfer.h"
#include "controllers/state/DBManager.h"
#include "controllers/state/SaveLoad.h"
#include "engine/QmlInstances.h"

#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The one-per-scene controllers as the layout knows them: each is a singleton of
// import Casesim.Controllers under its class name, capitalised where the class's is not (casechoose
// is Casechoose), and it is the very controller the game made (Game hands each one over to
// platform::QmlInstances as it creates it). A control binds to the operation it runs:
// onClicked: MainMenu.profile(). A new one-per-scene controller gets a line at the end.
//
// Each is declared by a wrapper (QML_FOREIGN) whose create() returns the game's instance. Not
// QML_SINGLETON in the controller's own class: on Qt 6.4 the engine constructs a singleton class that
// can be default-constructed itself and never asks its create(), and most of these can; a foreign
// wrapper's create() is always asked. Not qmlRegisterSingletonInstance() either: that binds one
// instance to the first engine for the whole process, and every game has controllers and a scene (an
// engine) of its own.

// The wrapper that declares the controller class Class to QML as the singleton QmlName.
#define CASESIM_QML_CONTROLLER(Class, QmlName)                                                          \
    struct QmlName##Singleton {                                                                         \
        Q_GADGET                                                                                        \
        QML_FOREIGN(Class)                                                                              \
        QML_NAMED_ELEMENT(QmlName)                                                                      \
        QML_SINGLETON                                                                                   \
    public:                                                                                             \
        static Class* create(QQmlEngine*, QJSEngine*) { return platform::QmlInstances::take<Class>(); } \
    };

CASESIM_QML_CONTROLLER(Knifeshop, Knifeshop)
CASESIM_QML_CONTROLLER(MainMenu, MainMenu)
CASESIM_QML_CONTROLLER(LokalizationManager, LokalizationManager)
CASESIM_QML_CONTROLLER(ButtonsAudio, ButtonsAudio)
CASESIM_QML_CONTROLLER(CamD, CamD)
CASESIM_QML_CONTROLLER(InventoryManager, InventoryManager)
CASESIM_QML_CONTROLLER(ShopManager, ShopManager)
CASESIM_QML_CONTROLLER(CasePageManager, CasePageManager)
CASESIM_QML_CONTROLLER(RankManager, RankManager)
CASESIM_QML_CONTROLLER(SaveLoad, SaveLoad)
CASESIM_QML_CONTROLLER(DBManager, DBManager)
CASESIM_QML_CONTROLLER(casechoose, Casechoose)
CASESIM_QML_CONTROLLER(CaseScript, CaseScript)
CASESIM_QML_CONTROLLER(Scroll, Scroll)
CASESIM_QML_CONTROLLER(SaveWeapon, SaveWeapon)
CASESIM_QML_CONTROLLER(ContractManager, ContractManager)
CASESIM_QML_CONTROLLER(Shopmenu, Shopmenu)
CASESIM_QML_CONTROLLER(ChatManager, ChatManager)
CASESIM_QML_CONTROLLER(HouseVideo, HouseVideo)
CASESIM_QML_CONTROLLER(ServicesPanels, ServicesPanels)
CASESIM_QML_CONTROLLER(AccountTransfer, AccountTransfer)
CASESIM_QML_CONTROLLER(PanelTexts, PanelTexts)
CASESIM_QML_CONTROLLER(OddsPanel, OddsPanel)
CASESIM_QML_CONTROLLER(PlayerHistory, PlayerHistory)
CASESIM_QML_CONTROLLER(DailyReward, DailyReward)
