#pragma once

#include <functional>

namespace qx::Testing {

/// Sets a process of tests or benchmarks up, and shuts it down in the program's own order.
class ProcessSetup {
public:
    ProcessSetup();
    ~ProcessSetup();

    /// Lets the support of a higher layer take part, from the initialiser of a static. `end` runs before the shutdown.
    static bool Add(std::function<void()> begin, std::function<void()> end);
    /// Has `restore` run after each test, once its fixture is gone, to put back what a fresh process starts with.
    /// Higher layers, which are added later, restore first.
    static bool AddAfterEachTest(std::function<void()> restore);
};

}
