/*
 * Runs a single benchmark in a new process of the same program and takes over its figures. The
 * parent sets a variable, starts the program with a filter and a temporary figures file, waits,
 * and adopts the lines. The child finds the variable set, so InOwnProcess returns true there and
 * the work goes ahead.
 */
#include "support/own_process.h"

#include "support/figures.h"

#include <fmt/format.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace qx::Bench {

namespace {

/// Set in the environment of the run that does the work.
constexpr const char* AloneVariable = "QX_BENCH_ALONE";

/// The status of the program run again with these arguments, or -1 when it could not be started.
int RunAgain(const std::vector<std::string>& arguments) {
    // The pointers lead into the caller's strings, which must outlive the spawn; a null pointer
    // ends the array.
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 1);
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    // A signal may interrupt the wait with EINTR, after which it is simply taken up again.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return -1;
    // Death by a signal gives 128 plus its number, so signal 11 gives 139.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}

bool InOwnProcess(benchmark::State& state, const char* name) {
    if (std::getenv(AloneVariable))
        return true;
    static int runs = 0;
    const std::filesystem::path figures =
        std::filesystem::temp_directory_path() / fmt::format("qx_bench_{}_{}.figures", getpid(), ++runs);
    setenv(AloneVariable, "1", 1);
    // The pattern for Foo matches "Foo" and "Foo/iterations:1" but not "FooBar".
    const int status = RunAgain({"/proc/self/exe", fmt::format("--benchmark_filter=^{}(/|$)", name),
                                 fmt::format("--figures={}", figures.string())});
    // Left set, it would make the parent do the work of later benchmarks itself.
    unsetenv(AloneVariable);
    // The library expects a benchmark to finish its loop, even an empty one.
    for ([[maybe_unused]] auto iteration : state) {
    }
    std::ifstream lines(figures);
    for (std::string line; std::getline(lines, line);)
        if (!line.empty())
            AdoptFigure(line);
    lines.close();
    std::error_code ignored;
    std::filesystem::remove(figures, ignored);
    if (status != 0)
        state.SkipWithError(fmt::format("its own run ended with status {}", status).c_str());
    return false;
}

}
