#pragma once

#include <functional>
#include <memory>
#include <optional>

namespace qx::Testing {

/// Sets a process of tests or benchmarks up, and shuts it down in the program's own order.
class ProcessSetup {
public:
    ProcessSetup();
    ~ProcessSetup();

    /// Lets the support of a higher layer take part, from the initialiser of a static. `end` runs before the shutdown.
    static bool Add(std::function<void()> begin, std::function<void()> end);
    /// Has `prepare` run before each test, which starts with an empty scratch folder.
    static bool AddBeforeEachTest(std::function<void()> prepare);
    /// Has `restore` run after each test, once its fixture is gone, to put back what a fresh process starts with.
    static bool AddAfterEachTest(std::function<void()> restore);
    /// Has `save` run before each test and `putBack` after it, before the restorations, so that these find what a
    /// fresh process has.
    static bool AddAroundEachTest(std::function<void()> save, std::function<void()> putBack);
    /// Has the value be after each test what it was before it.
    template <class T>
    static bool KeepAcrossTests(T& value) {
        auto saved = std::make_shared<std::optional<T>>();
        return AddAroundEachTest([&value, saved] { saved->emplace(value); }, [&value, saved] { value = **saved; });
    }
};

}
