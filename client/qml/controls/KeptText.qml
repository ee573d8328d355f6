import QtQml

// A text a controller writes and reads by the object's name, kept apart from what draws it (which may be
// built only while it is on screen): KeptText { objectName: "IF"; text: "1" }.
QtObject {
    property string text
}
