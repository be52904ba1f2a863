#pragma once

#include "platform/runtime/console.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace qx::Testing {

/// An empty folder of this test's own, emptied at its end. The persistent data folder is "data" inside it.
const std::filesystem::path& ScratchFolder();
/// Creates missing folders.
void WriteFile(const std::filesystem::path& path, std::string_view content);
/// Raises when the file cannot be read.
std::string ReadFile(const std::filesystem::path& path);

/// Runs `test` in a fresh run of this program that runs the current test alone, for a test that ends what the tests
/// after it need, such as the shutdown. Its failures are printed there, and fail the current test here.
void InOwnProcess(const std::function<void()>& test);

/// Puts a process-wide value back, as it was when this was made, when this goes.
template <class T>
class Restored {
public:
    explicit Restored(T& value) : value(value), saved(value) {}
    ~Restored() { value = saved; }
    Restored(const Restored&) = delete;
    Restored& operator=(const Restored&) = delete;

private:
    T& value;
    const T saved;
};

/// Polls on the wall clock, for what other threads do; false after a minute.
[[nodiscard]] bool Eventually(const std::function<bool()>& condition);
/// The same, false after `limit`.
[[nodiscard]] bool Eventually(const std::function<bool()>& condition, std::chrono::seconds limit);

/// Collects the console's messages, from any thread, while it lives.
class ConsoleCapture {
public:
    ConsoleCapture();
    ~ConsoleCapture();

    std::vector<std::string> Messages() const;
    /// Errors, failed assertions and exceptions.
    std::vector<std::string> Errors() const;
    /// How many messages contain the text.
    int Count(std::string_view text) const;

private:
    struct Log;
    std::shared_ptr<Log> log;
    Console::Listener listener;
};

}

/// Like ASSERT_TRUE on an optional, in a form whose early return the checks over the tests can follow, so that they
/// see that what comes after reads the optional only when it holds a value. A message may be streamed after it.
#define ASSERT_HAS_VALUE(optional)                                                                                     \
    switch (0)                                                                                                         \
    case 0:                                                                                                            \
    default:                                                                                                           \
        if (optional) {                                                                                                \
        } else                                                                                                         \
            FAIL() << "Expected a value in " #optional ". "
