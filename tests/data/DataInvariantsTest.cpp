// Invariants of the game's data (data/*.json) and of the resources drawn from it.
#include "model/CaseOdds.h"
#include "model/ItemCatalogue.h"
#include "model/ItemIdentity.h"
#include "model/CaseCatalogue.h"
#include "core/Log.h"
#include "engine/MeshGeometry.h"
#include "core/Resources.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>

namespace {

// Loads the real data once for the whole suite and shares it between the tests, which only read
// it. catalogue_ keeps the items as loaded, while normalised_ is a copy that went through
// item::normalise() and serves lookups by picture and the price and knife checks.
class GameData : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // Quiet while loading: complaints are kept in the errors lists, and the assertions print
        // them.
        platform::Log::setEcho(false);
        catalogue_ = new ItemCatalogue(ItemCatalogue::loadDefault());
        cases_ = new CaseCatalogue(CaseCatalogue::loadDefault());
        // A separate list, so that normalising leaves the loaded one as the file gave it.
        normalised_ = new QList<Knifes>(catalogue_->knifelist);
        item::normalise(*normalised_);
        platform::Log::setEcho(true);
    }
    static void TearDownTestSuite() {
        delete catalogue_;
        delete cases_;
        delete normalised_;
    }
    // Every check below needs the real data: without it they would pass on empty lists.
    void SetUp() override {
        // A fatal failure in SetUp() keeps the test body from running, so the bodies may rely on
        // these sizes.
        ASSERT_EQ(catalogue_->knifelist.size(), 289) << catalogue_->errors.join("\n").toStdString();
        ASSERT_EQ(cases_->cases.size(), CaseCatalogue::kCases) << cases_->errors.join("\n").toStdString();
        ASSERT_FALSE(platform::Resources::pictures("Sprites/").isEmpty())
            << "no generated resources in " << platform::Resources::root().toStdString();
    }
    // Gives a pointer into normalised_, or null for a picture the catalogue does not have; callers
    // assert on it before use.
    static const Knifes* entry(const QString& picture) { return item::findEntry(*normalised_, picture); }
    static QString path(const QString& relative) { return platform::Resources::path(relative); }

    // Static because SetUpTestSuite() is static and runs before there is a fixture object.
    static ItemCatalogue* catalogue_;
    static CaseCatalogue* cases_;
    static QList<Knifes>* normalised_;
};
ItemCatalogue* GameData::catalogue_ = nullptr;
CaseCatalogue* GameData::cases_ = nullptr;
QList<Knifes>* GameData::normalised_ = nullptr;

// Keeps the order of the folder, which matters where position N has to be the picture numbered N.
QStringList names(const platform::PictureList& pictures) {
    QStringList out;
    for (const platform::Picture& p : pictures)
        out.append(p.name);
    return out;
}

// The picture names of each knife family's folder, in family order.
QList<QStringList> knifeFamilyPictures() {
    QList<QStringList> families;
    for (const QString& f : item::knifeFamilies())
        families.append(names(platform::Resources::pictures(f + "/")));
    return families;
}

}  // namespace

TEST_F(GameData, FilesLoadWithoutComplaint) {
    EXPECT_TRUE(catalogue_->ok()) << catalogue_->errors.join("\n").toStdString();
    EXPECT_TRUE(cases_->ok()) << cases_->errors.join("\n").toStdString();
}

