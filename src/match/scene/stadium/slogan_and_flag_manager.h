#pragma once

#include "platform/engine/scene/behaviour.h"

namespace qx {

/// The stadium's slogan boards, flags and badges. Its component registers itself when it wakes. Main thread only.
class REFLECT SloganAndFlagManager final : public Engine::Behaviour {
public:
    /// The component, or none.
    static Ref<SloganAndFlagManager> GetInstance();

    /// Shows or hides the dynamic slogan board, where the stadium has slogans.
    void ShowDynamicSlogan(bool show);
    /// Shows or hides both teams' dynamic badges, where the stadium has badges.
    void ShowDynamicBadge(bool show);

private:
    void Awake() override;
    void OnDestroy() override;
};

}
