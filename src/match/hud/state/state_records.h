#pragma once

#include "platform/runtime/collections/dictionary.h"
#include "platform/runtime/patch.h"

#include <string>

namespace qx::CoreGame::UI::Views {

/// A buff as the state panel's rows hold it.
class REFLECT WRAPPED PATCHED BuffData final : public Object {
public:
    BuffData() { PATCHABLE_CONSTRUCTOR(); }
    BuffData(std::string skillId, float value, int count) : SkillId(std::move(skillId)), Value(value), Count(count) {
        PATCHABLE_CONSTRUCTOR(SkillId, value, count);
    }

    std::string SkillId;
    float Value = 0;
    /// How many times it has been applied.
    int Count = 0;
};

/// The weather technology that the state panel shows.
class REFLECT WRAPPED PATCHED Weather final : public Object {
public:
    std::string Name;
    /// The skills the weather affects.
    Dictionary<int, std::string> skillAffect;
};

/// The pitch technology that the state panel shows.
class REFLECT WRAPPED PATCHED Grass final : public Object {
public:
    std::string Name;
    /// Two parts apart by a full-width comma.
    std::string Description;
};

}