// Goes from the entries to the ranges and back: the loop checks each id and name on its own and
// gathers the numbers per collection, then the gathered sets are held against the folder table,
// where a gap or a surplus shows.
TEST_F(GameData, IdsFillEveryCollectionRangeExactly) {
    ASSERT_EQ(catalogue_->knifelist.size(), 289);
    QSet<int> ids;
    QHash<QString, QSet<int>> numbers;
    for (const Knifes& e : catalogue_->knifelist) {
        SCOPED_TRACE(e.SpriteName.toStdString());
        // Tested before the insert, so the second use of an id is the one reported.
        EXPECT_FALSE(ids.contains(e.knifeID)) << "id " << e.knifeID << " twice";
        ids.insert(e.knifeID);
        const QString collection = item::collectionOfId(e.knifeID);
        // Fatal, because the name is cut by the length of the collection just below.
        ASSERT_FALSE(collection.isEmpty()) << "id " << e.knifeID << " belongs to no collection";
        EXPECT_EQ(item::collectionOf(e.SpriteName), collection);
        // Skips the collection name and the underscore. Writing the number back must give the same
        // name, so "07" fails because it comes back as "7", and text that is no number comes back
        // as "0".
        const QString number = e.SpriteName.mid(collection.size() + 1);
        EXPECT_EQ(e.SpriteName, collection + "_" + QString::number(number.toInt()))
            << "collection, \"_\", number";
        numbers[collection].insert(number.toInt());
        EXPECT_GE(item::tierOf(e.type), 0) << "type " << e.type.toStdString();
        EXPECT_GT(e.knifePrice, 0);
        EXPECT_FALSE(e.weapName.isEmpty());
        EXPECT_FALSE(e.model.isEmpty());
    }
    for (const item::CollectionFolder& f : item::collectionFolders()) {
        // Both ends belong to the range: ids 10 to 12 would make 3 pictures, numbered 0, 1 and 2.
        const int count = f.lastId - f.firstId + 1;
        QSet<int> expected;
        for (int n = 0; n < count; ++n)
            expected.insert(n);
        EXPECT_EQ(numbers.value(f.collection), expected)
            << f.collection.toStdString() << ": pictures numbered 0 to " << count - 1;
    }
}

TEST_F(GameData, PricesRiseWithQualityAndKnivesAreTheDearest) {
    // Starting at the opposite extremes lets the first price of each kind replace the start value.
    int dearestWeapon = 0, cheapestKnife = INT_MAX;
    QHash<QString, QHash<int, QPair<int, int>>> ranges;  // collection -> tier -> (min, max)
    for (const Knifes& e : *normalised_) {
        // Set on knives in the normalised list; they are kept out of the quality ranges and only
        // compared with the dearest weapon.
        if (e.bought) {
            cheapestKnife = std::min(cheapestKnife, e.knifePrice);
            continue;
        }
        dearestWeapon = std::max(dearestWeapon, e.knifePrice);
        auto& r = ranges[item::collectionOf(e.SpriteName)][item::tierOf(e.type)];
        // A fresh entry is (0, 0), and a first value of 0 means no price yet, which works because
        // prices are above 0. Prices 30 and then 20 give (30, 30) and then (20, 30).
        r = r.first == 0 ? qMakePair(e.knifePrice, e.knifePrice)
                         : qMakePair(std::min(r.first, e.knifePrice), std::max(r.second, e.knifePrice));
    }
    EXPECT_LT(dearestWeapon, cheapestKnife);
    for (auto c = ranges.cbegin(); c != ranges.cend(); ++c) {
        for (int t = 0; t < 5; ++t) {
            // Compares each pair of tiers, not only neighbours, so a collection without tier 1
            // still has tier 0 checked against tier 2. It is enough that the dearest of the lower
            // tier costs less than the cheapest of the higher one.
            for (int u = t + 1; u < 5; ++u) {
                if (!c->contains(t) || !c->contains(u))
                    continue;
                EXPECT_LT(c->value(t).second, c->value(u).first)
                    << c.key().toStdString() << ": every " << item::qualityTypes()[u].toStdString()
                    << " costs more than every " << item::qualityTypes()[t].toStdString();
            }
        }
    }
}

