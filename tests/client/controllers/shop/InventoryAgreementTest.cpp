// The inventory as the game keeps it (cards taken again by a rebuild, snapshots written from the one
// before and restored from the records kept with them) against the reference that makes every card
// anew and writes and reads every snapshot whole: the same sequences of what a player does, run through
// the real scene in both, give the same cards (in the same order, with the same ids, texts, pictures,
// tags and shown flags, under the same containers), the same snapshot text and the same log lines,
// after every step.
#include "ShopTestSupport.h"

#include "controllers/cases/CaseScript.h"
#include "controllers/cases/casechoose.h"
#include "controllers/localisation/LokalizationManager.h"
#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/OnScreen.h"

namespace ui = platform::ui;

namespace {

// A named action of a sequence. It receives the test object as an argument, so the lambdas need no
// captures and the same list can be run twice, once for each way of keeping the inventory.
struct Step {
    const char* what;
    std::function<void(class InventoryAgreementTest&)> run;
};

// The helpers are public because the steps call them from lambdas through a reference to this
// class. A TEST_F body is in a derived class and couldn't reach protected members that way.
class InventoryAgreementTest : public ShopFixture {
public:
    // The inventory's whole state, as text: one line per card, then the cards under each container,
    // the pager, the caption, the snapshot.
    QStringList state() const {
        // Kept as separate lines, so that a difference between the two runs is reported at the
        // card, record or container it concerns.
        QStringList out;
        for (const auto& c : inventory()->itemHolderList) {
            // An empty slot gets a line of its own, so the lines of the cards after it stay
            // aligned with their positions.
            if (!c) {
                out << "(no card)";
                continue;
            }
            const HolderItem* h = HolderItem::of(c);
            out << QStringList{ui::name(c),
                               ui::tag(c),
                               QString::number(h->itemID),
                               h->weapName,
                               h->SpriteName,
                               h->modelName,
                               h->type,
                               h->stattrack ? "st" : "-",
                               ui::text(h->itemPrice),
                               ui::text(h->itemStat),
                               ui::text(h->itemStat2),
                               ui::picture(h->itemImage).name,
                               ui::shown(c) ? "shown" : "hidden",
                               ui::name(ui::parentOf(c))}
                       .join('|');
        }
        // The records are listed apart from the cards, because both may be right in number and
        // still disagree in content or in the bought flag.
        for (const InvWeapon& w : inventory()->invitems)
            out << QString("record %1 %2 %3 %4")
                       .arg(w.knifeID)
                       .arg(w.SpriteName)
                       .arg(w.knifePrice)
                       .arg(w.bought);
        // Children are written as positions in the inventory's list, since the objects themselves
        // differ between the two runs. A child that is no longer in the list comes out as -1.
        for (const char* container : {"Content2", "weap-list", "contract-list"}) {
            QStringList names;
            for (QQuickItem* c : ui::children(widget(container))) {
                // A card marked for destruction can still be a child of its container. Counting it
                // would report a difference only because the reference replaces cards where the
                // game takes them again.
                if (!platform::Engine::instance().isPendingDestroy(c))
                    names << QString::number(inventory()->itemHolderList.indexOf(c));
            }
            out << QString(container) + ": " + names.join(',');
        }
        // The cards drawn now: those on screen, and only those, have a face.
        QStringList drawn;
        for (qsizetype i = 0; i < inventory()->itemHolderList.size(); ++i) {
            QQuickItem* c = inventory()->itemHolderList[i];
            if (c && platform::OnScreen::instance().faceOf(c))
                drawn << QString::number(i);
            // A hidden card that has a face adds a marker to the line, so a face kept too long by
            // one of the runs shows up in the comparison.
            if (c && platform::OnScreen::instance().faceOf(c) && !c->isVisible())
                drawn << "(hidden with a face)";
        }
        out << "drawn: " + drawn.join(',');
        // The page number is compared together with the two arrows, which could be left wrong even
        // when the page is right.
        InventoryManager* pager = InventoryManager::inventoryManager;
        out << QString("page %1 left %2 right %3")
                   .arg(pager->s)
                   .arg(ui::shown(pager->leftb))
                   .arg(ui::shown(pager->rightb));
        out << "caption " + text("dropdlabel1") + " v " + QString::number(inventory()->v);
        out << "WeapCount " + QString::number(prefs.getInt("WeapCount")) + " Coins " +
                   QString::number(prefs.getInt("Coins")) + " Exp " + QString::number(prefs.getInt("Exp"));
        // The raw saved text, so the order and form of the items count as well as their values.
        out << "snapshot " + prefs.getString("SaveData");
        return out;
    }

