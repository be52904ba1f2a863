#pragma once

#include "platform/engine/maths/color.h"
#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/patch.h"

namespace qx::Engine {
class Animator;
class Sprite;
}

namespace qx::Engine::UI {
class Image;
class Text;
}

namespace qx::CoreGame::UI::Views {

class AthleteLabelData;

/// One label bar over an athlete: its text, the skill part with icon and value, the pass-target signs and the
/// flash effects. Its references are set in the template. Main thread only.
class REFLECT PATCHED LabelBarView final : public Engine::Behaviour {
public:
    Ref<Engine::UI::Text> textComponent;
    Ref<Engine::SceneObject> starIcon;
    Ref<Engine::SceneObject> triangleSign;
    Ref<Engine::SceneObject> suggestedStar;
    Ref<Engine::SceneObject> markedSign;
    Ref<Engine::SceneObject> skillBar;
    Ref<Engine::UI::Image> skillIcon;
    Ref<Engine::UI::Text> skillValue;
    Ref<Engine::SceneObject> skillBarEffect;
    Ref<Engine::SceneObject> skillBarEffectGreen;
    Ref<Engine::SceneObject> skillBarEffectRed;
    Ref<Engine::SceneObject> skillBarEffectBlue;
    Ref<Engine::SceneObject> textBarEffect;
    Ref<Engine::SceneObject> textBarEffectGreen;
    Ref<Engine::SceneObject> textBarEffectRed;
    Ref<Engine::SceneObject> textBarEffectBlue;
    Ref<Engine::SceneObject> skillPlusEffect;
    Ref<Engine::UI::Image> plusImage;
    Ref<Engine::Animator> animator;
    /// The request the bar shows, set by the label manager.
    Ref<AthleteLabelData> labelInfo;

    /// Attaches the bar to `parent`, keeping its world placement, plays "Base Layer.Empty" from its start and hides
    /// the skill part and the suggested star.
    void Init(const Ref<Engine::Transform>& parent);
    void SetText(const std::string& text, Engine::Color color);
    void SetStarVisible(bool isVisible);
    void SetTriangleVisible(bool isVisible);
    void ShowSuggestedStar();
    void HideSuggestedStar();
    /// An empty text hides the value.
    void SetSkillValue(const std::string& text);
    /// No icon hides the skill part.
    void SetIcon(const Ref<Engine::Sprite>& icon);
    /// Only while the skill part is shown.
    void PlayFlash();
    /// Hides all eight effects.
    void StopFlash();
    /// Marked: no flash and grey text; else the flash and a yellow text.
    void SetMarkedSign(bool isMarked);
    /// The move-in state that the icon's sprite name chooses.
    void PlayMoveIn();
    /// The state that a sprite name chooses.
    HIDDEN static std::string MoveInStateFor(std::string_view spriteName);
};

}
