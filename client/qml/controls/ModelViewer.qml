import QtQuick
import QtQuick3D
import Casesim

// A 3D view of one item's model over the interface. The item is the viewer's camera object: shown while
// a model is on view. Models go under the holder, a node named `holderName` ("objprimer" for the drop,
// "exampleobj" for the inventory and the contract); the orbit camera finds the camera through it. The
// models are shown scaled by 10, about 6 units long, at 5 units from the camera.
Item {
    id: viewer
    property string holderName: "objprimer"
    property alias viewCamera: view.camera
    property alias camera: camera
    property alias holder: holder

    View3D {
        id: view
        anchors.fill: parent
        camera: camera
        environment: SceneEnvironment {
            backgroundMode: SceneEnvironment.Transparent
            antialiasingMode: SceneEnvironment.MSAA
            antialiasingQuality: SceneEnvironment.High
        }

        PerspectiveCamera {
            id: camera
            objectName: "mycam"
            position: Qt.vector3d(0, 0, 5)
            clipNear: 0.05
            clipFar: 200
            fieldOfViewOrientation: PerspectiveCamera.Horizontal
            fieldOfView: 72

            // Key and fill travel with the camera, so every side of the model is lit as it turns.
            DirectionalLight {
                eulerRotation: Qt.vector3d(-35, -30, 0)
                brightness: 1.15
                ambientColor: Theme.light.ambient
            }
            DirectionalLight {
                eulerRotation: Qt.vector3d(-5, 45, 0)
                color: Theme.light.fill
                brightness: 0.45
            }
        }
        // A warm rim from behind and above sets the outline off the dark background.
        DirectionalLight {
            eulerRotation: Qt.vector3d(-150, 20, 0)
            color: Theme.light.rim
            brightness: 0.7
        }

        Node {
            id: holder
            objectName: viewer.holderName
            property Item viewer: viewer
            property PerspectiveCamera camera: camera
        }
    }
}
