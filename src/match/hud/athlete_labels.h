#pragma once

#include "platform/engine/maths/color.h"
#include "platform/engine/maths/vector2.h"
#include "platform/engine/maths/vector3.h"
#include "platform/engine/scene/behaviour.h"
#include "platform/runtime/patch.h"

namespace qx::Engine {
class Camera;
class RectTransform;
}

namespace qx::CoreGame::UI::Models {
class Athlete;
}

namespace qx::CoreGame::UI::Views {

/// A request for a label bar over an athlete.
class REFLECT AthleteLabelData final : public Object {
public:
    Ref<Models::Athlete> athlete;
    Ref<Engine::SceneObject> athleteObj;
    std::string labelText;
    /// Seconds of real time.
    float displayTime = 0;
    bool triangleVisible = false;
    bool isSuggestedPassTarget = false;
    bool isSelectedPassTarget = false;
    std::string markedSkillsId;
    List<std::string> catcherSkillIds = nullptr;
    std::string callTheBallCondition;
    /// The higher value wins.
    int priority = 0;
    /// An equal priority displaces queued and shown labels.
    bool replaceWithEqualPriority = false;
    Engine::Color textColor = Engine::Color::white();
};

/// Keeps interface objects over moving scene objects. Main thread only.
class REFLECT PATCHED AthleteLabels final : public Engine::Behaviour {
public:
    /// One registration.
    struct LabelInfo {
        Ref<Engine::SceneObject> LabelObject;
        Ref<Engine::SceneObject> FollowedObject;
        Engine::Vector3 DeltaPos;
        Engine::Vector2 DeltaPixel;
        float HeightInWorld = 0;
        bool IsKeepInScreen = false;
        bool NeedCollisionAvoidance = false;
        float CollisionRadius = 0;
        Ref<Engine::SceneObject> OutOfScreenObject;
    };

    /// The area that labels are placed in, anchored at its lower-left corner; set in the scene.
    Ref<Engine::RectTransform> labelArea;
    /// Chosen when the component starts.
    Ref<Engine::Camera> mainCamera;
    HIDDEN std::vector<LabelInfo> labels;

    /// Makes `labelObject` follow `followedObject` at a world offset and a pixel offset.
    void AddLabel(const Ref<Engine::SceneObject>& labelObject, const Ref<Engine::SceneObject>& followedObject,
                  Engine::Vector3 deltaPos, Engine::Vector2 deltaPixel, bool isKeepInScreen,
                  bool needCollisionAvoidance, float collisionRadius, const Ref<Engine::SceneObject>& outOfScreenObject,
                  float heightInWorld);
    /// Hides the label and drops its registrations.
    void RemoveLabel(const Ref<Engine::SceneObject>& labelObject);
    /// Places every label over its point; runs after the frame's updates.
    void LateUpdate() override;

private:
    void Start() override;
    void AdjustLabels(const LabelInfo& info, Engine::Vector3 viewport, int index);
    void AdjustOutOfScreenlabelPos(const LabelInfo& info, Engine::Vector3 viewport);
    void AdjustLabelPos(const LabelInfo& info, int index);
};

/// The label bars over athletes, shown one after another, and the pass-target marks on them. Main thread only.
class REFLECT PATCHED LabelManager final : public Engine::Behaviour {
public:
    /// Starts showing the suggested pass targets, and stops and hides them.
    void ShowSuggestPassTargets();
    void HideSuggestPassTargets();
    /// Removes the selected-target mark from the bar of an on-field id.
    void OnUnselectedPassTarget(int onfieldId, bool flag);
    /// Clears every bar's suggested and selected marks, and hides both pass-target views.
    void ClearSelectedAndSuggested();
};

}
