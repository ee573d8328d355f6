#include "TestScene.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <gtest/gtest.h>
#include <random>

namespace ui = platform::ui;

namespace {

const QByteArray kNamedScene = R"(
import QtQuick
Item {
    objectName: "Canvas"; width: 1560; height: 720
    Item { objectName: "a"; Item { objectName: "b" } Item { objectName: "c"; Item { objectName: "b" } } }
    Item { objectName: "c"; Item { objectName: "a" } }
    Item { objectName: "d" }
}
)";

// Made from QML under a parent, the way panels and cards are: the names are set
// while the items are being put together.
const QByteArray kPart = R"(
import QtQuick
Item {
    objectName: "b"
    Item { objectName: "a"; Item { objectName: "d" } }
    Item { objectName: "c" }
}
)";

const QStringList kNames = {"a", "b", "c", "d", "e"};
const QStringList kLookups = {"a",   "b",     "c",   "d",     "e",      "a/b", "c/b",
                              "a/d", "b/a/d", "c/a", "a/c/b", "Canvas", "/"};

QList<QQuickItem*> allUnder(QQuickItem* root) {
    QList<QQuickItem*> out{root};
    for (qsizetype i = 0; i < out.size(); ++i)
        out += out[i]->childItems();
    return out;
}

// Every look-up answered by the scene is the item (or the items, in their
// order) a walk of the scene finds.
void expectSameAsWalk(QQuickItem* root, const std::string& step) {
    for (const QString& name : kLookups) {
        EXPECT_EQ(platform::Scene::current().find(name), ui::find(root, name))
            << "looking up " << name.toStdString() << " after " << step;
        EXPECT_EQ(platform::Scene::current().lookUp(name), ui::find(root, name));
    }
    for (const QString& name : kNames) {
        EXPECT_EQ(platform::Scene::current().findAll(name), ui::findAll(root, name))
            << "every " << name.toStdString() << " after " << step;
    }
}

// An entry of a long list: named before it joins the scene, and never renamed.
class ListEntry : public QQuickItem {
    Q_OBJECT
public:
    using QQuickItem::QQuickItem;
};

// Random changes to the scene, each followed by every look-up against a walk. With `entries`,
// items that keep the name they joined with are made among the others, and grow parts, move,
// restack and go as any item does (they are only never renamed). With `bursts`, some steps make
// several changes before the look-ups: an item taken out, changed while out and put back elsewhere
// (or left out, and let go later), items moved about the scene, and one let go on its way out with
// a new item made at once where it was (as often as not at the same address).
void followRandomChanges(bool entries, bool bursts = false) {
    if (entries)
        platform::Scene::keepsItsName(&ListEntry::staticMetaObject);
    TestScene scene(kNamedScene);
    ASSERT_TRUE(scene.ok());
    QQuickItem* root = scene.root();
    QQmlComponent part(platform::Scene::current().engine());
    part.setData(kPart, QUrl(QStringLiteral("qrc:/Part.qml")));
    ASSERT_TRUE(part.isReady()) << part.errorString().toStdString();

    expectSameAsWalk(root, "loading");
    std::vector<std::unique_ptr<QQuickItem>> outside;  // holders of items left out of the scene
    std::mt19937 random(1515);
    auto pick = [&](const QList<QQuickItem*>& from) { return from[int(random() % from.size())]; };
    for (int step = 0; step < 400; ++step) {
        const QList<QQuickItem*> items = allUnder(root);
        QQuickItem* some = pick(items);
        const QString name = kNames[int(random() % kNames.size())];
        std::string what;
        int kind = int(random() % (7 + (entries ? 1 : 0) + (bursts ? 3 : 0)));
        if (!entries && kind >= 7)
            ++kind;
        switch (kind) {
            case 0: {  // a new named item
                auto* made = new QQuickItem(some);
                made->setObjectName(name);
                what = "adding " + name.toStdString();
                break;
            }
            case 1: {  // a QML part, named while it is made
                QObject* made = part.beginCreate(qmlContext(root));
                auto* top = qobject_cast<QQuickItem*>(made);
                top->setParentItem(some);
                top->setParent(some);
                part.completeCreate();
                what = "making a part";
                break;
            }
            case 2:  // a rename, or a name taken away
                if (some == root || qobject_cast<ListEntry*>(some))
                    continue;
                some->setObjectName(random() % 4 ? name : QString());
                what = "renaming to " + name.toStdString();
                break;
            case 3: {  // moved elsewhere, never into itself
                QQuickItem* to = pick(items);
                if (some == root || to == some || some->isAncestorOf(to))
                    continue;
                ui::moveTo(some, to);
                what = "moving";
                break;
            }
            case 4:  // restacked among its siblings
                if (some == root || some->parentItem()->childItems().size() < 2)
                    continue;
                some->stackBefore(some->parentItem()->childItems().first());
                what = "restacking";
                break;
            case 5:  // let go, with all it holds
                if (some == root || items.size() < 12)
                    continue;
                delete some;
                what = "deleting";
                break;
            case 6: {  // taken out of the scene but kept, then found again once back
                if (some == root)
                    continue;
                QQuickItem* was = some->parentItem();
                some->setParentItem(nullptr);
                expectSameAsWalk(root, "taking out");
                some->setParentItem(was);
                what = "putting back";
                break;
            }
            case 7: {  // a list entry, named before it joins
                auto* entry = new ListEntry;
                entry->setObjectName(name);
                entry->setParentItem(some);
                what = "adding the entry " + name.toStdString();
                break;
            }
            case 8: {  // out, changed while out, then back elsewhere, back where it was, or left out
                if (some == root)
                    continue;
                QQuickItem* was = some->parentItem();
                outside.push_back(std::make_unique<QQuickItem>());
                some->setParentItem(outside.back().get());
                const QList<QQuickItem*> out = allUnder(some);
                if (QQuickItem* inner = pick(out); !qobject_cast<ListEntry*>(inner))
                    inner->setObjectName(name);
                (new QQuickItem(pick(out)))->setObjectName(kNames[int(random() % kNames.size())]);
                if (QQuickItem* part = pick(allUnder(some)); part != some && random() % 2)
                    delete part;
                switch (random() % 3) {
                    case 0: {
                        const QList<QQuickItem*> in = allUnder(root);
                        some->setParentItem(pick(in));
                        what = "taking out, changing and putting back elsewhere";
                        break;
                    }
                    case 1:
                        some->setParentItem(was);
                        what = "taking out, changing and putting back";
                        break;
                    default:
                        what = "taking out and changing";
                        break;
                }
                if (outside.size() > 3 && random() % 2) {  // what was left out long ago is let go
                    qDeleteAll(outside.front()->childItems());
                    outside.erase(outside.begin());
                    what += ", and letting go of what was left out";
                }
                break;
            }
            case 9: {  // moved about the scene a few times in a row
                for (int n = 0; n < 3; ++n) {
                    const QList<QQuickItem*> now = allUnder(root);
                    QQuickItem* moving = pick(now);
                    QQuickItem* to = pick(now);
                    if (moving != root && to != moving && !moving->isAncestorOf(to))
                        ui::moveTo(moving, to);
                }
                what = "moving about";
                break;
            }
            case 10: {  // let go on its way out, and another made at once where it was
                if (some == root || items.size() < 12)
                    continue;
                QQuickItem* was = some->parentItem();
                some->setParentItem(nullptr);
                delete some;
                (new QQuickItem(was))->setObjectName(name);
                what = "letting go on the way out and making " + name.toStdString();
                break;
            }
        }
        expectSameAsWalk(root, what + " at step " + std::to_string(step));
        if (::testing::Test::HasFailure())
            return;
    }
}

