#pragma once

#include <benchmark/benchmark.h>

#include <optional>
#include <string>

namespace qx::Bench {

/// What a figure's value is: how many times its baseline's time the measured work takes, a count, or a time.
enum class Unit { Ratio, Count, Nanoseconds };

/// One line of the table that `./check bench` prints. A figure with a limit misses when its value exceeds that; one
/// without is only shown. A comparison also gives the nanoseconds per operation of its two sides. A time with a
/// baseline is stated as their difference.
struct Figure {
    std::string what;
    std::string against;
    std::optional<double> limit;
    Unit unit = Unit::Ratio;
    double value = 0;
    std::optional<double> measured;
    std::optional<double> baseline;
};

/// States a figure of the running benchmark, unless that has failed. Stating one of the same `what` again replaces it,
/// so that a benchmark that is run more than once leaves the figure of its last run.
void Report(benchmark::State& state, Figure figure);

/// States a count, such as of allocations or draw calls.
void ReportCount(benchmark::State& state, std::string what, double count, std::optional<double> limit = {});

/// Takes a figure that another run of the program wrote, as a line of its file, to write with this run's own.
void AdoptFigure(std::string line);

/// Writes the figures stated so far, one JSON object a line.
void WriteFigures(const std::string& file);

}
