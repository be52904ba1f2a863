/*
 * Uses the members of registered types in a SweptWorld, with arguments that fit and arguments that
 * do not, and tallies the answers. Sweep lists the targets of each type, seeds the world from all
 * swept types, then works through its own slice of them for a number of rounds. Sweeper turns a
 * target into a request of strings, sends it and reports kept results to the source of arguments.
 * Check turns the final tally into test expectations.
 */
#include "app/startup/sweep/member_sweep.h"

#include "app/startup/sweep/sweep_arguments.h"
#include "platform/runtime/console.h"
#include "platform/runtime/reflection/registry.h"
#include "support/testing.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>

namespace qx::Testing {

namespace {

using Kind = SweepTarget::Kind;
using Clock = std::chrono::steady_clock;

// Keeps references to the world and the options, so both must outlive it.
class Sweeper {
public:
    Sweeper(SweptWorld& world, const SweepOptions& options, std::vector<const Type*> types)
        : world(world), options(options), arguments(options.seed, world.OddCount(), std::move(types)),
          started(Clock::now()) {}

    /// The first use only, which should fit.
    void Seed(const SweepTarget& target) { Use(target, 0); }

    /// Counts the target in the first round only.
    void Sweep(const SweepTarget& target, bool isFirstRound) {
        bool isAnswered = false;
        // The |= does not short-circuit, so the remaining uses still run after one has answered; a
        // single Ok is enough to count the target as answered.
        for (int use = 0; use < UsesOf(target); ++use)
            isAnswered |= Use(target, use) == SweepAnswer::Status::Ok;
        if (isFirstRound) {
            ++tally.targets;
            tally.targetsAnswered += isAnswered;
        }
    }

    // Once the time is out, it stays out. The rounds ask between types, so a type that has begun
    // is finished even past the budget.
    bool IsOutOfTime() {
        tally.isCut = tally.isCut || Clock::now() - started > options.budget;
        return tally.isCut;
    }

    SweepTally Finish(const std::vector<const Type*>& slice) {
        world.Settle();
        // Seeding covers types outside the slice too, so missing ones are counted only where they
        // belong to the slice.
        tally.typesMissing =
            int(std::ranges::count_if(slice, [&](const Type* type) { return missing.contains(type); }));
        tally.time = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - started);
        return tally;
    }

    SweepTally tally;

private:
    int UsesOf(const SweepTarget& target) const {
        const int receiverUses = target.isStatic ? 0 : 3;
        // An instance method with two parameters gets 2 + 3 + 8 = 13 uses and a static property
        // without parameters gets 2, unless usesPerTarget is lower.
        return std::min<int>(options.usesPerTarget, 2 + receiverUses + 4 * int(target.parameters.size()));
    }

    SweepAnswer::Status Use(const SweepTarget& target, int use) {
        const std::vector<std::string> request = Request(target, use);
        const SweepAnswer answer = world.Use(request);
        ++tally.uses;
        if (answer.status == SweepAnswer::Status::Missing)
            missing.insert(target.type);
        if (answer.status == SweepAnswer::Status::Failed)
            ++tally.failures;

        if (answer.isKept)
            arguments.NoteKept(target.result);
        if (answer.error.starts_with("!")) {
            tally.oddErrors += 1;
            tally.oddErrorExample =
                fmt::format("{} {} {}: {}", target.type->FullName(), KindName(target.kind), target.name, answer.error);
        }
        if (tally.uses % options.usesPerSettle == 0)
            world.Settle();
        return answer.status;
    }