TEST_F(GameData, EveryPictureIsInSpritesAndInItsCollectionFolder) {
    const QStringList sprites = names(platform::Resources::pictures("Sprites/"));
    QStringList catalogueNames;
    for (const Knifes& e : catalogue_->knifelist)
        catalogueNames.append(e.SpriteName);
    // Equal sets rule out both a picture without an entry and an entry without a picture.
    EXPECT_EQ(QSet<QString>(sprites.begin(), sprites.end()),
              QSet<QString>(catalogueNames.begin(), catalogueNames.end()));
    for (const item::CollectionFolder& f : item::collectionFolders()) {
        // index N of a folder is the picture named collection_N
        const QStringList folder = names(platform::Resources::pictures(f.folder));
        // Fatal, since a wrong count would shift the positions compared below.
        ASSERT_EQ(folder.size(), f.lastId - f.firstId + 1) << f.folder.toStdString();
        for (int n = 0; n < folder.size(); ++n)
            EXPECT_EQ(folder[n], f.collection + "_" + QString::number(n));
    }
    for (const Knifes& e : catalogue_->knifelist) {
        QFile a(path("Sprites/" + e.SpriteName + ".png")),
            b(path(item::collectionOf(e.SpriteName) + "/" + e.SpriteName + ".png"));
        ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly)) << e.SpriteName.toStdString();
        const QByteArray bytes = a.readAll();
        EXPECT_EQ(bytes, b.readAll())
            << e.SpriteName.toStdString() << " differs between Sprites/ and its folder";
        const QImage img = QImage::fromData(bytes);
        // The silhouette test below relies on this size when it scales texture coordinates to
        // pixels.
        EXPECT_EQ(img.size(), QSize(512, 256));
        EXPECT_TRUE(img.hasAlphaChannel());
        EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0) << "transparent around the item";
    }
}

