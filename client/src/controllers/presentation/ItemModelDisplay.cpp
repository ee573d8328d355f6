/*
 * Builds the viewer copies of an item's model from one template, one for each model that
 * item::modelsFor picks.
 */
#include "ItemModelDisplay.h"

#include "model/ItemIdentity.h"
#include "engine/Template.h"

#include <QVector3D>

QList<QObject*> showItemModel(QObject* holder, const platform::Picture& picture, const QString& modelName,
                              const platform::ModelList& models) {
    // Constructed at the first call and reused by later ones.
    static const platform::Template kModel(QStringLiteral("templates/ItemModel.qml"), QStringLiteral("ItemModel"));
    QList<QObject*> made;
    if (!holder) return made;
    for (const platform::Model3D& m : item::modelsFor(models, modelName)) {
        QObject* copy = kModel.instantiate(holder, {{QStringLiteral("meshUrl"), m.url},
                                                    {QStringLiteral("pictureUrl"), picture.url},
                                                    {QStringLiteral("eulerRotation"), QVector3D(-90, 0, 0)},
                                                    {QStringLiteral("scale"), QVector3D(10, 10, 10)}});
        // A copy that could not be made is left out, so the returned list holds no null pointers
        // but may be shorter than the matches.
        if (copy) made.append(copy);
    }
    return made;
}
