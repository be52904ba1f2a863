#pragma once

#include "support/testing.h"

namespace qx::Testing {

struct Finished {
    /// 128 and the signal's number, when one ended the process.
    int status;
    /// Standard output and standard error together.
    std::string output;
};

/// Another program, which is stopped when this goes away.
class Process {
public:
    explicit Process(const std::vector<std::string>& command);
    ~Process();

    void Signal(int number) const;
    /// What it has printed so far.
    std::string Output() const { return ReadFile(outputFile); }
    Finished Wait();
    /// Whether it has ended; Wait then gives its status at once.
    bool HasEnded();

private:
    int id = 0;
    int endStatus = 0;
    std::filesystem::path outputFile;
};

inline Finished RunCommand(const std::vector<std::string>& command) {
    return Process(command).Wait();
}

}