// The model wears the picture: its flat front faces, mapped back to picture coordinates, must cover the
// very silhouette the picture draws.
TEST_F(GameData, EveryModelHasItsSuffixedMeshWearingThePictureSilhouette) {
    // Several items may share a model. The first item in the catalogue stands for it, and its
    // picture is the one the mesh is compared with.
    QHash<QString, QString> firstPicture;
    for (const Knifes& e : catalogue_->knifelist) {
        if (!firstPicture.contains(e.model))
            firstPicture.insert(e.model, e.SpriteName);
    }
    const platform::ModelList models = platform::Resources::models("models/");
    EXPECT_EQ(models.size(), firstPicture.size()) << "one model per model name, nothing else";
    for (auto it = firstPicture.cbegin(); it != firstPicture.cend(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        const platform::ModelList found = item::modelsFor(models, it.key());
        // Exactly one match: none would leave the item without a body, and two would leave it open
        // which mesh is meant.
        ASSERT_EQ(found.size(), 1);
        platform::MeshGeometry::Mesh mesh;
        QString error;
        ASSERT_TRUE(platform::MeshGeometry::read(found[0].url.toLocalFile(), mesh, &error))
            << error.toStdString();
        // The bounds hold the minimum of x, y and z at 0 to 2 and the maximum at 3 to 5. The item
        // lies along x, stands up along z and has its thickness along y.
        EXPECT_NEAR(mesh.bounds[3] - mesh.bounds[0], 0.6, 0.01) << "about 0.6 units long";
        EXPECT_NEAR(mesh.bounds[0] + mesh.bounds[3], 0.0, 0.01) << "centred on the origin";
        EXPECT_NEAR(mesh.bounds[2] + mesh.bounds[5], 0.0, 0.01);
        EXPECT_LT(mesh.bounds[4] - mesh.bounds[1], mesh.bounds[5] - mesh.bounds[2])
            << "thinner than it is tall";

        // Eight floats make a vertex: position at 0 to 2, normal at 3 to 5, texture coordinates at
        // 6 and 7. Vertex 3 therefore starts at float 24.
        const auto* v = reinterpret_cast<const float*>(mesh.vertices.constData());
        const auto* idx = reinterpret_cast<const quint32*>(mesh.indices.constData());
        const QImage picture(path("Sprites/" + it.value() + ".png"));
        // A mask of the picture's size; a pixel turns to 255 when a front triangle covers its
        // centre.
        QImage covered(picture.size(), QImage::Format_Grayscale8);
        covered.fill(0);
        int wrongWinding = 0;
        for (quint32 t = 0; t + 2 < mesh.indexCount; t += 3) {
            const float* a = v + idx[t] * 8;
            const float* b = v + idx[t + 1] * 8;
            const float* c = v + idx[t + 2] * 8;
            // counter-clockwise around the stored normal
            const float ux = b[0] - a[0], uy = b[1] - a[1], uz = b[2] - a[2], wx = c[0] - a[0],
                        wy = c[1] - a[1], wz = c[2] - a[2];
            // The cross product of two edges points to the side from which the corners run
            // counter-clockwise. With a at the origin, b at (1,0,0) and c at (0,0,1) it is
            // (0,-1,0), which fits a stored front normal of -y.
            const float n[3] = {uy * wz - uz * wy, uz * wx - ux * wz, ux * wy - uy * wx};
            // Zero counts as wrong too, so a triangle without area is reported here. This runs
            // before the front-face test and so covers the back and the sides as well.
            if (n[0] * a[3] + n[1] * a[4] + n[2] * a[5] <= 0)
                ++wrongWinding;
            if (a[4] > -0.99f)
                continue;  // the front face only (normal -y)
            // rasterise the triangle in picture coordinates, from its texture coordinates
            const QPointF p[3] = {
                {a[6] * 512.0, a[7] * 256.0}, {b[6] * 512.0, b[7] * 256.0}, {c[6] * 512.0, c[7] * 256.0}};
            // The box around the triangle is clamped to the picture, which keeps the scanLine()
            // writes below inside the image.
            const int x0 = std::max(0, int(std::floor(std::min({p[0].x(), p[1].x(), p[2].x()}))));
            const int x1 = std::min(511, int(std::ceil(std::max({p[0].x(), p[1].x(), p[2].x()}))));
            const int y0 = std::max(0, int(std::floor(std::min({p[0].y(), p[1].y(), p[2].y()}))));
            const int y1 = std::min(255, int(std::ceil(std::max({p[0].y(), p[1].y(), p[2].y()}))));
            // Twice the signed area. Dividing by it makes the weights below come out the same for
            // either winding on the picture.
            const double area =
                (p[1].x() - p[0].x()) * (p[2].y() - p[0].y()) - (p[2].x() - p[0].x()) * (p[1].y() - p[0].y());
            // A triangle seen edge-on covers no pixel and would mean dividing by almost zero.
            if (std::abs(area) < 1e-9)
                continue;
            for (int y = y0; y <= y1; ++y) {
                for (int x = x0; x <= x1; ++x) {
                    // Coverage is decided at the pixel's centre, hence the halves.
                    const double px = x + 0.5, py = y + 0.5;
                    // The weights of the first two corners; the third is what is left to 1, so the
                    // point lies inside when none is negative. For corners (0,0), (4,0), (0,4) and
                    // pixel (1,1), the centre (1.5,1.5) gives 0.25 and 0.375, which is inside.
                    const double w0 =
                        ((p[1].x() - px) * (p[2].y() - py) - (p[2].x() - px) * (p[1].y() - py)) / area;
                    const double w1 =
                        ((p[2].x() - px) * (p[0].y() - py) - (p[0].x() - px) * (p[2].y() - py)) / area;
                    if (w0 >= 0 && w1 >= 0 && w0 + w1 <= 1)
                        covered.scanLine(y)[x] = 255;
                }
            }
        }
        EXPECT_EQ(wrongWinding, 0) << "triangles wound clockwise about their normal";
        // Pixels on the anti-aliased outline may go either way; everywhere else picture and mesh agree.
        auto opaque = [&](int x, int y) {
            // The clamp lets a neighbour beyond the border repeat the border pixel. An alpha of
            // 170 is two thirds of full opacity, so faint outline pixels count as outside.
            return qAlpha(picture.pixel(std::clamp(x, 0, 511), std::clamp(y, 0, 255))) >= 170;
        };
        int inside = 0, mismatched = 0;
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 512; ++x) {
                const bool here = opaque(x, y);
                inside += here;
                if (here == (covered.constScanLine(y)[x] != 0))
                    continue;
                // A difference is forgiven when some pixel at most two steps away, in the 5 by 5
                // square around it, has the other opacity; only differences farther from the
                // outline are counted.
                bool edge = false;
                for (int dy = -2; dy <= 2 && !edge; ++dy) {
                    for (int dx = -2; dx <= 2 && !edge; ++dx)
                        edge = opaque(x + dx, y + dy) != here;
                }
                mismatched += !edge;
            }
        }
        // Keeps an almost empty picture from passing, and keeps the division below away from zero.
        ASSERT_GT(inside, 2000);
        // Of 10000 opaque pixels at most 19 may differ; 20 would already reach the limit.
        EXPECT_LT(double(mismatched) / inside, 0.002)
            << mismatched << " of " << inside << " pixels differ away from the outline";
    }
}

