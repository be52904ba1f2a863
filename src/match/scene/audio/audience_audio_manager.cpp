/*
 * Turns match events into crowd sounds. Each handler picks a scene name, DealScene asks the
 * selector for a random sound, a repeat count and a track, and the Play method of that track
 * applies its own rule for a busy player. Repeats and delays run as routines that wait on the
 * player, so handlers return before the sounds end. Awake must run first, as it makes the selector
 * and the players, and a handler that skips the training camp tests the match model at the time of
 * the event.
 */
#include "match/scene/audio/audience_audio_manager.h"

#include "foundation/logging/log.h"
#include "match/animation/maths/random.h"
#include "match/cutscenes/replay/playback_center.h"
#include "match/host/singletons.h"
#include "match/models/match_info_model.h"
#include "match/scene/audio/audio_config.h"
#include "match/scene/audio/audio_manager.h"
#include "platform/engine/scene/running_routine.h"
#include "platform/engine/scene/waits.h"
#include "platform/engine/tween/ease.h"

namespace qx {

using namespace Engine;
using CoreGame::UI::Models::MatchInfoModel;
using MathUtils::Random;

namespace {

// Awake picks the players out of this array by index and OnDestroy walks it whole, so a change of
// order or a new entry needs a matching change in Awake.
constexpr const char* mainCategories[] = {"audienceBg", "audienceBg2", "audienceSong", "audienceReaction",
                                          "audienceNormalPlayOn"};

bool IsTrainingCamp() {
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    return model && model->IsTrainingCampMatch();
}

// The player is looked up again by its category after creation and may come back null, which is
// why the Play methods test their player before use.
Ref<AudioPlayer> MadePlayer(const std::string& category) {
    AudioManager::CreatePlayer(category, false);
    return AudioManager::GetPlayer(category);
}

bool IsPlaying(const Ref<AudioPlayer>& player) {
    return player && player->isPlaying();
}

std::string OtherCategory(int n) {
    return "audienceOther_" + std::to_string(n);
}

}

Ref<AudienceAudioManager> AudienceAudioManager::GetInstance() {
    return SceneRegistration<AudienceAudioManager>::Get();
}

void AudienceAudioManager::Awake() {
    SceneRegistration<AudienceAudioManager>::Set(this);
    audienceBgAudioPlayer = MadePlayer(mainCategories[0]);
    audienceBg2AudioPlayer = MadePlayer(mainCategories[1]);
    audienceSongAudioPlayer = MadePlayer(mainCategories[2]);
    audienceReactionPlayer = MadePlayer(mainCategories[3]);
    audienceNormalPlayOnAudioPlayer = MadePlayer(mainCategories[4]);
    audienceOtherPlayers = {};
    vacantOtherPlayers = {};
    selector = New<AudienceAudioSelector>();
    forceStopReactionTrack = false;
}

void AudienceAudioManager::OnDestroy() {
    for (const char* category : mainCategories)
        AudioManager::DestroyPlayer(category);
    // The names are rebuilt from the count alone: three extra players mean audienceOther_0 to
    // audienceOther_2. This holds because audienceOtherPlayers only grows and gives each new
    // player its old count as number.
    for (int n = 0; n < audienceOtherPlayers.Count(); ++n)
        AudioManager::DestroyPlayer(OtherCategory(n));
    SceneRegistration<AudienceAudioManager>::Clear(this);
}

void AudienceAudioManager::DealScene(const std::string& scene) {
    int playTimes = -1;
    AudienceAudioTrack track = AudienceAudioTrack();
    const std::optional<std::string> sound = selector->GetRandomAudioByScene(scene, playTimes, track);
    // The selector has already logged the missing scene, and the track holds no usable value then.
    if (!sound)
        return;
    switch (track) {
    case AudienceAudioTrack::Base:
        return PlayBase(*sound);
    case AudienceAudioTrack::Song:
        return PlaySong(*sound, playTimes);
    case AudienceAudioTrack::Reaction:
        // Only these two scenes may cut a reaction that is still playing; others are dropped while
        // the track is busy.
        return PlayReaction(*sound, playTimes, scene == "HomeGoal" || scene == "AwayGoal");
    case AudienceAudioTrack::Other:
        return PlayOther(*sound, playTimes);
    case AudienceAudioTrack::NormalPlayOn:
        return PlayNormalPlayOn(*sound, playTimes);
    }
}

void AudienceAudioManager::PlayBase(const std::string& sound) {
    const std::optional<float> volume = AudioConfig::Volume("BASE");
    if (!volume || !audienceBgAudioPlayer || !audienceBg2AudioPlayer)
        return;
    const std::string path = selector->GetAudioPath(sound);
    // In training, a base sound takes whichever background player is free, the first one by
    // preference. Two base scenes in a row, as OnOpening asks for, can thus sound together.
    // Outside training both players carry the same file, the second starting later.
    if (IsTrainingCamp()) {
        (IsPlaying(audienceBgAudioPlayer) ? audienceBg2AudioPlayer : audienceBgAudioPlayer)
            ->PlayAudioInstantly(path, *volume, true);
        return;
    }
    if (IsPlaying(audienceBgAudioPlayer))
        return Log::Warning("Base sound track has already started");
    audienceBgAudioPlayer->PlayAudioInstantly(path, *volume, true);
    StartRoutine(DelayedBase(path, *volume));
}

// The path is taken by value because a coroutine keeps copies of such parameters across its waits;
// a reference to the caller's local string would dangle once PlayBase returned. The other routines
// here rely on the same.
Routine AudienceAudioManager::DelayedBase(std::string path, float volume) {
    // The second track waits as many seconds as the first one's volume.
    co_yield New<WaitForSeconds>(audienceBgAudioPlayer ? audienceBgAudioPlayer->ClipVolume() : volume);
    if (audienceBg2AudioPlayer)
        audienceBg2AudioPlayer->PlayAudioInstantly(path, volume, true);
}

void AudienceAudioManager::PlaySong(const std::string& sound, int playTimes) {
    const std::optional<float> volume = AudioConfig::Volume("SONG");
    if (!volume || !audienceSongAudioPlayer)
        return;
    if (IsPlaying(audienceSongAudioPlayer))
        return Log::Warning("Song sound track has already started");
    StartRoutine(Song(selector->GetAudioPath(sound), *volume, playTimes));
}

Routine AudienceAudioManager::Song(std::string path, float volume, int playTimes) {
    for (int i = 0; i < playTimes; ++i) {
        if (!audienceSongAudioPlayer)
            co_return;
        // Only the first pass fades in from silence. With playTimes at 3, the second and third
        // passes leave the global volume as the fade has set it.
        if (i == 0) {
            audienceSongAudioPlayer->GlobalVolume(0);
            audienceSongAudioPlayer->TweenFade(1, 1)->SetEase(Tweening::Ease::InSine);
        }
        co_yield audienceSongAudioPlayer->PlayAudio(path, volume, false);
    }
}

void AudienceAudioManager::PlayReaction(const std::string& sound, int playTimes, bool isForced) {
    const std::optional<float> volume = AudioConfig::Volume("REACTION");
    if (!volume || !audienceReactionPlayer)
        return;
    if (IsPlaying(audienceReactionPlayer)) {
        if (!isForced)
            return Log::Warning("Reaction sound track is occupied");
        // Raised before Stop, so that it is already up whenever the interrupted routine comes back
        // from its wait.
        forceStopReactionTrack = true;
        audienceReactionPlayer->Stop();
    }
    StartRoutine(Reaction(selector->GetAudioPath(sound), *volume, playTimes));
}

Routine AudienceAudioManager::Reaction(std::string path, float volume, int playTimes) {
    for (int i = 0; i < playTimes; ++i) {
        if (!audienceReactionPlayer)
            co_return;
        co_yield audienceReactionPlayer->PlayAudio(path, volume, false);
        // Ends a routine whose sound was cut: with playTimes at 3 and a cut in the first pass, the
        // other two are not played over the goal's reaction. Reading the flag also lowers it, so
        // that one cut does not end later reactions too.
        if (std::exchange(forceStopReactionTrack, false))
            co_return;
    }
}

void AudienceAudioManager::PlayOther(const std::string& sound, int playTimes) {
    const std::optional<float> volume = AudioConfig::Volume("OTHER");
    if (!volume)
        return;
    // Other sounds may overlap, so a player is made only when none is vacant, and the pool grows
    // to the largest number needed at once. If making one fails, the list keeps its length and the
    // next attempt uses the same name.
    if (vacantOtherPlayers.IsEmpty()) {
        const Ref<AudioPlayer> player = MadePlayer(OtherCategory(audienceOtherPlayers.Count()));
        if (!player)
            return;
        audienceOtherPlayers.Add(player);
        vacantOtherPlayers.Add(player);
    }
    const Ref<AudioPlayer> player = vacantOtherPlayers[vacantOtherPlayers.Count() - 1];
    // Taken off the vacant list before the routine starts, so a second sound cannot be given the
    // same player.
    vacantOtherPlayers.RemoveAt(vacantOtherPlayers.Count() - 1);
    StartRoutine(Other(player, selector->GetAudioPath(sound), *volume, playTimes));
}

Routine AudienceAudioManager::Other(Ref<AudioPlayer> player, std::string path, float volume, int playTimes) {
    for (int i = 0; i < playTimes && player; ++i)
        co_yield player->PlayAudio(path, volume, false);
    // Reached after the last pass, and also when playTimes is zero or less and nothing was played,
    // so the player becomes vacant again either way.
    vacantOtherPlayers.Add(player);
}

void AudienceAudioManager::PlayNormalPlayOn(const std::string& sound, int playTimes) {
    const std::optional<float> volume = AudioConfig::Volume("NORMAL_PLAY_ON");
    if (!volume || !audienceNormalPlayOnAudioPlayer)
        return;
    // Here the newer sound wins, unlike on the song track. Stopping the player alone would leave
    // the old routine alive to start its next pass on the same player, so the routine is stopped
    // as well.
    if (IsPlaying(audienceNormalPlayOnAudioPlayer)) {
        audienceNormalPlayOnAudioPlayer->Stop();
        if (normalPlayOnRoutine)
            StopRoutine(normalPlayOnRoutine);
    }
    normalPlayOnRoutine = StartRoutine(NormalPlayOn(selector->GetAudioPath(sound), *volume, playTimes));
}

Routine AudienceAudioManager::NormalPlayOn(std::string path, float volume, int playTimes) {
    for (int i = 0; i < playTimes && audienceNormalPlayOnAudioPlayer; ++i)
        co_yield audienceNormalPlayOnAudioPlayer->PlayAudio(path, volume, false);
}

void AudienceAudioManager::DealOutsideTraining(const std::string& scene) {
    if (!IsTrainingCamp())
        DealScene(scene);
}

void AudienceAudioManager::OnOpening() {
    if (IsTrainingCamp()) {
        DealScene("BaseTrain");
        DealScene("BaseTrain2");
    } else {
        DealScene("Base");
    }
}

void AudienceAudioManager::OnPlayerIntro() {
    DealOutsideTraining("AnnouncePlayerIntro");
}

void AudienceAudioManager::OnKickOff() {
    // The training test comes first, so no random value is drawn in a training camp.
    if (!IsTrainingCamp() && Random::RandomBool())
        DealScene("Song");
}

void AudienceAudioManager::OnStageStart() {
    DealOutsideTraining("KickOffWhistle");
}

void AudienceAudioManager::OnStageEnd() {
    DealOutsideTraining("HalfTimeWhistle");
}

void AudienceAudioManager::OnGameEnd() {
    DealOutsideTraining("GameOverWhistle");
}

void AudienceAudioManager::OnNormalPlayOn() {
    DealOutsideTraining("NormalPlayOn");
}

void AudienceAudioManager::OnGoal(bool isHome) {
    DealScene("Goal");
    if (IsTrainingCamp())
        return;
    // One draw serves both sides. A draw of 3 adds no extra scene to a home goal, which needs less
    // than 3, but adds one to an away goal, which needs less than 4.
    const int r = Random::RandomInt(10);
    if (isHome) {
        DealScene("HomeGoal");
        if (r < 3)
            DealScene("EffectCelebration");
    } else {
        DealScene("AwayGoal");
        if (r < 4)
            DealScene("EffectChance");
    }
    StartRoutine(GoalSequence(isHome));
}

// The waits add up: the home cheer comes 1 second after the goal and the announcement 4 seconds
// after it. An away goal skips the cheer but keeps the same timing for the announcement.
Routine AudienceAudioManager::GoalSequence(bool isHome) {
    co_yield New<WaitForSeconds>(1);
    if (isHome)
        DealScene("HomeGoalCheer");
    co_yield New<WaitForSeconds>(3);
    DealScene("AnnounceGoal");
}

void AudienceAudioManager::OnNonGoal(bool isHome) {
    DealOutsideTraining(isHome ? "HomeNonGoal" : "AwayNonGoal");
}

void AudienceAudioManager::OnSaveCatch() {
    DealScene("SaveCatch");
}

void AudienceAudioManager::OnSaveBounce() {
    DealScene("SaveBounce");
}

void AudienceAudioManager::OnSaveApplause(bool isHome) {
    DealScene(isHome ? "HomeSaveApplause" : "AwaySaveApplause");
}

void AudienceAudioManager::OnShoot() {
    DealScene("KickHeavy");
}

void AudienceAudioManager::OnFoul(bool isHome) {
    if (IsTrainingCamp())
        return;
    DealScene("FoulWhistle");
    DealScene(isHome ? "HomeFoul" : "AwayFoul");
}

void AudienceAudioManager::OnDirbbleOppHalf(bool isHome, int homeScore, int awayScore) {
    if (IsTrainingCamp())
        return;
    const int r = Random::RandomInt(10);
    // The attacking side must be strictly ahead, so a level score brings no cheer. At 2:1 with the
    // home side attacking, a draw of 2 cheers; at 1:2 with the away side attacking, it does not,
    // as that side needs 0 or 1.
    if ((homeScore > awayScore && isHome && r < 3) || (homeScore < awayScore && !isHome && r <= 1))
        DealScene("AttackCheer");
}

void AudienceAudioManager::OnPenaltyGet() {
    DealOutsideTraining("EffectChance");
}

void AudienceAudioManager::OnOppForward() {
    DealOutsideTraining("EffectChance");
}

void AudienceAudioManager::OnSpecialSkill() {
    DealOutsideTraining("EffectChance");
}

void AudienceAudioManager::OnAttackSteal() {
    DealOutsideTraining("EffectChance");
}

void AudienceAudioManager::OnSubstitute() {
    DealOutsideTraining("AnnonceSubstitute");
}

void AudienceAudioManager::OnPass(BallAction::BallPass pass) {
    if (PlaybackCenter::GetInstance()->InPlaybackMode() || pass.startPosition.y > 1)
        return;
    const std::optional<float> limit = AudioConfig::OtherConstant("BallPassDistanceLowerLimit");
    if (!limit)
        return;
    // Height is left out of the distance: a pass from (0, 0, 0) to (3, 2, 4) measures 5. With a
    // limit of 5 that is still a light kick, since only a longer pass counts as normal.
    const float length = Vector2::Distance(Vector2(pass.startPosition.x, pass.startPosition.z),
                                           Vector2(pass.endPosition.x, pass.endPosition.z));
    DealScene(length > *limit ? "KickNormal" : "KickLight");
}

void AudienceAudioManager::OnSkillCast(int, const Entity::AthleteSkill& skill) {
    // Asking first keeps a skill without a crowd scene from logging the selector's warning at each
    // cast.
    if (const std::optional<std::string> id = skill.SkillId(); id && selector->ContainsScene(*id))
        DealScene(*id);
}

void AudienceAudioManager::OnTrainingCampSuccess() {
    DealScene("TrainingCampSuccess");
}

void AudienceAudioManager::OnTrainingCampFail() {
    DealScene("TrainingCampFail");
}

}
