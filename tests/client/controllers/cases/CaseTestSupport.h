#pragma once

#include "../GameFixture.h"
#include "controllers/cases/CaseScript.h"
#include "model/StripPattern.h"
#include "controllers/cases/casechoose.h"
#include "model/ItemIdentity.h"
#include "controllers/inventory/HolderItem.h"
#include "controllers/menu/MainMenu.h"
#include "controllers/inventory/SaveWeapon.h"
#include "controllers/shop/Knifeshop.h"

#include <QList>

// Openings with a chosen outcome: the random source is told every draw an
// opening makes (velocity, the hidden knife, then per slot the roll and the
// picture draw), so all 130 slots come out alike and the drop is known.
class CaseFixture : public GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        MainMenu::mainMenu->caseandshop();  // the cases tab, where openings happen
        frame();
    }

    struct Forced {
        float velocity = 3.2f;
        QList<int> hidden = {0, 0};  // k, p; or the six knife-case tier draws
        int roll = 0;
        int pick = 0;
    };

    void force(int caseNumber, const Forced& f) {
        random.clearForced();
        random.forceFloats({f.velocity});
        QList<int> ints = f.hidden;
        const CaseInfo* info = CaseScript::cs->cases.find(caseNumber);
        for (int i = 0; i < CaseScript::kSlots; ++i) {
            ints.append(f.roll);
            if (info && info->pattern.slot(f.roll).drawsPicture) ints.append(f.pick);
        }
        random.forceInts(ints);
    }

    // Opens a case's screen and then the case itself for free, as a watched
    // video does, with a chosen outcome.
    void openFree(int caseNumber, const Forced& f) {
        casechoose::Casechoose->opencase(caseNumber);
        force(caseNumber, f);
        CaseScript::cs->caseBttnRew(caseNumber);
    }
    // The same, and runs the strip to rest.
    void openAndRest(int caseNumber, const Forced& f) {
        openFree(caseNumber, f);
        ASSERT_TRUE(CaseScript::cs->opencase || caseNumber == 2);
        ASSERT_TRUE(runUntil([] { return CaseScript::cs->temp == 1; }, 20)) << "the strip never came to rest";
        frame();
    }

    QList<QQuickItem*> stripSlots() const { return platform::ui::children(CaseScript::cs->sp); }
    static bool hasOverlay(QQuickItem* slot) {
        for (QQuickItem* c : platform::ui::children(slot)) {
            if (platform::ui::name(c) == QLatin1String("stattrack(Clone)")) return true;
        }
        return false;
    }
    const Knifes* entry(const QString& picture) const {
        return item::findEntry(Knifeshop::knifeshop->knifelist, picture);
    }
    QString poolPicture(int caseNumber, int pool, int index) const {
        return CaseScript::cs->ws[caseNumber].pool(pool).value(index);
    }
};
