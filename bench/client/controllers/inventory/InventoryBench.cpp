// What a change of the inventory costs in the headless engine, with 100, 1,000 and 10,000 owned
// items (and 100,000 with CASESIM_BENCH_HUGE=1), each with the frame that follows it (where the
// cards the change removed go):
//   keeping a drop, selling an item from its large view, buying 20 of a shop item, a contract (the
//   exchange and the way back to the inventory), and the contract screen left without one (opening
//   it, choosing a card, the way back);
//   the memory one owned item takes (its record, its card, its share of the snapshot), restored and
//   after a kept drop;
//   a restore of 10,000 items from the stored text and its frame, and the snapshot's reading alone (as
//   it stands, and through the JSON parse);
//   the bytes a save of 10,000 items puts on the wire (and the time to make them: the compression
//   runs on a worker thread).
// Run: QT_QPA_PLATFORM=offscreen build/bench/bin/inventory_bench
#include "../BenchGame.h"
#include "controllers/contracts/ContractManager.h"
#include "controllers/inventory/HolderItem.h"
#include "controllers/inventory/SaveWeapon.h"
#include "controllers/menu/MainMenu.h"
#include "controllers/shop/Knifeshop.h"
#include "controllers/state/SaveLoad.h"
#include "core/PlayerPrefs.h"
#include "engine/Engine.h"
#include "engine/Scene.h"
#include "engine/Widgets.h"
#include "services/Http.h"
#include "model/UnsentSnapshot.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMetaObject>
#include <QTemporaryDir>
#include <malloc.h>

namespace ui = platform::ui;
using platform::prefs;

