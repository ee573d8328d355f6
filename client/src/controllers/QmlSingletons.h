#pragma once

#include "controllers/cases/CasePageManager.h"
#include "controllers/cases/CaseScript.h"
#include "controllers/cases/Scroll.h"
#include "controllers/cases/casechoose.h"
#include "controllers/chat/ChatManager.h"
#include "controllers/contracts/ContractManager.h"
#include "controllers/inventory/InventoryManager.h"
#include "controllers/inventory/SaveWeapon.h"
#include "controllers/localisation/LokalizationManager.h"
#include "controllers/menu/HouseVideo.h"
#include "controllers/menu/MainMenu.h"
#include "controllers/menu/ServicesPanels.h"
#include "controllers/presentation/ButtonsAudio.h"
#include "controllers/presentation/CamD.h"
#include "controllers/progression/RankManager.h"
#include "controllers/shop/Knifeshop.h"
#include "controllers/shop/ShopManager.h"
#include "controllers/shop/Shopmenu.h"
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
// onClicked: MainMenu.profile().
//
// Each is declared by a wrapper (QML_FOREIGN) whose create() returns the game's instance. Not
// QML_SINGLETON in the controller's own class: on Qt 6.4 the engine constructs a singleton class
// that can be default-constructed itself and never asks its create(), and most of these can; a foreign
// wrapper's create() is always asked. Not qmlRegisterSingletonInstance() either: that binds one
// instance to the first engine for the whole process, and every game has controllers and a scene
// (an engine) of its own.

struct KnifeshopSingleton {
    Q_GADGET
    QML_FOREIGN(Knifeshop)
    QML_NAMED_ELEMENT(Knifeshop)
    QML_SINGLETON
public:
    static Knifeshop* create(QQmlEngine*, QJSEngine*) { return platform::QmlInstances::take<Knifeshop>(); }
};

struct MainMenuSingleton {
    Q_GADGET
    QML_FOREIGN(MainMenu)
    QML_NAMED_ELEMENT(MainMenu)
    QML_SINGLETON
public:
    static MainMenu* create(QQmlEngine*, QJSEngine*) { return platform::QmlInstances::take<MainMenu>(); }
};

struct LokalizationManagerSingleton {
    Q_GADGET
    QML_FOREIGN(LokalizationManager)
    QML_NAMED_ELEMENT(LokalizationManager)
    QML_SINGLETON
public:
    static LokalizationManager* create(QQmlEngine*, QJSEngine*) {
        return platform::QmlInstances::take<LokalizationManager>();
    }
};

struct ButtonsAudioSingleton {
    Q_GADGET
    QML_FOREIGN(ButtonsAudio)
    QML_NAMED_ELEMENT(ButtonsAudio)
    QML_SINGLETON
public:
    static ButtonsAudio* create(QQmlEngine*, QJSEngine*) {
        return platform::QmlInstances::take<ButtonsAudio>();
    }
};

struct CamDSingleton {
    Q_GADGET
    QML_FOREIGN(CamD)
    QML_NAMED_ELEMENT(CamD)
    QML_SINGLETON
public:
    static CamD* create(QQmlEngine*, QJSEngine*) { return platform::QmlInstances::take<CamD>(); }
};

struct InventoryManagerSingleton {
    Q_GADGET
    QML_FOREIGN(InventoryManager)
    QML_NAMED_ELEMENT(InventoryManager)
    QML_SINGLETON
public:
    static InventoryManager* create(QQmlEngine*, QJSEngine*) {
        return platform::QmlInstances::take<InventoryManager>();
    }
};

struct ShopManagerSingleton {
    Q_GADGET
    QML_FOREIGN(ShopManager)
    QML_NAMED_ELEMENT(ShopManager)
    QML_SINGLETON
public:
    static ShopManager* create(QQmlEngine*, QJSEngine*) {
        return platform::QmlInstances::take<ShopManager>();
    }
};

struct CasePageManagerSingleton {
    Q_GADGET
    QML_FOREIGN(CasePageManager)
    QML_NAMED_ELEMENT(CasePageManager)
    QML_SINGLETON
public:
    static CasePageManager* create(QQmlEngine*, QJSEngine*) {
        return platform::QmlInstances::take<CasePageManager>();
    }
};

