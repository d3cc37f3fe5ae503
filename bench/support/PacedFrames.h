#pragma once
// What the frame benches share: stepping frames at 60 a second and reporting their median and
// p99 (the frame's own work, not the wait for the next frame), and the process's peak memory.

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace orv::bench {

inline double PeakResidentMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in kilobytes
}

// Calls `step` once per benchmark iteration, 16.667 ms apart; sets the counters "median_ms" and "p99_ms".
template <typename Step>
void PacedFrames(benchmark::State& state, Step step) {
    constexpr auto kFrame = std::chrono::microseconds(16667);
    std::vector<double> frameMs;
    auto next = std::chrono::steady_clock::now();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        step();
        frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        next += kFrame;
        std::this_thread::sleep_until(next);
    }
    std::sort(frameMs.begin(), frameMs.end());
    const auto at = [&](double p) { return frameMs[static_cast<std::size_t>(p * static_cast<double>(frameMs.size() - 1))]; };
    state.counters["median_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
}

}  // namespace orv::bench
