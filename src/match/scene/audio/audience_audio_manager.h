#pragma once

#include "match/animation/ball/ball_action.h"
#include "match/scene/audio/audience_audio_selector.h"
#include "platform/engine/scene/behaviour.h"

namespace qx {

class AudioPlayer;

/// The crowd's sound in the match scene: a looping base noise on two tracks, songs, reactions, other sounds and the
/// sound of play resuming, each drawn from the scripts' crowd scenes. A busy track drops a new sound with a warning,
/// unless a goal forces it. "Home" is the side that the handler's caller names. In a training-camp match most scenes
/// are skipped. Its component registers itself when it wakes. Main thread only.
class REFLECT MENU_HIDDEN AudienceAudioManager final : public Engine::Behaviour {
public:
    Ref<AudioPlayer> audienceBgAudioPlayer;
    Ref<AudioPlayer> audienceBg2AudioPlayer;
    Ref<AudioPlayer> audienceSongAudioPlayer;
    Ref<AudioPlayer> audienceReactionPlayer;
    Ref<AudioPlayer> audienceNormalPlayOnAudioPlayer;
    /// Every extra player made, in order, and those that play nothing now.
    List<Ref<AudioPlayer>> audienceOtherPlayers;
    List<Ref<AudioPlayer>> vacantOtherPlayers;
    Ref<AudienceAudioSelector> selector;
    /// A goal's reaction has cut the reaction track.
    bool forceStopReactionTrack = false;

    /// The component, or none.
    static Ref<AudienceAudioManager> GetInstance();

    /// Plays a scene on its track.
    void DealScene(const std::string& scene);

    /// The crowd's base sound of the match.
    void OnOpening();
    /// "AnnouncePlayerIntro", outside the training camp.
    void OnPlayerIntro();
    void OnKickOff();
    void OnStageStart();
    void OnStageEnd();
    void OnGameEnd();
    void OnNormalPlayOn();
    void OnGoal(bool isHome);
    void OnNonGoal(bool isHome);
    void OnSaveCatch();
    void OnSaveBounce();
    void OnSaveApplause(bool isHome);
    void OnShoot();
    void OnFoul(bool isHome);
    /// Cheers now and then for the side ahead.
    void OnDirbbleOppHalf(bool isHome, int homeScore, int awayScore);
    void OnPenaltyGet();
    void OnOppForward();
    void OnSpecialSkill();
    void OnAttackSteal();
    void OnSubstitute();
    /// A kick sound for the pass that left the foot.
    void OnPass(BallAction::BallPass pass);
    /// The scene named by the skill's id, when the crowd has one.
    void OnSkillCast(int athleteId, const Entity::AthleteSkill& skill);
    void OnTrainingCampSuccess();
    void OnTrainingCampFail();

private:
    void Awake() override;
    void OnDestroy() override;

    void PlayBase(const std::string& sound);
    void PlaySong(const std::string& sound, int playTimes);
    void PlayReaction(const std::string& sound, int playTimes, bool isForced);
    void PlayOther(const std::string& sound, int playTimes);
    void PlayNormalPlayOn(const std::string& sound, int playTimes);
    /// The scene unless the match is a training camp's.
    void DealOutsideTraining(const std::string& scene);

    Engine::Routine DelayedBase(std::string path, float volume);
    Engine::Routine Song(std::string path, float volume, int playTimes);
    Engine::Routine Reaction(std::string path, float volume, int playTimes);
    Engine::Routine Other(Ref<AudioPlayer> player, std::string path, float volume, int playTimes);
    Engine::Routine NormalPlayOn(std::string path, float volume, int playTimes);
    Engine::Routine GoalSequence(bool isHome);

    Ref<Engine::RunningRoutine> normalPlayOnRoutine;
};

}
