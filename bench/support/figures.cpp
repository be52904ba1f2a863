/*
 * Gathers the figures that benchmarks state and writes them as lines of JSON. Report fills one
 * process-wide list, AdoptFigure fills another with finished lines, and WriteFigures puts the
 * adopted lines first and this run's own after them.
 */
#include "support/figures.h"

#include "platform/runtime/io/files.h"
#include "platform/runtime/json.h"

namespace qx::Bench {

namespace {

std::vector<Figure>& Stated() {
    static std::vector<Figure> figures;
    return figures;
}

std::vector<std::string>& Adopted() {
    static std::vector<std::string> lines;
    return lines;
}

// An absent number becomes an empty Value, so the map in WriteFigures has the same keys for every
// figure.
Value ValueOf(const std::optional<double>& number) {
    return number ? Value(*number) : Value();
}

constexpr std::string_view NameOf(Unit unit) {
    switch (unit) {
    case Unit::Ratio:
        return "ratio";
    case Unit::Count:
        return "count";
    case Unit::Nanoseconds:
        return "ns";
    }
    // Reached only by a value outside the enum.
    return "";
}

}

void Report(benchmark::State& state, Figure figure) {
    if (state.error_occurred())
        return;
    state.counters[figure.what] = figure.value;
    std::vector<Figure>& figures = Stated();
    // A replaced figure moves to the end: stating A, B and A again leaves B, A. The move into the
    // list comes last because the counter and this search both read figure.what.
    std::erase_if(figures, [&](const Figure& stated) { return stated.what == figure.what; });
    figures.push_back(std::move(figure));
}

void ReportCount(benchmark::State& state, std::string what, double count, std::optional<double> limit) {
    Report(state, {.what = std::move(what), .limit = limit, .unit = Unit::Count, .value = count});
}

void AdoptFigure(std::string line) {
    Adopted().push_back(std::move(line));
}

void WriteFigures(const std::string& file) {
    std::string lines;
    // These lines are JSON already and go out unchanged, without a check for a repeated `what`.
    for (const std::string& line : Adopted())
        lines += line + "\n";
    for (const Figure& figure : Stated()) {
        const Json::Map line{{"what", figure.what},
                             {"against", figure.against},
                             {"unit", std::string(NameOf(figure.unit))},
                             {"value", figure.value},
                             {"limit", ValueOf(figure.limit)},
                             {"measured", ValueOf(figure.measured)},
                             {"baseline", ValueOf(figure.baseline)}};
        lines += Json::Write(line) + "\n";
    }
    Files::WriteAtomically(file, lines);
}

}
