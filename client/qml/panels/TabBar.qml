import QtQuick
import Casesim.Controllers
import Casesim

// The tab row on the left: profile, cases, inventory, settings, chat.
Rectangle {
    id: root
    objectName: "leftmenu"
    width: Theme.size.tabBar
    color: Theme.color.bar

    Rectangle {
        anchors { top: parent.top; bottom: parent.bottom; right: parent.right }
        width: 1
        color: Theme.color.stroke
    }

    // The emblem, level with the top bar.
    Item {
        width: parent.width
        height: Theme.size.topBar
        AppLogo {
            anchors.centerIn: parent
            width: 72
            height: 72
        }
    }

    Column {
        y: Theme.size.topBar + 4
        TabButton {
            objectName: "tabprofile"
            iconName: "profileim"
            lineName: "lineprof"
            glyph: "profile"
            pressedPicture: "tab_profile_pressed"
            onClicked: MainMenu.profile()
        }
        TabButton {
            objectName: "tabcases"
            iconName: "caseim"
            lineName: "linecase"
            glyph: "cases"
            pressedPicture: "tab_cases_pressed"
            onClicked: MainMenu.caseandshop()
        }
        TabButton {
            objectName: "tabinventory"
            iconName: "inventim"
            lineName: "lineinv"
            glyph: "inventory"
            pressedPicture: "tab_inventory_pressed"
            onClicked: {
                MainMenu.invent()
                Shopmenu.inventoryshow()
            }
        }
        TabButton {
            objectName: "tabsettings"
            iconName: "settimg"
            lineName: "lineset"
            glyph: "settings"
            pressedPicture: "tab_settings_pressed"
            onClicked: MainMenu.settings()
        }
        TabButton {
            objectName: "tabchat"
            iconName: "chatimg"
            lineName: "linechat"
            glyph: "chat"
            pressedPicture: "tab_chat_pressed"
            onClicked: MainMenu.chatshow()
        }
    }
}
