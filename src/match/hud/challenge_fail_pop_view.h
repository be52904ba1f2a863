#pragma once

#include "platform/engine/scene/behaviour.h"

namespace qx::Engine {
class RectTransform;
}

namespace qx::Engine::UI {
class QuarrixButton;
class QuarrixImage;
class QuarrixText;
}

namespace qx::Tweening {
class Tween;
}

namespace qx::CoreGame::UI::Views {

/// The popup of a failed challenge stage: a ring counts down to a retry, and an exit button gives the match up where
/// that is unlocked. Main thread only.
class REFLECT MENU_HIDDEN ChallengeFailPopView final : public Engine::Behaviour {
public:
    Ref<Engine::UI::QuarrixButton> exitBtn;
    Ref<Engine::UI::QuarrixButton> retryBtn;
    /// Its fill runs from 1 to 0 during the countdown.
    Ref<Engine::UI::QuarrixImage> countdownFill;
    /// The seconds left.
    Ref<Engine::UI::QuarrixText> countdownNum;
    /// Turned around the ring with the countdown.
    Ref<Engine::RectTransform> effectGlow;
    Ref<Engine::UI::QuarrixText> tips;
    /// The countdown's length in seconds.
    int countdownCount = 5;
    /// Raised when the countdown ends or retry is pressed.
    Event<void()> onAnimationEnd;
    /// The running countdown, or none.
    Ref<Tweening::Tween> countdownFillTween;

    /// Shows the popup and starts the countdown.
    void Show();
    void StartAnimation();
    /// Stops the countdown without completing it and hides the popup.
    void Hide();
    /// Hides the popup and raises onAnimationEnd.
    void OnAnimationEnd();
    void Retry();
    /// Gives the match up.
    void Exit();

private:
    void Start() override;
    void OnDestroy() override;

    HIDDEN std::vector<std::function<void()>> unsubscribers;
};

}
