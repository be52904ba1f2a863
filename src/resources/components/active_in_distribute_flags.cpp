/*
 * Decides from the distribution flags whether its scene object is shown. OnEnable fetches the
 * flags, and IsActiveInFlags matches them with selectedFlags.
 */
#include "resources/components/active_in_distribute_flags.h"

#include "foundation/helpers/scene_helpers.h"
#include "resources/res_manager.h"

namespace qx {

bool ActiveInDistributeFlags::IsActiveInFlags(const Array<std::string>& savedFlags) {
    // Later enables reuse the first answer, even if the flags have changed since.
    if (hasCheckedActive)
        return activeSelfInFlags;
    const auto isActive = [&](const std::string& flag) { return savedFlags.Contains(flag); };
    // Reads the first entry unchecked, so selectedFlags must not be empty; OnEnable tests that
    // first.
    if (vaildCondition == VaildCondition::Not)
        activeSelfInFlags = !isActive(selectedFlags[0]);
    else if (vaildCondition == VaildCondition::And)
        activeSelfInFlags = std::ranges::all_of(selectedFlags.Items(), isActive);
    else if (vaildCondition == VaildCondition::Or)
        activeSelfInFlags = std::ranges::any_of(selectedFlags.Items(), isActive);
    hasCheckedActive = true;
    return activeSelfInFlags;
}

void ActiveInDistributeFlags::OnEnable() {
    const Array<std::string> flags = ResManager::GetDistributeFlags();
    if (!flags.IsEmpty() && selectedFlags && !selectedFlags.IsEmpty())
        VantelGameObjectExtension::FastSetActive(sceneObject(), IsActiveInFlags(flags));
}

}
