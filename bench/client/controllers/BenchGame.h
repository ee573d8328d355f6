#pragma once

// What every client benchmark stands on: one headless game, made on first use
// and kept for the whole run, inventories filled from the catalogue, and a
// main() that runs the benchmarks offscreen with silent audio and a quiet log.
#include "app/Game.h"
#include "engine/Audio.h"
#include "core/Log.h"
#include "controllers/shop/Knifeshop.h"
#include "model/SaveData.h"

#include <QGuiApplication>
#include <QList>
#include <benchmark/benchmark.h>
#include <memory>

// A headless game with its start-up done.
inline std::unique_ptr<Game> makeBenchGame() {
    GameOptions o;
    o.headless = true;
    auto g = std::make_unique<Game>(o);
    g->load();
    return g;
}

inline std::unique_ptr<Game>& benchGame() {
    static std::unique_ptr<Game> g;
    if (!g) {
        g = makeBenchGame();
    }
    return g;
}

// `count` owned items going round the shop's catalogue, item i with id i (the
// game must be loaded).
inline QList<InvWeapon> catalogueItems(int count) {
    const auto& catalogue = Knifeshop::knifeshop->knifelist;
    QList<InvWeapon> items;
    items.reserve(count);
    for (int i = 0; i < count; ++i) {
        const Knifes& e = catalogue[i % catalogue.size()];
        items.append(InvWeapon(e.SpriteName, i, e.type, e.weapName, e.knifePrice, false, e.model));
    }
    return items;
}

#define CASESIM_BENCHMARK_MAIN()                                                      \
    int main(int argc, char** argv) {                                                 \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                      \
        if (qEnvironmentVariableIsEmpty("CASESIM_RESOURCES"))                         \
            qputenv("CASESIM_RESOURCES", CASESIM_BENCH_RESOURCES);                    \
        if (qEnvironmentVariableIsEmpty("CASESIM_DATA"))                              \
            qputenv("CASESIM_DATA", CASESIM_BENCH_DATA);                              \
        QGuiApplication app(argc, argv);                                              \
        platform::AudioSource::setSilent(true);                                       \
        platform::Log::setEcho(false);                                                \
        benchmark::Initialize(&argc, argv);                                           \
        benchmark::RunSpecifiedBenchmarks();                                          \
        benchGame().reset();                                                          \
        return 0;                                                                     \
    }
