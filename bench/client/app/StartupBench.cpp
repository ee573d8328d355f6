// How long the game takes from nothing to its first interactive frame, headless, beside the floor
// of a bare Qt Quick window built in the same run (a scene of one rectangle and one text, loaded and
// laid out for its first frame):
//   the bare window;
//   the game's start-up (controllers, scene, first display) and its first frame;
//   the same with 0 and 10,000 owned items restored as the sign-in restores them, and that frame;
//   start-up, first frame, restore and the frame after, with 0 and with 10,000 items.
// Prints the ratios at the end.
// Run: QT_QPA_PLATFORM=offscreen build/bench/bin/startup_bench
#include "../controllers/BenchGame.h"
#include "controllers/state/SaveLoad.h"
#include "core/PlayerPrefs.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <private/qquickwindow_p.h>

namespace {

void BM_BareQuickWindow(benchmark::State& state) {
    benchGame().reset();
    for (auto _ : state) {
        auto view = std::make_unique<QQuickView>();
        view->resize(1560, 720);
        QQmlComponent component(view->engine());
        component.setData("import QtQuick\nRectangle { width: 1560; height: 720; color: \"black\"\n"
                          "  Text { anchors.centerIn: parent; text: \"Case Simulator\"; color: \"white\" } }",
                          QUrl(QStringLiteral("qrc:/bench/Bare.qml")));
        view->setContent(component.url(), &component, component.create());
        QQuickWindowPrivate::get(view.get())->polishItems();
        QCoreApplication::processEvents();
        state.PauseTiming();
        view.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BareQuickWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

// The start-up and its first frame, then `owned` items restored as the fetch at sign-in restores
// them, and the frame after. With `restoreNone`, the restore and the frame after run with no items
// as well, so that two runs differ only by the items. (The frame after the first is where the game
// starts what it leaves out of the first: the case previews, the case list's art; BM_StartUp/0 has no
// such frame and BM_StartUp/10000 does, so their difference counts that work as the items'.)
void startUp(benchmark::State& state, bool restoreNone) {
    benchGame().reset();
    const int owned = int(state.range(0));
    for (auto _ : state) {
        // Every start finds the same stored save, an empty one: the save the last iteration restored
        // would otherwise be read at start as well.
        state.PauseTiming();
        platform::prefs().setString(QStringLiteral("SaveData"), SaveData().toJson());
        state.ResumeTiming();
        auto g = makeBenchGame();
        g->frame();
        if (owned > 0 || restoreNone) {
            state.PauseTiming();
            SaveData d;
            d.shopList = catalogueItems(owned);
            d.weaps = owned;
            const QString text = d.toJson();
            state.ResumeTiming();
            platform::prefs().setString(QStringLiteral("SaveData"), text);
            SaveLoad::saveload->Loading();
            g->frame();
        }
        state.PauseTiming();
        g.reset();
        state.ResumeTiming();
    }
}

void BM_StartUp(benchmark::State& state) { startUp(state, false); }
BENCHMARK(BM_StartUp)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_StartUpAndRestore(benchmark::State& state) { startUp(state, true); }
BENCHMARK(BM_StartUpAndRestore)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(5);

const bool kRatios = [] {
    auto& r = BenchFigures::get().ratios;
    r.push_back({"start-up over the bare window", "BM_StartUp/0/", "BM_BareQuickWindow/"});
    r.push_back({"start-up with 10,000 items over the bare window", "BM_StartUp/10000/", "BM_BareQuickWindow/"});
    r.push_back({"start-up with 10,000 items less start-up with none", "BM_StartUp/10000/", "BM_StartUp/0/", true});
    r.push_back({"start-up and restore of 10,000 items less start-up and restore of none",
                 "BM_StartUpAndRestore/10000/", "BM_StartUpAndRestore/0/", true});
    return true;
}();

}  // namespace

CASESIM_BENCHMARK_MAIN()
