#pragma once

#include "match_records.h"
#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/patch.h"

namespace qx::Engine {
class Animator;
}

namespace qx::Engine::UI {
class Button;
class Image;
class QuarrixImage;
class Text;
}

namespace qx::CoreGame::UI::Models {
class CoachModel;
}

namespace qx::CoreGame::UI::Views {

class CoachSkillDetailView;

/// One side's coach skill: portrait, skill icon, and the stack count or the countdown ring. Main thread only.
class REFLECT WRAPPED PATCHED CoachSkillView final : public Engine::Behaviour {
public:
    /// The time left of a countdown skill, by the match clock, which stands still in pauses.
    class REFLECT WRAPPED PATCHED SkillCountdownTimer final : public Object {
    public:
        SkillCountdownTimer(float startTime, float duration);

        float startTime = 0;
        /// Clock seconds.
        float duration = 0;
        float endTime = 0;
        float lastTime = 0;
        float lastRatio = 1;
        bool isEnd = false;

        void Update();
    };

    // Set in the template.
    Ref<Engine::SceneObject> playerBg;
    Ref<Engine::SceneObject> opponentBg;
    Ref<Engine::UI::QuarrixImage> coachAvatar;
    Ref<Engine::UI::QuarrixImage> skillIcon;
    Ref<Engine::Transform> coachAvatorRect;
    Ref<Engine::Transform> skillIconRect;
    Ref<Engine::SceneObject> overlayBox;
    Ref<Engine::UI::Text> layerNumText;
    Ref<Engine::Animator> overlayAnimator;
    Ref<Engine::SceneObject> countdownBox;
    Ref<Engine::UI::Image> countdownHandle;
    Ref<Engine::UI::Button> skillBtn;

    Ref<Models::CoachModel> coachModel;
    bool isPlayer = false;
    bool isCountdown = false;
    bool isSuperposition = false;
    bool isSkillActive = false;
    int layerNum = 0;
    int lastLayerNum = 0;
    Ref<SkillCountdownTimer> countdownTimer;
    Ref<CoachSkillDetailView> detailView;
    bool isShowDetail = false;

    void InitView(const Ref<Models::CoachModel>& coachModel, bool isPlayer);
    /// The item as before any cast.
    void BuildView();
    void SetDetailView(const Ref<CoachSkillDetailView>& detailView);
    void SetActive(bool isActive);
    void SetSkillActive(bool isActive);
    void OnCoachSkillCast(const Entity::CoachSkillFrame& frame);
    /// Every frame: the popup's closing on a touch, and the countdown.
    void UpdateSkill();
    void ShowCountdown();
    void ShowLayerNum();
    void ShowDetailView();
    void HideDetailView();
    void OnDetailHide();
    void SetSkillActiveOnDetail();
    void ShowLayerNumOnDetail();
    void ShowCountdownOnDetail();

private:
    void Start() override;
};

}