namespace {

std::unique_ptr<Game>& game() { return benchGame(); }

SaveWeapon* inventory() { return SaveWeapon::saveWeapon; }

// The inventory holds exactly `count` items, restored as the sign-in restores them.
void own(int count) {
    game();
    for (const auto& c : inventory()->itemHolderList)
        ui::destroy(c);
    inventory()->clearLists();
    game()->frame();
    SaveData d;
    d.shopList = catalogueItems(count);
    d.weaps = count;
    d.money = 1 << 30;
    prefs().setString(QStringLiteral("SaveData"), d.toJson());
    SaveLoad::saveload->Loading();
    game()->frame();
}

void press(const char* name) {
    QMetaObject::invokeMethod(platform::Scene::current().find(QString::fromLatin1(name)), "clicked");
    game()->frame();
}

bool huge() { return qEnvironmentVariableIntValue("CASESIM_BENCH_HUGE") == 1; }

// Three changes each; more with CASESIM_BENCH_ITERATIONS=N, for a profile in which the changes
// outweigh the set-up.
int iterations() {
    const int n = qEnvironmentVariableIntValue("CASESIM_BENCH_ITERATIONS");
    return n > 0 ? n : 3;
}

void sizes(benchmark::internal::Benchmark* b) {
    b->Arg(100)->Arg(1000)->Arg(10000);
    if (huge())
        b->Arg(100000);
}

// Keeping a drop: the item the strip stopped on joins the inventory.
void BM_Keep(benchmark::State& state) {
    own(int(state.range(0)));
    const Knifes& e = Knifeshop::knifeshop->knifelist.first();
    const platform::Picture picture = inventory()->spritesNamed(e.SpriteName).value(0);
    for (auto _ : state) {
        inventory()->SavingWeap2(nullptr, picture, false);
        game()->frame();
    }
    state.SetLabel(std::to_string(inventory()->count()) + " items after");
}
BENCHMARK(BM_Keep)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(iterations());

// Selling an item from the middle of the list through its large view.
void BM_Sell(benchmark::State& state) {
    own(int(state.range(0)));
    for (auto _ : state) {
        HolderItem* h = HolderItem::of(inventory()->itemHolderList.value(inventory()->count() / 2));
        h->SellWeap();
        game()->frame();
    }
    state.SetLabel(std::to_string(inventory()->count()) + " items after");
}
BENCHMARK(BM_Sell)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(iterations());

// Buying 20 of the shop's first card.
void BM_Buy20(benchmark::State& state) {
    own(int(state.range(0)));
    for (auto _ : state) {
        inventory()->SavingWeap(0, 20, false);
        game()->frame();
    }
    state.SetLabel(std::to_string(inventory()->count()) + " items after");
}
BENCHMARK(BM_Buy20)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(iterations());

// A contract of ten "blue" items: chosen on the contract screen (not timed), then the exchange, the
// way back to the inventory and its frame.
void BM_Contract(benchmark::State& state) {
    own(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        press("tabinventory");
        press("contrbut");
        int chosen = 0;
        for (const auto& c : inventory()->itemHolderList) {
            HolderItem* h = HolderItem::of(c);
            if (chosen < 10 && h && h->type == QLatin1String("blue") && !h->stattrack) {
                h->ViewBuy();
                ++chosen;
            }
        }
        game()->frame();
        state.ResumeTiming();
        ContractManager::contractManager->GoObmen();
        ContractManager::contractManager->BackInv();
        game()->frame();
    }
    state.SetLabel(std::to_string(inventory()->count()) + " items after");
}
BENCHMARK(BM_Contract)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(iterations());

// The contract screen without an exchange: opening it (the candidates listed), choosing the first
// blue card (the candidates of another quality or StatTrack state go), and the way back to the
// inventory, each with its frame.
void BM_ContractScreen(benchmark::State& state) {
    own(int(state.range(0)));
    QQuickItem* first = nullptr;
    for (const auto& c : inventory()->itemHolderList) {
        HolderItem* h = HolderItem::of(c);
        if (h && h->type == QLatin1String("blue") && !h->stattrack) {
            first = c;
            break;
        }
    }
    for (auto _ : state) {
        state.PauseTiming();
        press("tabinventory");
        state.ResumeTiming();
        press("contrbut");
        if (HolderItem* h = HolderItem::of(first))
            h->ViewBuy();
        game()->frame();
        ContractManager::contractManager->BackInv();
        game()->frame();
    }
    state.SetLabel(std::to_string(inventory()->count()) + " items after");
}
BENCHMARK(BM_ContractScreen)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(iterations());

// A contract as the player makes it, every step timed with its frame: opening the screen from the
// inventory, the first card chosen (the candidates of another quality or StatTrack state go), the
// other nine, the exchange, and the way back through the result. The time is the whole; the
// counters give each step (ms, the mean of the iterations).
void BM_ContractSteps(benchmark::State& state) {
    own(int(state.range(0)));
    double open = 0, first = 0, nine = 0, exchange = 0, back = 0;
    QElapsedTimer clock;
    const auto lap = [&](double& into) {
        into += double(clock.nsecsElapsed()) / 1e6;
        clock.restart();
    };
    for (auto _ : state) {
        state.PauseTiming();
        press("tabinventory");
        QList<HolderItem*> ten;
        for (const auto& c : inventory()->itemHolderList) {
            HolderItem* h = HolderItem::of(c);
            if (ten.size() < 10 && h && h->type == QLatin1String("blue") && !h->stattrack)
                ten.append(h);
        }
        state.ResumeTiming();
        clock.start();
        press("contrbut");
        lap(open);
        ten.first()->ViewBuy();
        game()->frame();
        lap(first);
        for (qsizetype i = 1; i < ten.size(); ++i)
            ten[i]->ViewBuy();
        game()->frame();
        lap(nine);
        press("contrpan/obmen");
        lap(exchange);
        press("okcontract");
        lap(back);
    }
    const double n = double(state.iterations());
    state.counters["open_ms"] = open / n;
    state.counters["choose1_ms"] = first / n;
    state.counters["choose9_ms"] = nine / n;
    state.counters["exchange_ms"] = exchange / n;
    state.counters["back_ms"] = back / n;
    state.SetLabel(std::to_string(inventory()->count()) + " items after");
}
BENCHMARK(BM_ContractSteps)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(iterations());

// A restore of `count` items from the stored text, as the sign-in restores it (the text in the form
// the game writes), with the frame after it: the snapshot read and every card made.
void BM_Restore(benchmark::State& state) {
    const int count = int(state.range(0));
    own(0);
    SaveData d;
    d.shopList = catalogueItems(count);
    d.weaps = count;
    d.money = 1 << 30;
    const QString text = d.toJson();
    for (auto _ : state) {
        state.PauseTiming();
        for (const auto& c : inventory()->itemHolderList)
            ui::destroy(c);
        inventory()->clearLists();
        game()->frame();
        prefs().setString(QStringLiteral("SaveData"), text);
        state.ResumeTiming();
        SaveLoad::saveload->Loading();
        game()->frame();
    }
    state.SetLabel(std::to_string(inventory()->count()) + " items");
    own(0);
}
BENCHMARK(BM_Restore)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(iterations());

// Reading a snapshot of `count` items from its text: read as it stands (the form the game writes),
// and through the JSON parse (any other form).
void BM_ReadSnapshot(benchmark::State& state, bool writtenForm) {
    game();
    SaveData d;
    d.shopList = catalogueItems(int(state.range(0)));
    const QString text = d.toJson();
    for (auto _ : state) {
        std::optional<SaveData> read =
            writtenForm ? SaveData::fromWrittenForm(text) : SaveData::fromParse(text);
        if (!read || read->shopList.size() != d.shopList.size())
            state.SkipWithError("the snapshot did not read back");
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK_CAPTURE(BM_ReadSnapshot, writtenForm, true)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(BM_ReadSnapshot, parse, false)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(10);

// What a save adds on the main thread once signed in, for `count` items: the save kept on the device
// until the backend acknowledges it (its file written and synced), and the form of the upload
// (encoded on the main thread before, on the compression's worker thread now for a large save).
void BM_KeepUnsentSave(benchmark::State& state) {
    game();
    QTemporaryDir folder;
    const QByteArray home = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", folder.path().toUtf8());
    SaveData d;
    d.shopList = catalogueItems(int(state.range(0)));
    SnapshotWriter writer;  // the text the game just wrote, as a save hands it on
    const SnapshotUpload save{QStringLiteral("bench-device"), writer.write(d), QString(),
                              QStringLiteral("1")};
    for (auto _ : state) {
        if (!UnsentSnapshot::keep(save))
            state.SkipWithError("the save was not kept");
    }
    qputenv("XDG_DATA_HOME", home);
}
BENCHMARK(BM_KeepUnsentSave)->Apply(sizes)->Unit(benchmark::kMillisecond)->Iterations(iterations());

void BM_SaveForm(benchmark::State& state) {
    game();
    SaveData d;
    d.shopList = catalogueItems(int(state.range(0)));
    const platform::FormFields fields = {{QStringLiteral("Id"), QStringLiteral("bench-device")},
                                         {QStringLiteral("SaveFile"), d.toJson()}};
    for (auto _ : state) {
        const QByteArray form = platform::HttpClient::encodeForm(fields);
        benchmark::DoNotOptimize(form.data());
    }
}
BENCHMARK(BM_SaveForm)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(iterations());

// The resident memory `count` owned items add to the game with an empty inventory: restored, and
// then after a kept drop (when the save keeps what it needs to write the next snapshot from this one).
void BM_MemoryPerItem(benchmark::State& state) {
    const int count = int(state.range(0));
    long long added = 0;
    long long afterKeep = 0;
    for (auto _ : state) {
        own(0);
        // What the game leaves for after its first frames (the case previews, a frame at a time, and
        // pictures decoded on threads of their own) is done before the measure, not counted as the items'.
        QElapsedTimer settling;
        settling.start();
        while (settling.elapsed() < 1000) {
            QCoreApplication::processEvents();
            game()->frame();
        }
        malloc_trim(0);
        const long long before = residentBytes();
        own(count);
        game()->frame();
        malloc_trim(0);
        added = residentBytes() - before;
        const Knifes& e = Knifeshop::knifeshop->knifelist.first();
        inventory()->SavingWeap2(nullptr, inventory()->spritesNamed(e.SpriteName).value(0), false);
        game()->frame();
        malloc_trim(0);
        afterKeep = residentBytes() - before;
    }
    own(0);
    state.counters["bytes_per_item"] = double(added) / count;
    state.counters["MB_added"] = double(added) / (1 << 20);
    state.counters["bytes_per_item_kept"] = double(afterKeep) / count;
}
BENCHMARK(BM_MemoryPerItem)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

// The save of `count` items as the upload sends it: its form body, in bytes.
void BM_SaveBody(benchmark::State& state) {
    own(int(state.range(0)));
    SaveLoad::saveload->Saving(false);
    const QString snapshot = prefs().getString(QStringLiteral("SaveData"));
    platform::FormFields fields = {{QStringLiteral("Id"), QStringLiteral("bench-device")},
                                   {QStringLiteral("SaveFile"), snapshot},
                                   {QStringLiteral("LastSeen"), QString()},
                                   {QStringLiteral("Coins"), QStringLiteral("1073741824")},
                                   {QStringLiteral("DonateTime"), QStringLiteral("91")}};
    qint64 sent = 0;
    // As the upload sends it: compressed past 4 KB.
    platform::HttpRequest request{platform::HttpRequest::PostForm, QStringLiteral("/vault/getdata3.php"),
                                  fields, 4 * 1024};
    for (auto _ : state) {
        const QByteArray body = platform::HttpClient::wireBody(request);
        sent = body.size();
        benchmark::DoNotOptimize(body.data());
    }
    state.counters["snapshot_bytes"] = double(snapshot.toUtf8().size());
    state.counters["form_bytes"] = double(platform::HttpClient::encodeForm(fields).size());
    state.counters["bytes_sent"] = double(sent);
    own(0);
}
BENCHMARK(BM_SaveBody)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(iterations());

const bool kSlopes = [] {
    auto& r = BenchFigures::get().ratios;
    r.push_back({"reading 10,000 items: as written over the parse", "BM_ReadSnapshot/writtenForm/10000/",
                 "BM_ReadSnapshot/parse/10000/"});
    for (const char* op : {"BM_Keep", "BM_Sell", "BM_Buy20", "BM_Contract", "BM_ContractScreen", "BM_ContractSteps"}) {
        const std::string name = op;
        r.push_back({name + " slope from 1,000 to 10,000 items", name + "/10000/", name + "/1000/", false, 9000});
        if (huge())
            r.push_back(
                {name + " slope from 10,000 to 100,000 items", name + "/100000/", name + "/10000/", false, 90000});
    }
    return true;
}();

}  // namespace

CASESIM_BENCHMARK_MAIN()
