#pragma once

#include "platform/engine/scene/behaviour.h"

namespace qx {

/// The stadium of the match scene: weather, goal nets and crowd, and the one way in to the nets and the crowd. Its
/// component registers itself when it wakes. Main thread only.
class REFLECT StadiumManager final : public Engine::Behaviour {
public:
    /// Whether a crowd is made at start; the training camp turns it off before that.
    bool isShowSpectators = true;

    /// The stadium that woke last, or none.
    static Ref<StadiumManager> GetInstance();

    /// Nets billow when a scoring ball hits them, and fade still again later.
    void EnableGoalNet();
    /// Both nets still at once.
    void DisableGoalNet();
    /// Fades both nets, and makes them opaque again.
    void TransparentizeGoalNet();
    void UndoTransparentizeGoalNet();
    /// Either net is faded.
    bool CheckGoalNetIsTransparent();
    /// Passes a goal to the crowd: "home" for the user's team, "away" for the opponent.
    void OnGoal(const std::string& side);
    /// Passes the return to normal play to the crowd.
    void OnMatchEvent();
    /// The crowd goes back to its calm animation.
    void PlaySpectatorsCalmAnimation();

private:
    void Awake() override;
    void OnDestroy() override;
};

}
