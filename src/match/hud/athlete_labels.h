#pragma once

#include "match/scene/effects/building_labels.h"
#include "platform/engine/maths/color.h"
#include "platform/engine/maths/vector2.h"
#include "platform/engine/maths/vector3.h"
#include "platform/engine/scene/behaviour.h"
#include "platform/engine/scene/routine.h"
#include "platform/runtime/patch.h"

#include <map>

namespace qx::Engine {
class RunningRoutine;
}

namespace qx::CoreGame::UI::Models {
class Athlete;
}

namespace qx::CoreGame::UI::Views {

class LabelBarView;

/// A request for a label bar over an athlete. Once handed over, the label manager and the bar that shows it share
/// the record and write only the call-for-the-ball message and the two pass-target flags.
class REFLECT PATCHED AthleteLabelData final : public Object {
public:
    Ref<Models::Athlete> athlete;
    /// The scene object the bar follows.
    Ref<Engine::SceneObject> athleteObj;
    /// 0 names and rates, 1 skills.
    int type = 0;
    std::string labelText;
    /// A skill icon id; empty for a bar without the skill part.
    std::string iconName;
    /// Shown beside the icon; hidden when empty.
    std::string iconValue;
    bool showPlusEffect = false;
    std::string plusImageName;
    /// The higher value wins.
    int priority = 0;
    /// An equal priority displaces queued and shown labels.
    bool replaceWithEqualPriority = false;
    /// Seconds of real time.
    float displayTime = 1;
    /// The first part of the display time, after which a waiting skill may end a skill bar early.
    float shortDisplayTime = 0.6f;
    Engine::Color textColor = Engine::Color(1, 1, 1, 1);
    /// Carried for the callers; the bar does not read it.
    Engine::Color outlineColor;
    /// Called when the display time has run out, also for a bar that was taken away before.
    Delegate<void()> callbackFunc;
    float scale = 1;
    bool triangleVisible = false;
    bool isSuggestedPassTarget = false;
    bool isSelectedPassTarget = false;
    List<std::string> catcherSkillIds = nullptr;
    std::string callTheBallCondition;
    std::string callTheBallMessage;
    bool isSkillPassTarget = false;
    /// The skill is marked: grey text, no flash.
    bool markedSkill = false;
    List<std::string> markedSkillsId = nullptr;

    /// The athlete's on-field slot + type × 22: 0 to 21 name and rate slots, 22 to 43 skill slots.
    int GetDisplayId();
};

/// The screen-label layer of the match interface: the scene's followed labels, with a world height, the match
/// camera and patch slots. Main thread only.
class REFLECT PATCHED AthleteLabels final : public BuildingLabels {
public:
    /// Makes `labelObject` follow `followedObject` at a world offset and a pixel offset; `heightInWorld`, when not
    /// 0, stretches it over that height above the followed point.
    void AddLabel(const Ref<Engine::SceneObject>& labelObject, const Ref<Engine::SceneObject>& followedObject,
                  Engine::Vector3 deltaPos, Engine::Vector2 deltaPixel, bool isKeepInScreen,
                  bool needCollisionAvoidance, float collisionRadius, const Ref<Engine::SceneObject>& outOfScreenObject,
                  float heightInWorld);
    /// Hides the label and drops each of its registrations.
    void RemoveLabel(const Ref<Engine::SceneObject>& labelObject);
    /// Hides the labels that follow that object and drops their registrations.
    void RemoveAllLabel(const Ref<Engine::SceneObject>& followedObject);
    /// Places every label over its point; runs after the frame's updates, and may be called to place them at once.
    void LateUpdate() override;

