#pragma once

#include "match/host/manual_operate_types.h"
#include "match_records.h"
#include "platform/engine/maths/color.h"
#include "platform/engine/maths/vector3.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/runtime/patch.h"

namespace qx {

namespace Entity = CoreGame::Entity;

namespace CoreGame::UI::Models {
class Athlete;
}

/// How strongly one defender threatens an attack option.
class REFLECT PATCHED ManualOperateThreat final : public Object {
public:
    /// Above 0; normally at most 1, up to 2 for a high pass that lands far from its receiver.
    float threatValue = 0;
    Ref<CoreGame::UI::Models::Athlete> threator;

    ManualOperateThreat(float threatValue, const Ref<CoreGame::UI::Models::Athlete>& threator);
    /// By threatValue, ascending; a NaN orders before every number, and two NaNs are equal.
    int CompareTo(const Ref<ManualOperateThreat>& other) const;
};

/// The fixed colours and comments of the attack choice.
class REFLECT ManualOperateConfig {
public:
    /// How much an option is threatened, A the least.
    enum class REFLECT FacedThreatLevel { A = 1, B, C };

    static std::string GetHeroMomentSoundDir();
    /// Any level but A, B and C gives a clear colour.
    static Engine::Color GetDribbleColor(FacedThreatLevel level);
    static Engine::Color GetPassColor(FacedThreatLevel level);
    static Engine::Color GetCommentTextColor(FacedThreatLevel level);
    /// One of the level's two comments, chosen by one draw of the shared generator, also for a level that is none of
    /// the three, whose text is "invalid".
    static std::string GetDribbleCommentText(FacedThreatLevel level);
    static std::string GetPassCommentText(FacedThreatLevel level);
};

/// The fixed colours, comments and timing-bar geometry of the defence choice.
class REFLECT ManualDefenseOperateConfig {
public:
    static constexpr float TotalLength = 508;
    static constexpr float BallRadius = 31.5f;
    static constexpr float GapCoe = 1.3f;
    static constexpr float SuccessThreshold = 0.4f;

    static std::string GetHeroMomentSoundDir();
    static Engine::Color GetCommentRingColor(Entity::ThreatLevel level);
    static Engine::Color GetCommentTextColor(Entity::ManualDefenseResult result);
    /// The localised comment on a result, or "invalid".
    static std::string GetCommentText(Entity::ManualDefenseResult result);
    /// The localised name of an option, or "invalid".
    static std::string GetOperationtText(ManualDefenseOperateType type);

    static float GetEffectZoneStartPosition();
    static float GetEffectZoneEndPosition();
    static float GetGapDistance();
    static float GetSuccessThresholdDistance();
    /// Pixels of the bar that the option's zone takes.
    static float GetEffectZoneLength(float baseStealProbability, ManualDefenseOperateType type);
};

/// One button placed on the attack choice.
class REFLECT ManualOperateObjInfo final : public Object {
public:
    int buttonId = 0;
    Ref<Engine::SceneObject> obj;
    bool isShoot = false;
    /// -1 for none.
    int targetOnFieldId = -1;
    /// Pitch x and y of a dribble target in the first two components.
    Engine::Vector3 targetDribblePos;
    bool hasDribbleInfo = false;
    /// Invalid for a button that is no pass.
    Entity::PassType passType = Entity::PassType::Invalid;

    ManualOperateObjInfo(int buttonId, Ref<Engine::SceneObject> obj, bool isShoot);
    void SetPassType(int targetOnFieldId, Entity::PassType passType);
    void SetDribbleInfo(Engine::Vector3 targetDribblePos);
};

/// The zone of one defence option on the timing bar.
class REFLECT ManualDefenseOperateInfo final : public Object {
public:
    ManualDefenseOperateType OperateType = ManualDefenseOperateType::Invalid;
    float lengthInPixels = 0;
    float startPositionInPixels = 0;

    ManualDefenseOperateInfo(ManualDefenseOperateType operateType, float baseStealProbability);
    /// By length: 1 when longer, -1 when shorter, 0 when equal.
    int CompareTo(const Ref<ManualDefenseOperateInfo>& other) const;
    /// Strictly inside the zone, less the success threshold at both ends.
    bool isInEffectZone(float pos) const;
};

}
