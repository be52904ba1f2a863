#pragma once

#include "match/results/settlement/results_forward.h"

namespace qx::CoreGame::UI::Views {

/// A short-lived break overlay that removes itself `durableTime` seconds of game time after it starts.
class REFLECT PATCHED MatchBreak final : public Engine::Behaviour {
public:
    /// Taken when it starts.
    Ref<Engine::Canvas> canvas;
    float durableTime = 5;

    /// Puts the canvas into screen-space-camera mode with the match camera, unless it is there already.
    void setCamera();
    Engine::Routine delayDestroy();

private:
    void Start() override;
};

}
