#pragma once

#include "app/startup/sweep/sweep_targets.h"

#include <chrono>
#include <functional>

namespace qx::Testing {

/// What the harness answered to one use.
struct SweepAnswer {
    enum class Status { Missing, Ok, Failed };
    Status status = Status::Missing;
    bool isKept = false;
    /// The script error's text, or the kind of a value raised that is no text.
    std::string error;
};

/// A script world with the harness loaded. It runs one use: the request holds the harness's arguments in order.
class SweptWorld {
public:
    virtual ~SweptWorld() = default;
    /// The number of odd values that the harness holds.
    virtual int OddCount() const = 0;
    virtual SweepAnswer Use(const std::vector<std::string>& request) = 0;
    /// Runs between batches of uses: frames, and a check that the world still answers.
    virtual void Settle() {}
};

struct SweepOptions {
    /// The sweep takes every `slices`-th type of the registry, from the `slice`-th on.
    int slice = 0;
    int slices = 1;
    uint32_t seed = 1;
    /// At most this many uses of each member in each round; later rounds choose other arguments.
    int usesPerTarget = 24;
    int rounds = 3;
    /// It stops after this time, and tells so.
    std::chrono::seconds budget{150};
    int usesPerSettle = 200;
    /// The members swept; the instances that they meet come from public ones.
    SweepTarget::Visibility visibility = SweepTarget::Visibility::Public;
};

struct SweepTally {
    int types = 0;
    int typesMissing = 0;
    int targets = 0;
    /// Targets with at least one use that did not raise.
    int targetsAnswered = 0;
    int uses = 0;
    int failures = 0;
    /// Raised values that are no text, with an example.
    int oddErrors = 0;
    std::string oddErrorExample;
    bool isCut = false;
    std::chrono::milliseconds time{};

    std::string ToString() const;
    /// Logs the tally under that title, and fails the test unless every type was found, only texts were raised, most
    /// members answered at least once and the sweep ended within its time.
    void Check(const std::string& title) const;
};

/// Uses every member that the registry lists, of the slice's types, in the world. Before that it makes one instance
/// of every type that it can, so that the slice's members meet real objects of other types too.
SweepTally Sweep(SweptWorld& world, const SweepOptions& options);

}
