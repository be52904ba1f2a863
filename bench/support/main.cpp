#include "support/figures.h"
#include "support/process_setup.h"

#include <string_view>

namespace {

/// Hears whether a benchmark failed, which the console reporter alone does not make the program say.
class Reporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            hasFailed = hasFailed || run.error_occurred;
        ConsoleReporter::ReportRuns(runs);
    }

    bool hasFailed = false;
};

/// Takes "--figures=FILE" out of the arguments: the file to write the figures to when the benchmarks are done.
std::string TakeFiguresFile(int& argc, char** argv) {
    constexpr std::string_view option = "--figures=";
    std::string file;
    const auto end = std::remove_if(argv + 1, argv + argc, [&](const char* argument) {
        if (!std::string_view(argument).starts_with(option))
            return false;
        file = argument + option.size();
        return true;
    });
    argc = static_cast<int>(end - argv);
    return file;
}

}

int main(int argc, char** argv) {
    const std::string figuresFile = TakeFiguresFile(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;
    Reporter reporter;
    {
        const qx::Testing::ProcessSetup setup;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        if (!figuresFile.empty())
            qx::Bench::WriteFigures(figuresFile);
    }
    benchmark::Shutdown();
    return reporter.hasFailed ? 1 : 0;
}
