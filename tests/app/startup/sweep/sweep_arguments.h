#pragma once

#include "platform/runtime/reflection/type.h"

#include <map>
#include <random>

namespace qx::Testing {

/// Chooses the harness's codes of values ("o3", "fnumber", "iEngine.SceneObject#2" …) for a member's parameters.
/// It knows which types the harness keeps instances of, because it is told each time one is added.
class SweepArguments {
public:
    /// `oddCount` is the number of odd values that the harness holds; `types` are those that "t" may name.
    SweepArguments(uint32_t seed, int oddCount, std::vector<const Type*> types);

    /// The harness kept one more instance under the type's name.
    void NoteKept(const Type* type);

    /// A value that the member should accept: a kept instance, a fitting number or text, a new structure.
    std::string Fitting(const Type* type);
    /// An odd value, or an instance of any type.
    std::string Unfitting();
    /// A kept instance of the type or of one derived from it; empty when there is none.
    std::string Instance(const Type* type);
    /// An instance to use the type's members on: a kept one, else a new structure or a type; empty when there is none.
    std::string Receiver(const Type* type);
    /// What the harness calls `key` for a member that gives that type: its name, or empty when not worth keeping.
    static std::string KeyOf(const Type* type);

    /// True with that probability.
    bool Chance(double probability) { return std::bernoulli_distribution(probability)(random); }

private:
    template <class Items>
    const auto& AnyOf(const Items& items) {
        return items[std::uniform_int_distribution<size_t>(0, items.size() - 1)(random)];
    }
    const std::vector<const Type*>& KeptAssignableTo(const Type* type);

    std::mt19937 random;
    int oddCount;
    std::vector<const Type*> types;
    std::map<const Type*, int> keptCounts;
    std::vector<const Type*> keptTypes;
    std::map<const Type*, std::pair<size_t, std::vector<const Type*>>> assignable;
};

}
