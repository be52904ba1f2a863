#pragma once

#include "platform/engine/maths/vector3.h"
#include "platform/engine/scene/behaviour.h"

namespace qx {

/// The translucent ghost runner that loops a planned dribble, pass or defence run. Main thread only.
class REFLECT TransparentPlayer final : public Engine::Behaviour {
public:
    /// Called when the runner reaches the end of its run.
    using ReachEndCallback = Delegate<void()>;

    /// Runs from `from` to `to` as a pass's receiver or as a dribbler.
    void Show(Engine::Vector3 from, Engine::Vector3 to, bool isPass, const ReachEndCallback& onReachEnd);
    void UpdateEndPosition(Engine::Vector3 to);
    void Hide();
};

}
