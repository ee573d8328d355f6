// How long the case opening and the inventory take in the headless engine:
//   the whole start of an opening as the Open control makes it (the draws, the history's record, the
//   strip filled), alone and with the frame that follows it (the strip laid out), with a full history,
//   filling the strip alone: 130 slots from the pool given their qualities, pictures and names,
//   one frame of a spinning strip,
//   a save followed by the inventory's rebuild, with 100, 1,000 and 10,000 items.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bin/case_opening_bench
#include "../BenchGame.h"
#include "app/Game.h"
#include "controllers/cases/CaseScript.h"
#include "controllers/inventory/SaveWeapon.h"
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "core/Log.h"
#include "core/PlayerPrefs.h"
#include "controllers/shop/Knifeshop.h"
#include "controllers/state/SaveLoad.h"
#include "model/OpeningHistory.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

std::unique_ptr<Game>& game() { return benchGame(); }

void closeOpening() {
    CaseScript::cs->CLoseAll();
    game()->frame();
}

// A player with a long record: the history at its full length (it keeps the last kKept openings),
// so that every benchmark of an opening, however many iterations ran before it, meets the same record.
void fullHistory() {
    static bool done = false;
    if (done)
        return;
    done = true;
    for (int i = 0; i < OpeningHistory::kKept; ++i) {
        CaseScript::cs->caseBttnRew(7);
        closeOpening();
    }
}

void BM_FillStrip(benchmark::State& state) {
    game();
    fullHistory();
    for (auto _ : state) {
        CaseScript::cs->caseBttnRew(7);
        state.PauseTiming();
        closeOpening();
        state.ResumeTiming();
    }
    state.SetLabel("the whole start of an opening");
}
BENCHMARK(BM_FillStrip)->Unit(benchmark::kMicrosecond);

void BM_FillStripAndItsFrame(benchmark::State& state) {
    game();
    fullHistory();
    for (auto _ : state) {
        CaseScript::cs->caseBttnRew(7);
        game()->frame(1.0 / 60);
        state.PauseTiming();
        closeOpening();
        state.ResumeTiming();
    }
    state.SetLabel("the start of an opening and its first frame");
}
BENCHMARK(BM_FillStripAndItsFrame)->Unit(benchmark::kMicrosecond);

// The fill alone, of strips drawn beforehand: several of them in turn, so that a slot shows
// something else than it did the last time, as it does from one opening to the next.
void BM_FillStripSlots(benchmark::State& state) {
    game();
    CaseScript* cs = CaseScript::cs;
    QList<QList<StripSlotPool::Slot>> strips;
    for (int i = 0; i < 8; ++i)
        strips.append(cs->drawStrip(7));
    // A build without the game's assets draws empty strips, whose fill would time nothing.
    if (strips.first().isEmpty()) {
        state.SkipWithError("no strip could be drawn: are the game's assets built beside the bench?");
        return;
    }
    cs->caseBttnRew(7);
    qsizetype next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        cs->slotPool.giveBack(cs->sp);
        game()->frame();
        state.ResumeTiming();
        if (!cs->slotPool.fill(cs->sp, strips[next++ % strips.size()])) {
            state.SkipWithError("the strip could not be filled");
            break;
        }
    }
    closeOpening();
    state.SetLabel("130 slots per strip");
}
BENCHMARK(BM_FillStripSlots)->Unit(benchmark::kMicrosecond);

void BM_SpinningFrame(benchmark::State& state) {
    game();
    CaseScript::cs->caseBttnRew(7);
    CaseScript::cs->velocity = 0.001f;  // keeps the strip moving for the whole run
    for (auto _ : state) game()->frame(1.0 / 60);
    closeOpening();
}
BENCHMARK(BM_SpinningFrame)->Unit(benchmark::kMicrosecond);

void BM_SaveAndRebuild(benchmark::State& state) {
    game();
    SaveWeapon* inv = SaveWeapon::saveWeapon;
    inv->clearLists();
    inv->invitems = catalogueItems(int(state.range(0)));
    SaveLoad::saveload->Saving(false);
    for (auto _ : state) {
        SaveLoad::saveload->Saving(false);
        inv->clearLists();
        inv->Destroychild();
        state.PauseTiming();
        game()->frame();  // the old cards go at the end of the frame
        state.ResumeTiming();
    }
    // items_per_second: the inverse is the cost of one item of the inventory.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveAndRebuild)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

CASESIM_BENCHMARK_MAIN()
