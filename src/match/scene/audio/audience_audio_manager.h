#pragma once

#include "match/animation/ball/ball_action.h"
#include "platform/engine/scene/behaviour.h"

namespace qx {

/// The crowd's sound in the match scene, drawn from the scripts' crowd scenes. Its component registers itself when
/// it wakes. In a training-camp match most scenes are skipped. Main thread only.
class REFLECT AudienceAudioManager final : public Engine::Behaviour {
public:
    /// The component, or none.
    static Ref<AudienceAudioManager> GetInstance();

    /// The crowd's base sound of the match.
    void OnOpening();
    /// "AnnouncePlayerIntro", outside the training camp.
    void OnPlayerIntro();
    /// A kick sound for the pass that left the foot.
    void OnPass(BallAction::BallPass pass);
    /// The scene named by the skill's id, when the crowd has one.
    void OnSkillCast(int athleteId, const Entity::AthleteSkill& skill);
    void OnTrainingCampSuccess();
    void OnTrainingCampFail();

private:
    void Awake() override;
    void OnDestroy() override;
};

}