    // Runs the steps from the same start, in the game as it is or in the reference, and gives the
    // state and the log after each step.
    QList<QStringList> runAll(const QList<Step>& steps, bool reference) {
        // The seed is set before each launch, so both runs draw the same items when a case is
        // opened. Without it the two states would differ for reasons that have nothing to do with
        // the inventory.
        random.seed(99);
        launch();
        // The three switches are turned together and before own(), so the stock is already built
        // in the way under test. All three false is the reference: new cards, the plain sort and
        // snapshots handled whole.
        inventory()->reuseCards = !reference;
        ContractManager::contractManager->sortFromFront = !reference;
        SaveLoad::saveload->keepRecords = !reference;
        // The steps name cards by position in this stock: 0-11 blue, 12-17 aqua StatTrack, 18-20
        // pink, 21-30 purple and 31-34 blue StatTrack, 35 in all. Changing a count or the order
        // here changes what numbers such as 13, 25 or 31 mean in the sequences.
        QList<Owned> items = several(12, "blue", false, 40);
        items += several(6, "aqua", true, 8, 120);
        items += several(3, "pink", false, 90, 40);
        items += several(10, "purple", false, 300, 60);
        // Blue StatTrack items last: a blue card chosen first sends them back by their StatTrack state.
        items += several(4, "blue", true, 40, 30);
        own(items, 1000000);
        // Lines logged while launching and stocking don't belong to the first step.
        platform::Log::clear();
        QList<QStringList> out;
        for (const Step& s : steps) {
            s.run(*this);
            // One frame passes before the state is read, so that work left for the end of the step
            // is done in both runs.
            frame();
            QStringList st = state();
            st << "log: " + platform::Log::lines().join(" / ");
            // Cleared after each step, so that a differing log line is blamed on the step that
            // wrote it.
            platform::Log::clear();
            out << st;
        }
        return out;
    }

