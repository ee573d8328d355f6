// How long the knife shop and the searches take in the headless engine:
//   building the shop's cards from the whole catalogue, as the start-up does
//   (and the whole start-up, for comparison);
//   a search of the shop's cards, and of an inventory of 1,000 cards, as
//   typing into the search field runs it, with the frame that lays the list
//   out (where the shop's cards found on screen draw their faces).
// Run: QT_QPA_PLATFORM=offscreen build/bench/bin/shop_bench
#include "../BenchGame.h"
#include "app/Game.h"
#include "model/ItemCatalogue.h"
#include "model/ItemIdentity.h"
#include "controllers/inventory/SaveWeapon.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "core/Log.h"
#include "core/PlayerPrefs.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "controllers/shop/Knifeshop.h"
#include "model/SaveData.h"
#include "controllers/state/SaveLoad.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace ui = platform::ui;

namespace {

std::unique_ptr<Game>& game() { return benchGame(); }

// Takes the shop back to before its first start: no cards, the catalogue as the data has it.
void emptyShop() {
    Knifeshop* shop = Knifeshop::knifeshop;
    for (const auto& c : shop->itemHolderList)
        ui::destroyNow(c);
    shop->itemHolderList.clear();
    shop->knifelist = ItemCatalogue::loadDefault().knifelist;
}

void BM_StartUp(benchmark::State& state) {
    game().reset();
    for (auto _ : state) {
        auto g = makeBenchGame();
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
    state.SetLabel("creation of every controller and the scene, first display");
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_FillList(benchmark::State& state) {
    game();
    Knifeshop* shop = Knifeshop::knifeshop;
    for (auto _ : state) {
        state.PauseTiming();
        emptyShop();
        state.ResumeTiming();
        shop->Start();  // an empty card list: the shop builds every card
    }
    state.SetItemsProcessed(state.iterations() * shop->count());
    state.SetLabel(std::to_string(shop->count()) + " cards");
}
BENCHMARK(BM_FillList)->Unit(benchmark::kMillisecond)->Iterations(10);

// Typing into a search field: the text, the search the field runs, the next frame.
void typeInto(QQuickItem* field, const QString& text) {
    ui::setText(field, text);
    game()->frame();
}

void BM_ShopSearch(benchmark::State& state) {
    game();
    QQuickItem* field = platform::Scene::current().find(QStringLiteral("Shop/IF"));
    // Every card has been on screen once (its face built), as after some browsing.
    typeInto(field, QStringLiteral("a"));
    const QString needles[] = {QStringLiteral("a"), QStringLiteral("ra"), QStringLiteral("reign"), QString()};
    int n = 0;
    for (auto _ : state)
        typeInto(field, needles[n++ % 4]);
    state.SetItemsProcessed(state.iterations() * Knifeshop::knifeshop->count());
    state.SetLabel(std::to_string(Knifeshop::knifeshop->count()) + " cards");
}
BENCHMARK(BM_ShopSearch)->Unit(benchmark::kMicrosecond);

void BM_ShopSearchFirstTime(benchmark::State& state) {
    game();
    QQuickItem* field = platform::Scene::current().find(QStringLiteral("Shop/IF"));
    for (auto _ : state) {
        state.PauseTiming();
        typeInto(field, QString());
        emptyShop();
        Knifeshop::knifeshop->Start();
        state.ResumeTiming();
        typeInto(field, QStringLiteral("a"));  // most cards match: their faces are built now
    }
    state.SetLabel("a search showing most cards for the first time");
}
BENCHMARK(BM_ShopSearchFirstTime)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_InventorySearch(benchmark::State& state) {
    game();
    SaveWeapon* inv = SaveWeapon::saveWeapon;
    SaveData d;
    d.shopList = catalogueItems(int(state.range(0)));
    for (const auto& c : inv->itemHolderList)
        ui::destroyNow(c);
    inv->clearLists();
    platform::prefs().setString(QStringLiteral("SaveData"), d.toJson());
    SaveLoad::saveload->Loading();
    QQuickItem* field = platform::Scene::current().find(QStringLiteral("inventorypan/IF"));
    const QString needles[] = {QStringLiteral("a"), QStringLiteral("ra"), QStringLiteral("reign"), QString()};
    int n = 0;
    for (auto _ : state)
        typeInto(field, needles[n++ % 4]);
    state.SetItemsProcessed(state.iterations() * inv->count());
    state.SetLabel(std::to_string(inv->count()) + " cards");
}
BENCHMARK(BM_InventorySearch)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

CASESIM_BENCHMARK_MAIN()
