#pragma once

#include "platform/runtime/runtime.h"

namespace qx::CoreGame::UI::Models {

/// The first three characters, which all variants of a skill share; none for a shorter id.
std::optional<std::string> BaseSkillId(std::string_view skillId);

/// Keeps the order in which the ids were added.
class REFLECT SkillIdSet final : public Object, public IEnumerable {
public:
    /// These two tell whether the set changed.
    bool Add(const std::string& skillId);
    bool Remove(const std::string& skillId) { return ids.Remove(skillId); }
    bool Contains(const std::string& skillId) const { return ids.Contains(skillId); }
    void Clear() { ids.Clear(); }
    PROPERTY int Count() const { return ids.Count(); }
    Ref<IEnumerator> GetEnumerator() override;
    /// A copy of the ids, in the order they were added.
    HIDDEN List<std::string> ToList() const { return List<std::string>(ids.Items()); }

private:
    HIDDEN List<std::string> ids;
};

}