    // What a player does.
    void keepADrop() {
        MainMenu::mainMenu->caseandshop();  // the cases tab, where openings happen
        frame();
        casechoose::Casechoose->opencase(7);
        CaseScript::cs->caseBttnRew(7);
        // Opening a case takes game time, so this waits until temp becomes 1 before pressing the
        // button that keeps the drop. If that doesn't happen within the limit, the assertion ends
        // only this helper, and the test notices through HasFatalFailure().
        ASSERT_TRUE(runUntil([] { return CaseScript::cs->temp == 1; }, 20));
        frame();
        click("savebttn");
    }
    // The number is a position in the list at this moment, not an id, and it shifts after each
    // earlier sale or exchange.
    void sell(int card) {
        openInventory();
        // Looked up after the inventory is opened, because opening it may change the cards.
        HolderItem* h = holder(card);
        ASSERT_TRUE(h);
        h->ViewBuy();
        frame();
        h->SellWeap();
    }
    void buy(int shopId, int quantity) {
        openInventorySubTab("shopbut");
        tapShopCard(shopCard(shopId));
        // The quantity goes through the text field, as typed by a player, before the button is
        // pressed.
        ui::setText(Buybutton::buybutton->IF, QString::number(quantity));
        click("buyknife");
    }
    void contract(const QString& tag, bool stattrack) {
        openInventorySubTab("contrbut");
        // Takes the first ten matching cards in list order and ignores the rest. With the starting
        // stock, "blue" without StatTrack picks cards 0-9 of the twelve.
        int chosen = 0;
        for (const auto& c : inventory()->itemHolderList) {
            HolderItem* h = HolderItem::of(c);
            if (chosen < 10 && h && ui::tag(c) == tag && h->stattrack == stattrack) {
                h->ViewBuy();
                ++chosen;
            }
        }
        frame();
        // The button's visibility decides, so one helper serves both outcomes: six aqua StatTrack
        // cards end here, ten purple ones go on to the exchange.
        if (!visible("contrpan/obmen")) {
            // Too few for an exchange: the player leaves through the inventory's tab.
            click("tabinventory");
            return;
        }
        click("contrpan/obmen");
        frame();
        click("okcontract");
    }
    void openInventory() {
        click("tabinventory");
        frame();
        click("invbut");
        frame();
    }
    void contractScreen() { openInventorySubTab("contrbut"); }
    void choose(int card) { holder(card)->ViewBuy(); }
    // The first card of that quality and StatTrack state in the list (-1 when there is none).
    int firstOf(const QString& tag, bool stattrack) const {
        // Used where earlier steps have moved the cards, so that a fixed position would no longer
        // be sure to name the wanted kind.
        for (int i = 0; i < inventory()->count(); ++i) {
            const HolderItem* h = HolderItem::of(inventory()->itemHolderList[i]);
            if (h && h->type == tag && h->stattrack == stattrack)
                return i;
        }
        return -1;
    }
    // The exchange of the ten chosen, as the player presses it once the screen offers it.
    void exchange() {
        // The button has to become visible after the last choice, so a frame passes before it is
        // pressed.
        frame();
        click("contrpan/obmen");
        frame();
    }
    void tab(const QString& name) { click(name); }
    void search(const QString& text) {
        ui::setText(inventory()->IF, text);
        // Setting the text from code is followed by the search call itself, so the step doesn't
        // depend on an edit signal.
        inventory()->SearchWeap();
    }
};

TEST_F(InventoryAgreementTest, EverySequenceEndsAsAFullRebuildWould) {
    using T = InventoryAgreementTest;
    // Each sequence mixes changes to the stock with changes to the view, because reused cards
    // carry over their parent, shown flag and texts from whatever was done before. A step works on
    // the stock its predecessors left, so inserting or removing one can change which card a later
    // number means.
    const struct {
        const char* name;
        QList<Step> steps;
    } sequences[] = {
        {"keep, keep, sell the first and the last",
         {{"keep", [](T& t) { t.keepADrop(); }},
          {"keep", [](T& t) { t.keepADrop(); }},
          {"sell 0", [](T& t) { t.sell(0); }},
          {"sell last", [](T& t) { t.sell(SaveWeapon::saveWeapon->count() - 1); }}}},
        {"buy 20 and 3, page through, sell on page 2",
         {{"buy 20", [](T& t) { t.buy(20, 20); }},
          {"buy 3 StatTrack", [](T& t) { t.buy(1020, 3); }},
          {"inventory", [](T& t) { t.openInventory(); }},
          {"page 2", [](T&) { InventoryManager::inventoryManager->GoRight(); }},
          {"page 3", [](T&) { InventoryManager::inventoryManager->GoRight(); }},
          {"sell 17", [](T& t) { t.sell(17); }},
          {"keep", [](T& t) { t.keepADrop(); }}}},
        {"a contract of blue items, then one of aqua StatTrack items",
         {{"contract blue", [](T& t) { t.contract("blue", false); }},
          {"contract aqua StatTrack (too few)", [](T& t) { t.contract("aqua", true); }},
          {"inventory", [](T& t) { t.openInventory(); }},
          {"buy 10", [](T& t) { t.buy(20, 10); }},
          {"contract purple", [](T& t) { t.contract("purple", false); }}}},
        {"filters and searches around sales and purchases",
         {{"inventory", [](T& t) { t.openInventory(); }},
          {"blue", [](T&) { SaveWeapon::saveWeapon->ViewBlue(); }},
          {"sell 3 under the filter", [](T& t) { t.sell(3); }},
          {"search ra", [](T& t) { t.search("ra"); }},
          {"buy 5 while searching", [](T& t) { t.buy(20, 5); }},
          {"sell 1 while searching", [](T& t) { t.sell(1); }},
          {"clear the search", [](T& t) { t.search(""); }},
          {"all", [](T&) { SaveWeapon::saveWeapon->ViewAll(); }},
          {"page 2", [](T&) { InventoryManager::inventoryManager->GoRight(); }}}},
        {"a language change between changes",
         {{"German", [](T&) { LokalizationManager::lokalizationManager->German(); }},
          {"keep", [](T& t) { t.keepADrop(); }},
          {"pink", [](T&) { SaveWeapon::saveWeapon->ViewPink(); }},
          {"Japanese", [](T&) { LokalizationManager::lokalizationManager->Japanese(); }},
          {"sell 2", [](T& t) { t.sell(2); }},
          {"contract purple", [](T& t) { t.contract("purple", false); }},
          {"English", [](T&) { LokalizationManager::lokalizationManager->English(); }}}},
        {"what is drawn through pages, filters, a sale, the contract screen and back",
         {{"inventory", [](T& t) { t.openInventory(); }},
          {"page 2", [](T&) { InventoryManager::inventoryManager->GoRight(); }},
          {"purple", [](T&) { SaveWeapon::saveWeapon->ViewPurple(); }},
          {"sell 25 under the filter", [](T& t) { t.sell(25); }},
          {"all", [](T&) { SaveWeapon::saveWeapon->ViewAll(); }},
          {"page 2", [](T&) { InventoryManager::inventoryManager->GoRight(); }},
          {"contract screen", [](T& t) { t.contractScreen(); }},
          {"choose one", [](T& t) { t.choose(20); }},
          {"back through the tab", [](T& t) { t.tab("tabinventory"); }},
          {"inventory", [](T& t) { t.openInventory(); }},
          {"keep", [](T& t) { t.keepADrop(); }},
          {"inventory again", [](T& t) { t.openInventory(); }}}},
        {"the contract screen left through its own way back, then an exchange after a filter",
         {{"contract screen", [](T& t) { t.contractScreen(); }},
          {"choose two",
           [](T& t) {
               // Card 3 is blue and card 30 is purple, so the second choice meets a contract
               // already fixed to another quality.
               t.choose(3);
               t.choose(30);
           }},
          {"back without an exchange", [](T& t) { t.tab("contrpan/back"); }},
          {"pink", [](T&) { SaveWeapon::saveWeapon->ViewPink(); }},
          {"contract blue", [](T& t) { t.contract("blue", false); }},
          {"page 2", [](T&) { InventoryManager::inventoryManager->GoRight(); }},
          {"sell 4", [](T& t) { t.sell(4); }}}},
        {"the contract screen step by step: choose, unchoose, exchange, leave both ways",
         {{"contract screen", [](T& t) { t.contractScreen(); }},
          {"choose a purple card", [](T& t) { t.choose(25); }},
          {"unchoose it", [](T& t) { t.choose(25); }},
          {"choose ten purple cards",
           [](T& t) {
               // Positions 21 to 30 are the ten purple cards of the starting stock.
               for (int i = 21; i < 31; ++i)
                   t.choose(i);
           }},
          {"exchange", [](T& t) { t.exchange(); }},
          {"back through the result", [](T& t) { t.tab("okcontract"); }},
          {"contract screen again", [](T& t) { t.contractScreen(); }},
          {"choose an aqua StatTrack card", [](T& t) { t.choose(13); }},
          {"leave through the profile tab", [](T& t) { t.tab("tabprofile"); }},
          {"inventory", [](T& t) { t.openInventory(); }},
          {"contract screen, a blue card",
           [](T& t) {
               // The earlier exchange consumed cards 21-30 only, so the blue cards in front still
               // have their old positions.
               t.contractScreen();
               t.choose(2);
           }},
          {"leave without an exchange", [](T& t) { t.tab("contrpan/back"); }},
          {"contract screen, ten blue cards, exchange, leave through a tab",
           [](T& t) {
               // The exchange is made and then left through a tab without confirming the result,
               // the other way out of the contract screen.
               t.contractScreen();
               for (int i = 0; i < 10; ++i)
                   t.choose(i);
               t.exchange();
               t.tab("tabcases");
           }},
          {"inventory again", [](T& t) { t.openInventory(); }}}},
        {"choices of one kind in a row, taken back and again, past ten, then a keep and a sale",
         {{"contract screen", [](T& t) { t.contractScreen(); }},
          {"choose three blue cards",
           [](T& t) {
               // Several choices of one kind in a row: the first one fixes quality and StatTrack
               // state, and the next two must find the candidates already sorted.
               t.choose(0);
               t.choose(1);
               t.choose(2);
           }},
          {"unchoose the second", [](T& t) { t.choose(1); }},
          {"a blue StatTrack card, sent back by the first choice", [](T& t) { t.choose(31); }},
          {"choose the second again", [](T& t) { t.choose(1); }},
          {"choose nine more blue cards, two past ten",
           [](T& t) {
               // Cards 0, 2 and 1 are in the contract already. Cards 3 to 9 make it ten, and the
               // taps on 10 and 11 must be turned away.
               for (int i = 3; i < 12; ++i)
                   t.choose(i);
           }},
          {"unchoose one, choose one",
           [](T& t) {
               // Taking card 4 back leaves nine, so card 11, refused a moment ago, now fits as the
               // tenth. Cards 4 and 10 stay out of the exchange.
               t.choose(4);
               t.choose(11);
           }},
          {"exchange", [](T& t) { t.exchange(); }},
          {"back through the result", [](T& t) { t.tab("okcontract"); }},
          {"keep", [](T& t) { t.keepADrop(); }},
          {"sell 5", [](T& t) { t.sell(5); }},
          {"contract screen again", [](T& t) { t.contractScreen(); }},
          {"a blue card again", [](T& t) { t.choose(t.firstOf("blue", false)); }},
          {"back without an exchange", [](T& t) { t.tab("contrpan/back"); }}}},
    };
    for (const auto& seq : sequences) {
        SCOPED_TRACE(seq.name);
        const QList<QStringList> game = runAll(seq.steps, false);
        // A failed assertion in a helper returns from that helper only, so the test has to stop
        // here itself; comparing half-run sequences would only add misleading differences.
        ASSERT_FALSE(HasFatalFailure());
        const QList<QStringList> reference = runAll(seq.steps, true);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_EQ(game.size(), reference.size());
        for (qsizetype i = 0; i < game.size(); ++i) {
            SCOPED_TRACE(seq.steps[i].what);
            // A differing number of lines doesn't stop the test. The loop below compares as many
            // lines as both runs have, which usually shows where the extra one came in.
            EXPECT_EQ(game[i].size(), reference[i].size());
            for (qsizetype l = 0; l < std::min(game[i].size(), reference[i].size()); ++l)
                EXPECT_EQ(game[i][l], reference[i][l]) << "line " << l;
        }
    }
}

// The show-all filter leaves exactly the first page shown, whatever was shown before it: a quality
// filter, a search, a later page, a sale, the contract screen (which shows every candidate).
TEST_F(InventoryAgreementTest, ShowAllLeavesExactlyTheFirstPageShown) {
    using T = InventoryAgreementTest;
    const QList<Step> before = {{"the purple filter", [](T&) { SaveWeapon::saveWeapon->ViewPurple(); }},
                                {"a search", [](T& t) { t.search("ra"); }},
                                {"page 2", [](T&) { InventoryManager::inventoryManager->GoRight(); }},
                                {"a sale on page 2",
                                 [](T& t) {
                                     // Page 2 begins at card 15, so card 16 is one of its cards.
                                     InventoryManager::inventoryManager->GoRight();
                                     t.sell(16);
                                 }},
                                {"the contract screen and back", [](T& t) {
                                     t.contractScreen();
                                     t.tab("contrpan/back");
                                 }}};
    random.seed(7);
    launch();
    // 31 and 9 make 40 cards, more than two pages of 15, and the purple ones alone also fill more
    // than two. Filters and page turns therefore have cards to show beyond the first page.
    own(several(31, "purple", false, 300, 60) + several(9, "blue", false, 40), 1000000);
    openInventory();
    for (const Step& s : before) {
        SCOPED_TRACE(s.what);
        // Brings the inventory back before every step, since the step before may have ended on
        // another screen. The sale also leaves one card fewer for the steps after it.
        openInventory();
        s.run(*this);
        frame();
        SaveWeapon::saveWeapon->ViewAll();
        frame();
        // With 15 cards or fewer, all would belong to the first page and the check for hidden
        // cards would test nothing.
        ASSERT_GT(inventory()->count(), 15);
        for (int i = 0; i < inventory()->count(); ++i)
            EXPECT_EQ(ui::shown(card(i)), i < 15) << "card " << i;
    }
}

}  // namespace
