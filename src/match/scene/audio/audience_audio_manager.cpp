#include "match/scene/audio/audience_audio_manager.h"

#include "match/host/singletons.h"

namespace qx {

Ref<AudienceAudioManager> AudienceAudioManager::GetInstance() {
    return SceneRegistration<AudienceAudioManager>::Get();
}

void AudienceAudioManager::Awake() {
    SceneRegistration<AudienceAudioManager>::Set(this);
}

void AudienceAudioManager::OnDestroy() {
    SceneRegistration<AudienceAudioManager>::Clear(this);
}

void AudienceAudioManager::OnOpening() {}

void AudienceAudioManager::OnPlayerIntro() {}

void AudienceAudioManager::OnPass(BallAction::BallPass) {}

void AudienceAudioManager::OnSkillCast(int, const Entity::AthleteSkill&) {}

void AudienceAudioManager::OnTrainingCampSuccess() {}

void AudienceAudioManager::OnTrainingCampFail() {}

}
