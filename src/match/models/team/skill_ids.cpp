/*
 * Cuts a skill id down to its base and keeps a list of ids free of duplicates by checking before
 * each add.
 */
#include "match/models/team/skill_ids.h"

#include "platform/runtime/strings.h"

namespace qx::CoreGame::UI::Models {

std::optional<std::string> BaseSkillId(std::string_view skillId) {
    constexpr size_t length = 3;
    // Code points are counted, not bytes, so a multi-byte character is not split.
    const std::u32string characters = Strings::ToCodePoints(skillId);
    if (characters.size() < length)
        return std::nullopt;
    return Strings::FromCodePoints(characters.substr(0, length));
}

bool SkillIdSet::Add(const std::string& skillId) {
    const bool isNew = !Contains(skillId);
    if (isNew)
        ids.Add(skillId);
    return isNew;
}

Ref<IEnumerator> SkillIdSet::GetEnumerator() {
    return TryCast<IEnumerable>(Value(ids))->GetEnumerator();
}

}