    /// One registration's edge marker or collision push.
    void AdjustLabels(const LabelInfo& info, Engine::Vector3 viewport, int index);
    void AdjustOutOfScreenlabelPos(const LabelInfo& info, Engine::Vector3 viewport);
    void AdjustLabelPos(const LabelInfo& info, int index);

private:
    /// Takes the match camera's camera, else the main camera.
    void Start() override;
};

/// The label bars over athletes, queued per display id by priority and shown for real seconds, and the pass-target
/// marks on them. Main thread only.
class REFLECT PATCHED LabelManager final : public Engine::Behaviour {
public:
    /// The screen-label layer of the same scene object, taken when the manager wakes.
    Ref<AthleteLabels> athleteLabels;
    /// Pixel offsets of a bar without and with the skill part.
    Engine::Vector2 labelDeltaPixel;
    Engine::Vector2 skillDeltaPexel = Engine::Vector2(0, 30);
    /// Made when the manager starts.
    Ref<Engine::SceneObject> selectedPassTargetView;
    Ref<Engine::SceneObject> suggestedPassTargetView;
    /// The suggestion routine last started.
    Ref<Engine::RunningRoutine> ShowSuggestPassTargetCoroutine;
    /// Index into the suggested bars of the one shown.
    int currentShowingSuggestion = 0;

    /// Queues the request under its display id and shows what is due.
    void DisplayLabel(const Ref<AthleteLabelData>& labelData);
    /// Drops the display id's queue and takes its bar away at once; that bar's callback still runs in time.
    void RemoveLabel(int displayId);
    /// Takes the selected-target marks off the name bar of an on-field id, if one is shown.
    void OnUnselectedPassTarget(int onfieldId, bool isPreRemove);
    /// Starts showing the suggested pass targets one after another; Hide stops the last one started.
    void ShowSuggestPassTargets();
    void HideSuggestPassTargets();
    /// Clears every bar's suggested and selected marks, and hides both pass-target views.
    void ClearSelectedAndSuggested();

    /// Shows, merges or leaves waiting the head of the display id's queue.
    void TriggerLabel(int displayId);
    /// Removes from a queue what a new request outranks.
    void RemoveLowProrityItem(const List<Ref<AthleteLabelData>>& athletes, const Ref<AthleteLabelData>& labelInfo);
    /// Applies a request's pass-target marks to a bar already shown; true when the request is used up.
    bool OnUpdateLabel(const Ref<AthleteLabelData>& labelInfo, const Ref<LabelBarView>& textBarScript);
    /// Shows one bar for its time.
    Engine::Routine DisplayNext(Ref<AthleteLabelData> labelInfo, Ref<Models::Athlete> athlete,
                                List<Ref<AthleteLabelData>> queue);
    HIDDEN Engine::Routine DisplayNextSteps(Ref<AthleteLabelData> labelInfo, Ref<Models::Athlete> athlete,
                                            List<Ref<AthleteLabelData>> queue);
    void OnSelectedPassTarget(const Ref<AthleteLabelData>& labelInfo, const Ref<LabelBarView>& textBarScript);
    void OnUnselectedPassTarget(int onfieldId, bool isPreRemove, const Ref<LabelBarView>& textBarScript);
    Engine::Routine ShowSuggestPassTargetsCoroutine();
    HIDDEN Engine::Routine SuggestionSteps();
    /// A message for the card id under the condition; the condition, or the card id, when there is none.
    std::string RandomCallTheBallMessage(const std::string& cid, const std::string& condition);

    /// The waiting requests of a display id, oldest first; none when it has never had one.
    HIDDEN List<Ref<AthleteLabelData>> QueueOf(int displayId) const;
    /// The bar shown for a display id, or none.
    HIDDEN Ref<Engine::SceneObject> BarOf(int displayId) const;
    /// The bars marked as suggested pass targets, in order of marking.
    HIDDEN const std::vector<Ref<LabelBarView>>& SuggestedLabels() const { return suggestedLabels; }

private:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    HIDDEN void LoadCallTheBallMessages();
    /// Takes a shown bar off its display id, out of the layer and back to the pool.
    HIDDEN void ReleaseBar(int displayId, const Ref<Engine::SceneObject>& bar);

    std::map<int, List<Ref<AthleteLabelData>>> athleteLists;
    std::map<int, Ref<Engine::SceneObject>> currentTextBarDict;
    std::map<int, int> textBarPriority;
    std::map<int, int> textBarSerialNumber;
    std::vector<Ref<LabelBarView>> suggestedLabels;
    std::map<std::string, std::map<std::string, std::vector<std::string>>> callTheBallMessages;
};

}
