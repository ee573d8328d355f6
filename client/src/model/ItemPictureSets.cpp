/*
 * Loads the picture folders and models and hands the pictures out by collection or knife family,
 * with the folder table in ItemIdentity translating a collection into the field key used when
 * loading.
 */
#include "ItemPictureSets.h"

#include "ItemIdentity.h"
#include "core/Log.h"
#include "core/Resources.h"

ItemPictureSets ItemPictureSets::load() {
    ItemPictureSets s;
    auto report = [](const QString& folder, qsizetype count) {
        if (count == 0)
            platform::Log::write("Resources: the folder " + folder + " is empty or missing");
    };
    for (const item::CollectionFolder& f : item::collectionFolders()) {
        platform::PictureList pictures = platform::Resources::pictures(f.folder);
        report(f.folder, pictures.size());
        s.fields.insert(f.field, pictures);
    }
    s.models = platform::Resources::models("models/");
    report("models/", s.models.size());
    s.shopSprite = platform::Resources::pictures("Sprites/");
    report("Sprites/", s.shopSprite.size());
    return s;
}

platform::PictureList ItemPictureSets::collection(const QString& collection) const {
    const item::CollectionFolder* f = item::folderOfCollection(collection);
    return f ? fields.value(f->field) : platform::PictureList();
}

platform::PictureList ItemPictureSets::knifeFamily(int index) const {
    // An index outside the list yields an empty name, which belongs to no folder, so the caller
    // gets an empty picture list.
    return collection(item::knifeFamilies().value(index));
}
