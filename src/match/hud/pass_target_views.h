#pragma once

#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/patch.h"

namespace qx::Engine {
class Sprite;
}

namespace qx::Engine::UI {
class Image;
class QuarrixImage;
class Text;
}

namespace qx::CoreGame::UI::Models {
class Athlete;
}

namespace qx::CoreGame::UI::Views {

/// One skill-icon slot of the ball-owner name panel.
class REFLECT PATCHED PlayerNameSkillIconView final : public Engine::Behaviour {
public:
    Ref<Engine::UI::Image> icon;
    Ref<Engine::UI::Text> skillNameText;
    Ref<Engine::SceneObject> markedIcon;

    /// Without an icon the slot is hidden.
    void InitView(const Ref<Engine::Sprite>& skillIcon, const std::string& skillName, bool isMarked);
    void SetActive(bool isActive);
};

/// The ball owner's shirt number, name, kit-coloured sign and side logo.
class REFLECT PATCHED PlayerName final : public Engine::Behaviour {
public:
    Ref<Engine::UI::Text> playerName;
    Ref<Engine::UI::Text> playerNumber;
    Ref<Engine::UI::Image> teamSign;
    Ref<Engine::SceneObject> homeTeamLogoBox;
    Ref<Engine::SceneObject> awayTeamLogoBox;
    Ref<Engine::UI::Image> homeTeamLogo;
    Ref<Engine::UI::Image> awayTeamLogo;
    /// The logo boxes are switched only while it is shown.
    Ref<Engine::SceneObject> infoBar;
    Ref<Engine::SceneObject> goalSign;
    Ref<Engine::SceneObject> foulSign;
    Ref<Engine::UI::Text> infoCount;
    Ref<Engine::SceneObject> skillBox;
    Ref<PlayerNameSkillIconView> view1;
    Ref<PlayerNameSkillIconView> view2;
    Ref<PlayerNameSkillIconView> view3;
    Ref<PlayerNameSkillIconView> view4;
    /// The four slots in order, filled when the component wakes.
    Array<Ref<PlayerNameSkillIconView>> skillGroup = nullptr;

    /// Both teams' logos.
    void InitTeamLogo();
    void Init(const Ref<Models::Athlete>& athlete, bool isPlayer, bool needShowSkills);
    void DisplayFoulInfo(bool isPlayer, const std::string& number, const std::string& athleteName, float time,
                         int foulType);

private:
    void Awake() override;
};

/// The marker under the ball owner.
class REFLECT PATCHED BallOwnerIndicator final : public Engine::Behaviour {
public:
    /// The circle shown in the default case.
    Ref<Engine::SceneObject> defaultWithBallCircleObj;
};

/// One skill the selected pass target can use when receiving.
class REFLECT PATCHED SelectedPassTargetItem final : public Engine::Behaviour {
public:
    Ref<Engine::UI::QuarrixImage> icon;
    Ref<Engine::SceneObject> selectedGlow;
    Ref<Engine::SceneObject> markedSign;
    std::string skillId;

    void Init(const std::string& skillId, bool marked);
};

/// The skills the selected pass target can use where it stands, one slot each.
class REFLECT PATCHED SelectedPassTarget final : public Engine::Behaviour {
public:
    /// Its children are the slots; the first is also the template of more.
    Ref<Engine::SceneObject> itemParent;

    void Init(const List<std::string>& catcherSkillIds, const List<std::string>& markedSkillsId);
};

/// The bubble of a suggested pass target: portrait, name and call for the ball.
class REFLECT PATCHED SuggestedPassTargetView final : public Engine::Behaviour {
public:
    Ref<Engine::UI::QuarrixImage> icon;
    Ref<Engine::UI::Text> nameTxt;
    Ref<Engine::UI::Text> messageTxt;

    void Init(const std::string& cid, const std::string& name, const std::string& message);
};

}