TEST_F(GameData, OneLogoPerCollectionAndADefaultAtTen) {
    const QStringList& logos = catalogue_->collectlogo;
    // The default logo is read by index next, so the list must be longer than that index.
    ASSERT_GT(logos.size(), ItemCatalogue::kDefaultLogo);
    EXPECT_EQ(item::folderOfCollection(logos[ItemCatalogue::kDefaultLogo]), nullptr)
        << "the default logo matches no collection";
    for (const item::CollectionFolder& f : item::collectionFolders())
        EXPECT_EQ(logos.count(f.collection), 1) << f.collection.toStdString();
    // Distinct names are counted, so a logo listed twice needs one file, and a stray file in the
    // folder shows up as a surplus.
    EXPECT_EQ(names(platform::Resources::pictures("logos/")).size(),
              QSet<QString>(logos.begin(), logos.end()).size());
    for (const QString& l : logos)
        EXPECT_TRUE(QFileInfo::exists(path("logos/" + l + ".png"))) << l.toStdString();
    for (const char* ui :
         {"secret", "stattrack", "Active", "Noactive", "coin", "app", "tab_profile", "tab_profile_pressed",
          "tab_cases", "tab_cases_pressed", "tab_inventory", "tab_inventory_pressed", "tab_settings",
          "tab_settings_pressed", "tab_chat", "tab_chat_pressed"}) {
        EXPECT_TRUE(QFileInfo::exists(path(QString("ui/") + ui + ".png"))) << ui;
    }
}

TEST_F(GameData, CaseTableAsTheGamePlaysIt) {
    using K = StripPattern::Kind;
    // An empty price marks a case that is not bought with coins of a fixed amount. In a Single row
    // the first of the three numbers is the single bound, and the other two are not compared.
    struct Row {
        int number;
        std::optional<int> price;
        K kind;
        int b, f, p;
        const char* modelSet;
    };
    const Row rows[] = {
        {0, {}, K::Free, 10, 5, 5, "weapsfree1"},
        {1, {}, K::Free, 10, 5, 5, "weapsfree2"},
        {2, {}, K::Coins, 0, 0, 0, ""},
        {3, {}, K::Blank, 0, 0, 0, ""},
        {4, {}, K::Blank, 0, 0, 0, ""},
        {5, {}, K::Blank, 0, 0, 0, ""},
        {6, 70, K::Standard, 3, 5, 4, "weaps0"},
        {7, 90, K::Standard, 3, 8, 4, "weaps1"},
        {8, 80, K::Standard, 3, 6, 4, "weaps2"},
        {9, 70, K::Standard, 3, 8, 3, "weaps3"},
        {10, 70, K::Standard, 3, 5, 4, "weaps4"},
        {11, 70, K::Standard, 4, 6, 4, "weaps5"},
        {12, 100, K::Standard, 3, 8, 3, "weaps6"},
        {13, 100, K::Standard, 3, 9, 4, "weaps7"},
        {14, 80, K::Standard, 3, 10, 4, "weaps8"},
        {15, 100, K::Shifted, 3, 8, 4, "weaps9"},
        {16, 43, K::Single, 31, 0, 0, "weaps16"},
        {17, 50, K::Single, 73, 0, 0, "weaps17"},
        {18, 100, K::Single, 38, 0, 0, "weaps18"},
        {19, 6500, K::Knife, 0, 0, 0, ""},
        {20, 100, K::Shifted, 3, 3, 3, "weaps19"},
        {21, 100, K::Shifted, 3, 3, 3, "weaps20"},
        {22, 80, K::Standard, 3, 8, 4, "weaps10"},
        {23, 80, K::LatePurple, 3, 3, 3, "weaps23"},
        {24, 80, K::Shifted, 3, 3, 3, "weaps24"},
    };
    // Together with the 25 rows, numbered 0 to 24, this means that no case goes unchecked.
    ASSERT_EQ(cases_->cases.size(), 25);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.number);
        const CaseInfo* c = cases_->find(r.number);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->price, r.price);
        EXPECT_EQ(c->pattern.kind(), r.kind);
        EXPECT_EQ(c->modelSet, r.modelSet);
        EXPECT_FALSE(c->name.isEmpty());
        EXPECT_TRUE(QFileInfo::exists(path("cases/" + c->art + ".png"))) << c->art.toStdString();
        // The rows whose three numbers are 0, the Coins, Blank and Knife ones, take neither
        // branch, so only their kind and the common fields are compared.
        if (r.kind == K::Single) {
            EXPECT_EQ(c->pattern.singleBound(), r.b);
        } else if (r.b) {
            EXPECT_EQ(c->pattern.b(), r.b);
            EXPECT_EQ(c->pattern.f(), r.f);
            EXPECT_EQ(c->pattern.p(), r.p);
        }
    }
    // The three Single cases also fix a tier, a pool and a StatTrack range. The range 1 to 300 is
    // 300 rolls, the same 300 that the share table further down expects for case 16.
    const CaseInfo* c16 = cases_->find(16);
    const CaseInfo* c17 = cases_->find(17);
    const CaseInfo* c18 = cases_->find(18);
    EXPECT_EQ(c16->pattern.singleTier(), 1);
    EXPECT_EQ(c16->pattern.singlePool(), StripPattern::blueW);
    EXPECT_EQ(std::pair(c16->pattern.stattrackFrom(), c16->pattern.stattrackTo()), std::pair(1, 300));
    EXPECT_EQ(c17->pattern.singleTier(), 3);
    EXPECT_EQ(c17->pattern.singlePool(), StripPattern::fioletW);
    EXPECT_EQ(std::pair(c17->pattern.stattrackFrom(), c17->pattern.stattrackTo()), std::pair(1, 150));
    EXPECT_EQ(c18->pattern.singleTier(), 4);
    EXPECT_EQ(c18->pattern.singlePool(), StripPattern::pinkW);
    EXPECT_EQ(std::pair(c18->pattern.stattrackFrom(), c18->pattern.stattrackTo()), std::pair(1, 150));
}

