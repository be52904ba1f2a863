#pragma once

#include "platform/engine/render/sprite.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/runtime/collections/dictionary.h"

#include <deque>

namespace qx {

/// Instances of one object template, handed out again once returned. The user hides an object before returning it,
/// and attaches and shows it after taking it. Main thread only.
class REFLECT PrefabPool final : public Object {
public:
    /// The template may be none when its load failed.
    explicit PrefabPool(Ref<Engine::EngineObject> _prefab) : prefab(std::move(_prefab)) {}

    /// The oldest returned object, else a new instance of the template; none when neither is possible.
    Ref<Engine::SceneObject> GetObject();
    /// Queues the object for reuse.
    void ReturnObject(const Ref<Engine::SceneObject>& obj);
    /// Makes `count` hidden instances under `parent` and queues them.
    void Allocate(const Ref<Engine::Transform>& parent, int count);
    /// Objects waiting to be handed out.
    PROPERTY int count() const { return static_cast<int>(pool.size()); }

private:
    Ref<Engine::EngineObject> prefab;
    std::deque<Ref<Engine::SceneObject>> pool;
};

/// The object templates and pools that the match interface and the key-moment views instantiate during a match,
/// filled by the scripts before it and emptied when the match scene is left. Main thread only.
class REFLECT WRAPPED PrefabCache {
public:
    /// Set by Load, cleared by Destroy.
    static inline bool IsLoaded = false;
    /// Skill icons by icon id, filled by LoadSkillIcon.
    static inline Dictionary<std::string, Ref<Engine::Sprite>> SkillIcon = nullptr;

    /// Loads the templates, makes their pools and the skill icons, before the match interface starts; nothing while
    /// loaded. A template that the package lacks stays none, and pools start empty.
    static void Load();
    /// Nothing for an empty name.
    static Ref<Engine::EngineObject> LoadRes(const std::string& assetName, const Type* type);
    /// The icon of every skill row's "picIndex", once each.
    static void LoadSkillIcon();
    /// Lets go of every template, pool and icon; pooled objects stay where they are.
    static void Destroy();

    static inline Ref<PrefabPool> labelBarPool;
    /// The match interface, which the match scene makes before its hub starts.
    static inline Ref<Engine::EngineObject> FightMenu;
    static inline Ref<Engine::EngineObject> BallOwnerIndicatorObj;
    static inline Ref<Engine::EngineObject> TrainingCamp;
    static inline Ref<Engine::EngineObject> TrainingInNormalMatch;
    static inline Ref<Engine::EngineObject> questCondition;
    static inline Ref<Engine::EngineObject> settlementQuestCondition;
    static inline Ref<Engine::EngineObject> SuggestedPassTarget;
    static inline Ref<Engine::EngineObject> SelectedPassTarget;
    static inline Ref<Engine::EngineObject> TacticsMenuButton;
    static inline Ref<Engine::EngineObject> HighlightItem;
    static inline Ref<Engine::EngineObject> CoachSkill;
    static inline Ref<Engine::EngineObject> CoachSkillDetail;
    static inline Ref<Engine::EngineObject> LeftCoachShout;
    static inline Ref<Engine::EngineObject> RightCoachShout;
    static inline Ref<Engine::EngineObject> ChallengeFailPop;
    static inline Ref<Engine::EngineObject> CommentaryPage;
    static inline Ref<PrefabPool> AthleteBuffItemPool;
    static inline Ref<PrefabPool> AthleteBuffPool;

    static inline Ref<Engine::EngineObject> ManualOperatePanelObj;
    static inline Ref<Engine::EngineObject> SelectionComment;
    static inline Ref<Engine::EngineObject> FingerClick;
    static inline Ref<Engine::EngineObject> FullscreenEmptyButton;
    static inline Ref<Engine::EngineObject> CatchFootPrint;
    static inline Ref<Engine::EngineObject> ManualOperatePassTargetSelectorObj;
    static inline Ref<Engine::EngineObject> PassSelector2D;
    static inline Ref<Engine::EngineObject> PassTargetSelector2D;
    static inline Ref<Engine::EngineObject> SkillAreaCrossLow;
    static inline Ref<Engine::EngineObject> ManualOperateDribbleSelectorObj;
    static inline Ref<Engine::EngineObject> DribbleJoystick;
    static inline Ref<Engine::EngineObject> CancelDribble;
    static inline Ref<PrefabPool> ManualOperateButtonPool;
    static inline Ref<PrefabPool> ManualOperateAttackSkillButtonPool;
    static inline Ref<PrefabPool> AdvicedSkillAreaPool;
};

}