struct RankManagerSingleton {
    Q_GADGET
    QML_FOREIGN(RankManager)
    QML_NAMED_ELEMENT(RankManager)
    QML_SINGLETON
public:
    static RankManager* create(QQmlEngine*, QJSEngine*) {
        return platform::QmlInstances::take<RankManager>();
    }
};

struct SaveLoadSingleton {
    Q_GADGET
    QML_FOREIGN(SaveLoad)
    QML_NAMED_ELEMENT(SaveLoad)
    QML_SINGLETON
public:
    static SaveLoad* create(QQmlEngine*, QJSEngine*) { return platform::QmlInstances::take<SaveLoad>(); }
};

struct DBManagerSingleton {
    Q_GADGET
    QML_FOREIGN(DBManager)
    QML_NAMED_ELEMENT(DBManager)
    QML_SINGLETON
public:
    static DBManager* create(QQmlEngine*, QJSEngine*) { return platform::QmlInstances::take<DBManager>(); }
};

struct CasechooseSingleton {
    Q_GADGET
    QML_FOREIGN(casechoose)
    QML_NAMED_ELEMENT(Casechoose)
    QML_SINGLETON
public:
    static casechoose* create(QQmlEngine*, QJSEngine*) { return platform::QmlInstances::take<casechoose>(); }
};

struct CaseScriptSingleton {
    Q_GADGET
    QML_FOREIGN(CaseScript)
    QML_NAMED_ELEMENT(CaseScript)
    QML_SINGLETON
public:
    static CaseScript* create(QQmlEngine*, QJSEngine*) { return platform::QmlInstances::take<CaseScript>(); }
};

struct ScrollSingleton {
    Q_GADGET
    QML_FOREIGN(Scroll)
    QML_NAMED_ELEMENT(Scroll)
    QML_SINGLETON
public:
    static Scroll* create(QQmlEngine*, QJSEngine*) { return platform::QmlInstances::take<Scroll>(); }
};

struct SaveWeaponSingleton {
    Q_GADGET
    QML_FOREIGN(SaveWeapon)
    QML_NAMED_ELEMENT(SaveWeapon)
    QML_SINGLETON
public:
    static SaveWeapon* create(QQmlEngine*, QJSEngine*) { return platform::QmlInstances::take<SaveWeapon>(); }
};

struct ContractManagerSingleton {
    Q_GADGET
    QML_FOREIGN(ContractManager)
    QML_NAMED_ELEMENT(ContractManager)
    QML_SINGLETON
public:
    static ContractManager* create(QQmlEngine*, QJSEngine*) {
        return platform::QmlInstances::take<ContractManager>();
    }
};

struct ShopmenuSingleton {
    Q_GADGET
    QML_FOREIGN(Shopmenu)
    QML_NAMED_ELEMENT(Shopmenu)
    QML_SINGLETON
public:
    static Shopmenu* create(QQmlEngine*, QJSEngine*) { return platform::QmlInstances::take<Shopmenu>(); }
};

struct ChatManagerSingleton {
    Q_GADGET
    QML_FOREIGN(ChatManager)
    QML_NAMED_ELEMENT(ChatManager)
    QML_SINGLETON
public:
    static ChatManager* create(QQmlEngine*, QJSEngine*) {
        return platform::QmlInstances::take<ChatManager>();
    }
};

struct HouseVideoSingleton {
    Q_GADGET
    QML_FOREIGN(HouseVideo)
    QML_NAMED_ELEMENT(HouseVideo)
    QML_SINGLETON
public:
    static HouseVideo* create(QQmlEngine*, QJSEngine*) { return platform::QmlInstances::take<HouseVideo>(); }
};

struct ServicesPanelsSingleton {
    Q_GADGET
    QML_FOREIGN(ServicesPanels)
    QML_NAMED_ELEMENT(ServicesPanels)
    QML_SINGLETON
public:
    static ServicesPanels* create(QQmlEngine*, QJSEngine*) {
        return platform::QmlInstances::take<ServicesPanels>();
    }
};
