#pragma once

#include "platform/engine/canvas/events/handlers.h"
#include "platform/engine/maths/shapes.h"
#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/patch.h"

namespace qx {

namespace Engine::UI {
class QuarrixButton;
class QuarrixImage;
class Text;
}

namespace Vesper {
class LuaTable;
}

using ManualOperatePointerEventDelegate = Delegate<void(Ref<Engine::UI::PointerEventData> eventData)>;
using SkillZoneButtonClickedEventDelegate = Delegate<void(List<Engine::Rect> rects)>;

/// One option of the attack choice floating over an athlete: a plain action, a skill that chooses at once
/// ("inside"), or a skill near its areas whose small button shows them. Main thread only.
class REFLECT PATCHED ManualOperateButton final : public Engine::Behaviour,
                                                  public Engine::UI::IPointerClickHandler,
                                                  public Engine::UI::IPointerDownHandler,
                                                  public Engine::UI::IPointerUpHandler {
public:
    ManualOperatePointerEventDelegate ManualOperateButtonClickEvent;
    ManualOperatePointerEventDelegate ManualOperateButtonUpEvent;
    ManualOperatePointerEventDelegate ManualOperateButtonDownEvent;
    SkillZoneButtonClickedEventDelegate SkillZoneButtonClickEvent;

    Ref<Engine::UI::Text> playerName;
    Ref<Engine::UI::QuarrixImage> skillImage;
    Ref<Engine::UI::Text> skillName;
    Ref<Engine::SceneObject> shootBg;
    Ref<Engine::SceneObject> manualOperateEffect;
    Ref<Engine::SceneObject> operateTypeImage;
    Ref<Engine::UI::QuarrixButton> btnZone;
    Ref<Engine::SceneObject> insideBg;
    Ref<Engine::SceneObject> nearBg;
    Ref<Engine::UI::QuarrixButton> btn;
    Ref<Engine::SceneObject> btnZoneEffect;
    /// Empty for a plain action.
    std::string SkillId;
    /// A setting of the template, for the pass choice.
    bool IsSkillPass = false;
    /// The skill's areas on the pitch; none without.
    List<Engine::Rect> skillRects = nullptr;

    /// Dresses the button for a plain action (an empty id) or a skill.
    void Init(const std::string& skillId, bool inside);
    /// The skill's areas in pitch metres, mirrored for a user on the north side, merged where they form one
    /// rectangle; none, with a warning, when the skill, its region or a whole number of rectangles is missing.
    static List<Engine::Rect> GetSkillRegions(const Ref<Vesper::LuaTable>& skillsTable, const std::string& skillId);
    /// The same for the numbers of a region: groups of four, rows before columns, `sign` -1 on the north side.
    HIDDEN static List<Engine::Rect> RegionRects(const std::vector<float>& numbers, float sign);

    void OnPointerClick(const Ref<Engine::UI::PointerEventData>& eventData) override;
    void OnPointerDown(const Ref<Engine::UI::PointerEventData>& eventData) override;
    void OnPointerUp(const Ref<Engine::UI::PointerEventData>& eventData) override;
    /// Shows the areas of the skill through the bound callback.
    void OnSkillZoneBtnClick();
};

/// A touch area of the attack choice that passes its pointer events on. Main thread only.
class REFLECT PATCHED ManualOperateEventHandler final : public Engine::Behaviour,
                                                        public Engine::UI::IDragHandler,
                                                        public Engine::UI::IPointerDownHandler,
                                                        public Engine::UI::IPointerUpHandler,
                                                        public Engine::UI::IPointerClickHandler {
public:
    ManualOperatePointerEventDelegate OnDragEvent;
    ManualOperatePointerEventDelegate OnButtonUpEvent;
    ManualOperatePointerEventDelegate OnButtonDownEvent;
    ManualOperatePointerEventDelegate OnButtonClickEvent;

    void OnDrag(const Ref<Engine::UI::PointerEventData>& eventData) override;
    void OnPointerDown(const Ref<Engine::UI::PointerEventData>& eventData) override;
    void OnPointerUp(const Ref<Engine::UI::PointerEventData>& eventData) override;
    /// Not at the end of a drag.
    void OnPointerClick(const Ref<Engine::UI::PointerEventData>& eventData) override;
};

/// A skill's area lying flat on the grass.
class REFLECT AdvicedSkillArea final : public Engine::Behaviour {
public:
    /// Centre and size in pitch metres.
    void Init(float x, float y, float w, float h);
};

}
