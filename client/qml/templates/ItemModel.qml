import QtQuick
import QtQuick3D
import Casesim.Engine

// One item's 3D model: its mesh, wearing the item's picture. Copies are made with both set:
// meshUrl (the model file of Resources/models) and pictureUrl (the item picture).
Model {
    id: itemModel
    property url meshUrl
    property url pictureUrl

    geometry: MeshGeometry { source: itemModel.meshUrl }
    materials: PrincipledMaterial {
        baseColorMap: Texture {
            source: itemModel.pictureUrl
            generateMipmaps: true
            // The mesh files count v from the top of the picture, as images do.
            flipV: true
            mipFilter: Texture.Linear
        }
        metalness: 0.2
        roughness: 0.45
        cullMode: Material.NoCulling
    }
}