    /// The first use fits as well as the sweep can; later ones change some of it.
    std::vector<std::string> Request(const SweepTarget& target, int use) {
        const bool fits = use == 0;
        std::string owner;
        if (!target.isStatic) {
            owner = arguments.Receiver(target.type);
            // Uses 1, 5, 9 and so on take an unfitting owner on purpose; the first use does so
            // only when Receiver gives none.
            if (owner.empty() || (!fits && use % 4 == 1))
                owner = arguments.Unfitting();
        }
        std::vector<std::string> request{KindName(target.kind), ScriptPath(*target.type), target.name,
                                         target.result ? SweepArguments::KeyOf(target.result) : "", owner};
        // A method's request carries the owner a second time, as a sixth field ahead of its
        // arguments, and later uses sometimes swap it for an unfitting one.
        if (target.kind == Kind::Method)
            request.push_back(fits || arguments.Chance(0.8) ? owner : arguments.Unfitting());
        for (const Type* parameter : target.parameters) {
            // A null parameter of an event stands for the choice between fplus and fminus, which
            // is drawn even in the first use.
            if (target.kind == Kind::Event && !parameter)
                request.push_back(fits || arguments.Chance(0.8) ? (arguments.Chance(0.5) ? "fplus" : "fminus")
                                                                : arguments.Unfitting());
            else
                request.push_back(fits || arguments.Chance(0.5) ? arguments.Fitting(parameter) : arguments.Unfitting());
        }
        // Only arguments may be dropped, so the leading fields stay whole: a method with two
        // parameters has 8 fields and may shrink to 7, but one without parameters stays at 6.
        const size_t fixed = target.kind == Kind::Method ? 6 : 5;
        if (!fits && request.size() > fixed && arguments.Chance(0.1))
            request.pop_back();
        else if (!fits && arguments.Chance(0.1))
            request.push_back(arguments.Unfitting());
        return request;
    }

    SweptWorld& world;
    const SweepOptions& options;
    SweepArguments arguments;
    Clock::time_point started;
    std::set<const Type*> missing;
};

std::vector<const Type*> SweptTypes() {
    std::vector<const Type*> types = Registry::AllTypes();
    std::erase_if(types, [](const Type* type) { return !IsSwept(*type); });
    return types;
}

}

std::string SweepTally::ToString() const {
    return fmt::format("{} types ({} not found), {} members' uses of which {} answered without an error, {} calls "
                       "({} raised), {} raised values that are no text{}{}, in {} ms",
                       types, typesMissing, targets, targetsAnswered, uses, failures, oddErrors,
                       oddErrorExample.empty() ? "" : ", such as ", oddErrorExample, time.count(),
                       isCut ? "; cut short by its time limit" : "");
}

void SweepTally::Check(const std::string& title) const {
    Console::Log(title + ": " + ToString());
    EXPECT_EQ(typesMissing, 0);
    EXPECT_EQ(oddErrors, 0) << oddErrorExample;
    // More than half, by whole division: 7 targets need 4 answered. With no targets this fails, so
    // an empty sweep does not pass.
    EXPECT_GT(targetsAnswered, targets / 2);
    EXPECT_FALSE(isCut);
}

SweepTally Sweep(SweptWorld& world, const SweepOptions& options) {
    const std::vector<const Type*> types = SweptTypes();
    Sweeper sweeper(world, options, types);
    std::vector<std::vector<SweepTarget>> seeds;
    std::vector<std::vector<SweepTarget>> targets;
    // The targets list runs parallel to types, so an index into one serves for the other. Seeds
    // take public members whatever visibility was asked for.
    for (const Type* type : types) {
        seeds.push_back(TargetsOf(*type, SweepTarget::Visibility::Public));
        targets.push_back(options.visibility == SweepTarget::Visibility::Public ? seeds.back()
                                                                                : TargetsOf(*type, options.visibility));
    }
    // Constructors and static properties first, then what the instances that they gave hold.
    for (const bool isStatic : {true, false})
        for (const std::vector<SweepTarget>& ofType : seeds)
            for (const SweepTarget& target : ofType)
                if (target.isStatic == isStatic && (target.kind == Kind::New || target.kind == Kind::Get))
                    sweeper.Seed(target);
    std::vector<const Type*> slice;
    // Slice 1 of 4 takes types 1, 5, 9 and so on, so slices 0 to 3 over the same list cover each
    // type once. The number of slices must be at least 1, or the index never moves on.
    for (size_t index = options.slice; index < types.size(); index += options.slices)
        slice.push_back(types[index]);
    for (int round = 0; round < options.rounds; ++round)
        for (size_t index = options.slice; index < types.size() && !sweeper.IsOutOfTime(); index += options.slices)
            for (const SweepTarget& target : targets[index])
                sweeper.Sweep(target, round == 0);
    sweeper.tally.types = int(slice.size());
    return sweeper.Finish(slice);
}

}