// What a drop looks up: the picture of every slot that is not "red" (and not the coin or knife case) is
// a catalogue picture whose quality is the slot's tag, found once in the case's picture set.
TEST_F(GameData, EveryPoolIsLongEnoughAndEveryLookedUpPictureMatchesItsSlot) {
    const QStringList strip = names(platform::Resources::pictures("strip/"));
    for (const CaseInfo& c : cases_->cases) {
        SCOPED_TRACE(QString("case %1").arg(c.number).toStdString());
        EXPECT_TRUE(cases_->fillable(c.number)) << cases_->problems(c.number).join("\n").toStdString();
        EXPECT_FALSE(c.ws.redW.isEmpty()) << "redW needs a first picture";
        QStringList set;
        // A model set is either a collection, whose pictures come from its folder, or one of the
        // named sets of the case data.
        if (const item::CollectionFolder* f = item::folderOfField(c.modelSet)) {
            set = names(platform::Resources::pictures(f->folder));
        } else {
            set = cases_->pictureSets.value(c.modelSet);
        }
        // Coins and knife cases do not look their drop up in a set, so for them it is enough that
        // the picture exists.
        const bool looksUp =
            c.pattern.kind() != StripPattern::Kind::Coins && c.pattern.kind() != StripPattern::Kind::Knife;
        // Goes through every roll there is, so a slot that comes up only rarely is checked like
        // the common ones.
        for (int r = 0; r < StripPattern::kRolls; ++r) {
            const StripPattern::Slot s = c.pattern.slot(r);
            if (s.pool < 0)
                continue;
            const QStringList& pool = c.ws.pool(s.pool);
            // A slot that draws can show the first drawBelow pictures of its pool, so 3 means
            // positions 0, 1 and 2; any other slot shows just the first.
            const int shown = s.drawsPicture ? s.drawBelow : 1;
            for (int i = 0; i < shown && i < pool.size(); ++i) {
                const QString& name = pool[i];
                // Tier 5 is the "red" slot. Its picture may come from the strip folder and need
                // not be in the catalogue.
                if (!looksUp || s.tier == 5) {
                    EXPECT_TRUE(strip.contains(name) || entry(name))
                        << name.toStdString() << " has no picture";
                    continue;
                }
                const Knifes* e = entry(name);
                // Fatal, because the entry is read on the next line.
                ASSERT_NE(e, nullptr) << name.toStdString() << " is not a catalogue picture";
                EXPECT_EQ(e->type, item::qualityTypes()[s.tier])
                    << name.toStdString() << " on a slot of another quality";
                // None would make the lookup miss, and two would make it ambiguous.
                EXPECT_EQ(set.count(name), 1)
                    << name.toStdString() << " must be once in " << c.modelSet.toStdString();
            }
        }
    }
    for (const QString& setName : CaseCatalogue::namedSetNames()) {
        const QStringList set = cases_->pictureSets.value(setName);
        EXPECT_FALSE(set.isEmpty()) << setName.toStdString();
        // A set drops repeats, so a smaller size than the list gives a duplicate away.
        EXPECT_EQ(QSet<QString>(set.begin(), set.end()).size(), set.size())
            << setName.toStdString() << " repeats a picture";
        for (const QString& n : set)
            EXPECT_NE(entry(n), nullptr) << setName.toStdString() << ": " << n.toStdString();
    }
    EXPECT_TRUE(strip.contains("blank")) << "the plain slot template's picture";
}

