#pragma once

#include "match/hud/ui_animation_event_relay.h"
#include "platform/engine/maths/color.h"
#include "platform/engine/maths/vector3.h"
#include "platform/runtime/patch.h"

namespace qx {

class FingerTest;
class GameHub;

namespace Engine {
class Animator;
class RectTransform;
}

namespace Tweening {
class Sequence;
}

namespace Engine::UI {
class Image;
class Text;
}

}

namespace qx::CoreGame::UI::Models {
class Athlete;
}

namespace qx::CoreGame::UI::Views {

class FightMenuManager;

/// The goal probability of a shot or save, floating in the scene beside the shooter and facing the camera, with
/// the shooter's portrait, name and number. Given the probability after the attempt, the number pulses and counts
/// to it, and the panel leaves. Main thread only.
class REFLECT PATCHED ShootFloatPanelView final : public Engine::Behaviour {
public:
    static constexpr Engine::Color RateColorLow{0.956863f, 0.415686f, 0.415686f, 1};
    static constexpr Engine::Color RateColorMiddle{0.835294f, 0.835294f, 0.835294f, 1};
    static constexpr Engine::Color RateColorHigh{0.956863f, 0.792157f, 0.415686f, 1};
    /// Offsets from the shooter in the shooter's frame: x across, y up, z along.
    static constexpr Engine::Vector3 DeltaPosRight{1, 0.8f, 0};
    static constexpr Engine::Vector3 DeltaPosLeft{-1, 0.8f, 0};
    static constexpr Engine::Vector3 DeltaPosTopRight{0.2f, 2, 0};
    static constexpr Engine::Vector3 DeltaPosTopLeft{-0.2f, 2, 0};
    static constexpr Engine::Vector3 DeltaPosRightSave{2, 1, 0};
    static constexpr Engine::Vector3 DeltaPosLeftSave{-2, 1, 0};
    /// In a save, the point that the panel is turned towards.
    static constexpr Engine::Vector3 VirtualDeltaPosRightSave{4, 0, -0.5f};
    static constexpr Engine::Vector3 VirtualDeltaPosLeftSave{-4, 0, -0.5f};

    /// The HUD root, on which the delayed hide of a save runs; set in the scene.
    Ref<FightMenuManager> fightMenuManager;
    Ref<Engine::UI::Text> goalProbability;
    Ref<Engine::UI::Text> percentText;
    Ref<Engine::UI::Text> goalProbabilityTitle;
    Ref<Engine::UI::Image> playerIcon;
    Ref<Engine::UI::Text> playerName;
    Ref<Engine::UI::Text> playerNumber;
    Ref<Engine::RectTransform> rectTransform;
    Ref<Engine::Animator> panelAnim;
    Ref<UIAnimationEventRelay> panelAnimEventRelay;
    /// Shown, and not yet leaving.
    bool isOn = false;
    int shootGoalProbability = 0;
    int postShootGoalProbability = 0;
    bool isSaveOperation = false;
    Ref<GameHub> hub;
    /// Runs once the number has counted to the new value.
    Delegate<void()> updateFinishCallback;

    /// The title, the hub and the relay's events.
    void Init();
    /// The shooter's portrait, name and number and the probability, placed by the shooter.
    void InitShootFloatPanel(const Ref<Models::Athlete>& athlete, int goalProbabilityValue, int shooterId, bool isSave);
    /// Clamped to 1 to 99, coloured low up to 30, middle up to 60, high above.
    void SetGoalProbability(int goalProbabilityValue);
    /// Places the panel and plays its entry.
    void ShowPanel(int shooterId);
    /// Counts to the new probability, never below 0, then runs the callback and leaves.
    void UpdateShootFloatPanel(int goalProbabilityValue, const Delegate<void()>& callback);
    /// Plays the leave animation once, while shown.
    void HideShootFloatPanel();
    /// The end of the leave animation hides the panel.
    void OnAnimationEvent(UIAnimMoveType animMoveType);
    void OnShootGoalProbabilityUpdateEnds();
    void OnSaveGoalProbabilityUpdateEnds();

private:
    void OnDestroy() override;

    HIDDEN void PlaceForSave(int shooterId, Engine::Vector3 shooter, Engine::Vector3 cameraPosition);
    HIDDEN void PlaceForShot(int shooterId, Engine::Vector3 shooter, Engine::Vector3 cameraPosition, GameHub& matchHub);
    /// The change sequence, ending the one before.
    HIDDEN Ref<Tweening::Sequence> NewChange();
    void TweenGoalProbabilityChange();
    void TweenSaveGoalProbabilityChange();
    HIDDEN static Engine::Routine DelayHidePanel(Weak<ShootFloatPanelView> self, float delay);

    Ref<Tweening::Sequence> change;
    Delegate<void(UIAnimMoveType)> relayHandler;
};

/// The three ball effects of the drawn shot, handed to the touch layer at start; the shot flash plays for 2 s on
/// request. Main thread only.
class REFLECT PATCHED ShootBallEffectView final : public Engine::Behaviour {
public:
    Ref<FingerTest> fingerTest;
    Ref<Engine::SceneObject> effectShoot;
    Ref<Engine::SceneObject> effectShootArea;
    Ref<Engine::SceneObject> effectShootSelect;

    /// One copy of each effect, given to the touch layer.
    void Init();
    /// The shot flash at the ball; 2 s of scaled time later the effects and this view hide.
    void InitView();

private:
    HIDDEN static Engine::Routine InitBallEffect(Weak<ShootBallEffectView> self);
};

}