TEST(SceneTest, LookUpsFollowTheSceneAsItChanges) {
    followRandomChanges(false);
}

TEST(SceneTest, ItemsThatKeepTheirNamesAreFollowedAsAnyOther) {
    followRandomChanges(true);
}

TEST(SceneTest, LookUpsFollowSeveralChangesMadeBetweenThem) {
    followRandomChanges(false, true);
    followRandomChanges(true, true);
}

// An entry renamed all the same and then let go leaves nothing of it in the index.
TEST(SceneTest, AnEntryRenamedAgainstItsWordIsForgottenWhenItGoes) {
    platform::Scene::keepsItsName(&ListEntry::staticMetaObject);
    TestScene scene(kNamedScene);
    ASSERT_TRUE(scene.ok());
    QQuickItem* root = scene.root();
    QQuickItem* holder = ui::find(root, QStringLiteral("d"));
    for (const bool thenMoved : {false, true}) {
        auto* entry = new ListEntry;
        entry->setObjectName(QStringLiteral("a"));
        entry->setParentItem(holder);
        expectSameAsWalk(root, "adding the entry");
        entry->setObjectName(QStringLiteral("e"));
        if (thenMoved)
            entry->setParentItem(nullptr);  // taken out of the scene, then let go
        delete entry;
        expectSameAsWalk(root, thenMoved ? "taking out the renamed entry" : "deleting the renamed entry");
        EXPECT_EQ(platform::Scene::current().find(QStringLiteral("d/a")), nullptr);
    }
}

TEST(SceneTest, AnewSceneIsIndexedAnew) {
    {
        TestScene first(kNamedScene);
        ASSERT_TRUE(first.ok());
        ASSERT_TRUE(first.find("a/c/b"));
    }
    TestScene second(R"(
import QtQuick
Item { objectName: "Canvas"; Item { objectName: "d"; Item { objectName: "e" } } }
)");
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(second.find("a/c/b"), nullptr);
    ASSERT_TRUE(second.find("d/e"));
    EXPECT_EQ(second.find("d/e")->parentItem(), second.find("d"));
}

}  // namespace

#include "SceneTest.moc"
