#pragma once

// What every client benchmark stands on: one headless game, made on first use
// and kept for the whole run, and a main() that runs the benchmarks offscreen
// with silent audio and a quiet log.
#include "app/Game.h"
#include "platform/Audio.h"
#include "platform/Log.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <memory>

inline std::unique_ptr<Game>& benchGame() {
    static std::unique_ptr<Game> g;
    if (!g) {
        GameOptions o;
        o.headless = true;
        g = std::make_unique<Game>(o);
        g->load();
    }
    return g;
}

#define CASESIM_BENCHMARK_MAIN()                                                      \
    int main(int argc, char** argv) {                                                 \
        qputenv("QT_QPA_PLATFORM", "offscreen");                                      \
        QGuiApplication app(argc, argv);                                              \
        platform::AudioSource::setSilent(true);                                       \
        platform::Log::setEcho(false);                                                \
        benchmark::Initialize(&argc, argv);                                           \
        benchmark::RunSpecifiedBenchmarks();                                          \
        benchGame().reset();                                                          \
        return 0;                                                                     \
    }
