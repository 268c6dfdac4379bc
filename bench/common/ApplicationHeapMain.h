#pragma once

// The main of a benchmark process: in the heap the application runs with (restarted once for huge
// pages, its pools limited), with a Qt core application for the work that awaits the event loop.

#include "support/HugePageHeap.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace oxa::bench {

inline int runInApplicationHeap(int argc, char** argv) {
    setUpApplicationHeap(argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    QCoreApplication application(argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace oxa::bench