TEST_F(GameData, KnifeTierPoolsHoldKnivesFromCheapestToDearest) {
    // Not reset between tiers, so the first knife of a tier may not cost less than the last one of
    // the tier before. Equal prices are allowed.
    int previous = 0;
    // Covers all six tiers together, so a knife may not stand in two of them either.
    QSet<QString> seen;
    for (int t = 0; t < 6; ++t) {
        SCOPED_TRACE(CaseCatalogue::knifeTierNames()[t].toStdString());
        ASSERT_FALSE(cases_->knifeTiers[t].isEmpty());
        for (const QString& k : cases_->knifeTiers[t]) {
            const Knifes* e = entry(k);
            ASSERT_NE(e, nullptr) << k.toStdString();
            EXPECT_TRUE(e->bought) << k.toStdString() << " is no knife";
            EXPECT_GE(e->knifePrice, previous) << k.toStdString();
            EXPECT_FALSE(seen.contains(k)) << k.toStdString() << " twice";
            seen.insert(k);
            previous = e->knifePrice;
        }
    }
    for (int f = 0; f < 10; ++f)
        EXPECT_FALSE(platform::Resources::pictures(item::knifeFamilies()[f] + "/").isEmpty());
}

TEST_F(GameData, SlotSharesPerCaseFollowTheOdds) {
    using Shares = std::array<int, 6>;
    // Shares are counts of rolls by tier, and each row of the first kind adds up to 1000: 101 +
    // 500 + 395 + 4 for the standard cases. The second kind is the StatTrack part of these, 40 of
    // the 101 for instance, and an empty pair of braces means zeros.
    struct Row {
        QList<int> cases;
        Shares all, stattrack;
    };
    const Row rows[] = {
        {{0, 1}, {0, 0, 751, 150, 99, 0}, {}},
        {{2}, {251, 250, 250, 150, 90, 9}, {}},
        {{3, 4, 5}, {1000, 0, 0, 0, 0, 0}, {}},
        {{6, 7, 8, 9, 10, 11, 12, 13, 14, 22}, {0, 0, 101, 500, 395, 4}, {0, 0, 40, 100, 30, 0}},
        {{15, 20, 21, 24}, {0, 101, 500, 395, 0, 4}, {0, 40, 100, 30, 0, 0}},
        {{23}, {0, 101, 850, 45, 0, 4}, {0, 40, 100, 0, 0, 0}},
        {{16}, {0, 1000, 0, 0, 0, 0}, {0, 300, 0, 0, 0, 0}},
        {{17}, {0, 0, 0, 1000, 0, 0}, {0, 0, 0, 150, 0, 0}},
        {{18}, {0, 0, 0, 0, 1000, 0}, {0, 0, 0, 0, 150, 0}},
        {{19}, {51, 450, 350, 135, 10, 4}, {}},
    };
    // Gathered once, since the odds of each case are computed with the same families.
    const QList<QStringList> families = knifeFamilyPictures();
    for (const Row& r : rows) {
        for (int n : r.cases) {
            SCOPED_TRACE(n);
            const CaseOdds odds = CaseOdds::compute(*cases_->find(n), *cases_, families);
            EXPECT_EQ(odds.slotShares, r.all);
            EXPECT_EQ(odds.stattrackShares, r.stattrack);
            double total = 0;
            for (const CaseOdds::Item& i : odds.items)
                total += i.chance;
            // Cases 3 to 5 are blank and drop nothing, so their chances add up to 0 instead of 1.
            // The tolerance is for rounding in the sum.
            EXPECT_NEAR(total, n >= 3 && n <= 5 ? 0.0 : 1.0, 1e-9) << "the chances of a drop add up";
        }
    }
}

