#pragma once

// What every client benchmark stands on: one headless game, made on first use
// and kept for the whole run, inventories filled from the catalogue, and a
// main() that runs the benchmarks offscreen with silent audio and a quiet log.
#include "app/Game.h"
#include "engine/Audio.h"
#include "core/Log.h"
#include "controllers/shop/Knifeshop.h"
#include "model/SaveData.h"

#include <QFile>
#include <QGuiApplication>
#include <QList>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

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

// The resident memory of the program now, in bytes (0 where /proc is not there).
inline long long residentBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

// Figures the run prints at its end: the mean wall time of each benchmark run (by its name, in the
// run's time unit), and the ratios between two of them a benchmark program asks for.
struct BenchFigures {
    std::map<std::string, double> seconds;
    // Two runs by the beginnings of their names ("BM_StartUp/0/"): their ratio, or their difference.
    struct Ratio {
        std::string label, numerator, denominator;
        bool difference = false;
        int slopeItems = 0;  // the difference per item, over this many items more
    };
    std::vector<Ratio> ratios;
    static BenchFigures& get() {
        static BenchFigures f;
        return f;
    }
    const double* find(const std::string& prefix) const {
        const auto it = seconds.lower_bound(prefix);
        return it != seconds.end() && it->first.compare(0, prefix.size(), prefix) == 0 ? &it->second : nullptr;
    }
    void print() const {
        for (const Ratio& r : ratios) {
            const double* n = find(r.numerator);
            const double* d = find(r.denominator);
            if (!n || !d || *d <= 0)
                continue;
            if (r.slopeItems > 0)
                std::printf("%s: %.3f us per item ((%.3f ms - %.3f ms) / %d)\n", r.label.c_str(),
                            (*n - *d) * 1e6 / r.slopeItems, *n * 1e3, *d * 1e3, r.slopeItems);
            else if (r.difference)
                std::printf("%s: %.3f ms (%.3f ms - %.3f ms)\n", r.label.c_str(), (*n - *d) * 1e3, *n * 1e3,
                            *d * 1e3);
            else
                std::printf("%s: %.2f (%.3f ms / %.3f ms)\n", r.label.c_str(), *n / *d, *n * 1e3, *d * 1e3);
        }
    }
};

// The console's report, keeping each run's mean wall time for the ratios.
class FigureReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Iteration && r.iterations > 0)
                BenchFigures::get().seconds[r.benchmark_name()] = r.real_accumulated_time / double(r.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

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
        FigureReporter reporter;                                                      \
        benchmark::RunSpecifiedBenchmarks(&reporter);                                 \
        BenchFigures::get().print();                                                  \
        benchGame().reset();                                                          \
        return 0;                                                                     \
    }
