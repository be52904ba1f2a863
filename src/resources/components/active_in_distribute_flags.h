#pragma once

#include "platform/engine/scene/behaviour.h"

namespace qx {

/// Shows its scene object only under certain distribution flags.
class REFLECT ActiveInDistributeFlags final : public Engine::Behaviour {
public:
    /// Not tests the first selected flag alone.
    enum class VaildCondition { Not = 2, And, Or };

    VaildCondition vaildCondition = VaildCondition::Or;
    /// For the tools that edit content; the decision does not use it.
    std::string prefixFilter = "lang_";
    Array<std::string> selectedFlags{"lang_zh-Hans"};

    /// Decides once, and keeps to that.
    bool IsActiveInFlags(const Array<std::string>& savedFlags);

private:
    void OnEnable() override;

    bool hasCheckedActive = false;
    bool activeSelfInFlags = false;
};

}