// Keeping a drop and selling it from the inventory gives back 70 % of its price (StatTrack doubled); a
// paid case should return between 55 % and 85 % of what it costs.
TEST_F(GameData, PaidCasesReturnAFairShareOfTheirPrice) {
    const QList<QStringList> families = knifeFamilyPictures();
    for (const CaseInfo& c : cases_->cases) {
        // Without a price there is nothing to measure the return against, and the division below
        // would have no divisor.
        if (!c.price)
            continue;
        // Collects the items for which no price was found; the list must stay empty for the
        // expected value to cover the whole case.
        QStringList unpriced;
        const double value =
            CaseOdds::compute(c, *cases_, families).expectedSaleValue(*normalised_, &unpriced);
        EXPECT_TRUE(unpriced.isEmpty()) << "case " << c.number;
        // The limits scale with the price: a case for 100 must return 55 to 85 on average, the
        // knife case for 6500 between 3575 and 5525.
        EXPECT_GE(value / *c.price, 0.55) << "case " << c.number << " returns " << value;
        EXPECT_LE(value / *c.price, 0.85) << "case " << c.number << " returns " << value;
    }
}

TEST_F(GameData, SoundsAreShortMonoClips) {
    for (const char* name : {"click", "tabclick", "purchase", "coin", "error", "contract", "soundoff", "tick",
                             "drop", "reveal"}) {
        SCOPED_TRACE(name);
        QFile f(path(QString("sounds/") + name + ".wav"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray w = f.readAll();
        // The fields below are read at fixed places in a 44-byte header, so a shorter file must
        // stop the test here.
        ASSERT_GT(w.size(), 44);
        // WAV numbers are little-endian; reading them through these helpers gives the right value
        // on any host and needs no alignment.
        auto u16 = [&](int at) { return qFromLittleEndian<quint16>(w.constData() + at); };
        auto u32 = [&](int at) { return qFromLittleEndian<quint32>(w.constData() + at); };
        EXPECT_EQ(w.left(4), "RIFF");
        EXPECT_EQ(w.mid(8, 8), "WAVEfmt ");
        EXPECT_EQ(u16(20), 1) << "PCM";
        EXPECT_EQ(u16(22), 1) << "mono";
        EXPECT_EQ(u32(24), 44100u);
        EXPECT_EQ(u16(34), 16);
        // The length of the sample data. It must equal the file size less the header, so no
        // further chunk may follow the samples.
        const quint32 bytes = u32(40);
        EXPECT_EQ(bytes + 44, quint32(w.size()));
        // Two bytes a sample at 44100 a second, so the limit of 1.5 seconds is 132300 bytes.
        EXPECT_LT(bytes / 2.0 / 44100, 1.5) << "seconds";
        int peak = 0;
        // The bound on i + 1 skips a lone last byte. Each sample is widened to int before abs(),
        // because 32768 does not fit into 16 bits.
        for (quint32 i = 44; i + 1 < quint32(w.size()); i += 2)
            peak = std::max(peak, std::abs(int(qFromLittleEndian<qint16>(w.constData() + i))));
        EXPECT_GT(peak, 3000) << "audible";
        EXPECT_LT(peak, 32000) << "not clipped";
    }
}
