#pragma once

#include "match/host/manual_operate_types.h"
#include "match/manual/choice/manual_operate_config.h"
#include "match_records.h"
#include "platform/engine/maths/vector2.h"
#include "platform/engine/maths/vector3.h"
#include "platform/runtime/runtime.h"

#include <vector>

namespace qx {

/// What the estimates read of a key moment: where the athletes stood when the match paused, on the pitch plane,
/// and the abilities that count.
struct ThreatScene {
    struct Defender {
        Engine::Vector2 position;
        Ref<CoreGame::UI::Models::Athlete> athlete;
        float steal = 0;
        float intercept = 0;
        float groundInterceptAdd = 0;
        float highInterceptAdd = 0;
    };
    /// The user's athlete on the ball.
    Engine::Vector2 from;
    float dribble = 0;
    float pass = 0;
    float passAdd = 0;
    /// The opponent's team power over the user's.
    float powerRatio = 1;
    /// In ascending on-field id.
    std::vector<Defender> defenders;
};

/// How strongly one defender of a scene threatens an option.
struct FacedThreat {
    float value;
    const ThreatScene::Defender* defender;
};

/// Hands the user's attack choice to the simulation, for the whole process. Main thread only.
class REFLECT ManualOperationProcessor final : public Object {
public:
    /// The on-field id of the athlete whose choice is open; -1 for none.
    int ManualOperateAthleteId = -1;
    /// The athlete's world position when the choice opened.
    Engine::Vector3 ManualOperateAthletePosition;
    /// The last choice the user handed off.
    ManualOperateType LastManualOperateType = ManualOperateType::Invalid;

    /// Made on first use, and kept.
    static Ref<ManualOperationProcessor> GetInstance();
    /// Writes the choice into the mailbox, its details before its type, and releases the simulation. `id` is the
    /// pass target, and (x, z) the pass target point or the dribble direction on the pitch.
    void OnManualOperateFingerUp(ManualOperateType manualOperateType, int id, float manualDirectionOrTargetPositionX,
                                 float manualDirectionOrTargetPositionZ, CoreGame::Entity::PassType passType);
    /// The countdown ran out: the simulation chooses.
    void AutoManualOperate();
    /// Clears the event hub's in-touch flag and forgets the athlete.
    void CleanManualOperate();

    // Estimates of the open choice, for the athlete of ManualOperateAthleteId, from where everybody stood when the
    // match paused. Positions are pitch points in metres; an estimate above 0.7 is level A, one of 0.35 or less C.
    /// `direction` is a unit vector on the pitch.
    ManualOperateConfig::FacedThreatLevel GetDribbleThreatLevel(Engine::Vector2 direction);
    float GetDribbleEvaluation(Engine::Vector2 direction);
    /// `catchDistance` is from the receiver's pause position to the target; a bounce pass or none estimates 0.
    ManualOperateConfig::FacedThreatLevel GetPassFacedThreatLevel(Engine::Vector2 targetPosition, float catchDistance,
                                                                  Entity::PassType passType, bool isSkill);
    float GetPassEvaluation(Engine::Vector2 targetPosition, float catchDistance, Entity::PassType passType,
                            bool isSkill);

    /// The moment as the hub and the match model have it.
    HIDDEN ThreatScene CurrentThreatScene() const;
    HIDDEN static float DribbleEvaluation(const ThreatScene& scene, Engine::Vector2 direction);
    /// A high pass or a ground pass of the scene; 0 for any other type.
    HIDDEN static float PassEvaluation(const ThreatScene& scene, Engine::Vector2 targetPosition, float catchDistance,
                                       Entity::PassType passType, bool isSkill);
    /// The chance that one defender wins, by the ratio of abilities and the ratio of team powers.
    static float CalcDefenseSuccessProbability(float abilityRatio, float teamPowerRatio);
    /// The coefficient of a total threat.
    static float LookUpDribbleEvaluationCoe(float totalThreat);
    static float LookUpGroundPassEvaluationCoe(float totalThreat);
    static float LookUpHighPassEvaluationCoe(float totalThreat);
    /// The level of an estimate: 0.35 and below is C, up to 0.7 B, above A, for every kind of option.
    static ManualOperateConfig::FacedThreatLevel LookUpDribbleThreatLevel(float estimate);
    static ManualOperateConfig::FacedThreatLevel LookUpGroundPassThreatLevel(float estimate);
    static ManualOperateConfig::FacedThreatLevel LookUpHighPassThreatLevel(float estimate);

private:
    HIDDEN static float GetGroundPassEvaluation(const ThreatScene& scene, Engine::Vector2 targetPosition,
                                                float catchDistance, bool isSkill);
    HIDDEN static float GetHighPassFacedEvaluation(const ThreatScene& scene, Engine::Vector2 targetPosition,
                                                   float catchDistance, bool isSkill);
    /// The product of the `count` strongest defenders' chances to lose, times the coefficient of their total threat.
    HIDDEN static float GetDribbleSuccessEvaluation(std::vector<FacedThreat>& threats, int count,
                                                    const ThreatScene& scene);
    /// The same for a pass, doubled for a skill pass.
    HIDDEN static float GetPassSuccessEvaluation(std::vector<FacedThreat>& threats, int count,
                                                 Entity::PassType passType, bool isSkill, const ThreatScene& scene);
};

/// The same for the defence choice.
class REFLECT ManualDefenseOperationProcessor final : public Object {
public:
    /// The attacker whose action stream carried the open choice; -1 for none.
    int ManualOperateAthleteOnfieldId = -1;

    /// Made on first use, and kept.
    static Ref<ManualDefenseOperationProcessor> GetInstance();
    /// Writes the defence choice into the mailbox and releases the simulation.
    void OnManualDefenseOperateEnd(ManualDefenseOperateType manualDefenseOperateType);
    /// Clears the event hub's in-touch flag and forgets the attacker.
    void CleanManualOperate();
};

}
