/*
 * Builds spoken sentences out of clips and plays them one by one. AppendScene and AppendName fill
 * currentSentence, and the PlayCommentary routine, started once in Start, takes clips from it and
 * waits for each to end. The two sides share only that sentence: setting it to null is how either
 * ends it. Whistles have a player of their own, so they do not cut off the speech.
 */
#include "match/scene/commentary/commentary_manager.h"

#include "match/animation/team/team_state_manager.h"
#include "match/cutscenes/replay/playback_center.h"
#include "match/host/hub/game_hub.h"
#include "match/host/singletons.h"
#include "match/models/match_info_model.h"
#include "match/scene/audio/audio_config.h"
#include "match/scene/audio/audio_manager.h"
#include "match/scene/commentary/commentary_selector.h"
#include "match/scene/commentary/commentary_sentence.h"
#include "platform/engine/system/preferences.h"

namespace qx {

using namespace Engine;
using CoreGame::UI::Models::MatchInfoModel;

namespace {

constexpr const char* commentaryCategory = "commentary";
constexpr const char* whistleCategory = "whistle";

bool IsTrainingCamp() {
    // Without a model the match does not count as a training camp.
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    return model && model->IsTrainingCampMatch();
}

/// Nothing is said in the training camp, nor over a replay.
bool IsSilenced() {
    return IsTrainingCamp() || PlaybackCenter::GetInstance()->InPlaybackMode();
}

Ref<AudioPlayer> MadePlayer(const char* category) {
    // The result is not needed: if the category already has a player, GetPlayer returns that one.
    AudioManager::CreatePlayer(category, false);
    return AudioManager::GetPlayer(category);
}

}

Ref<CommentaryManager> CommentaryManager::GetInstance() {
    return SceneRegistration<CommentaryManager>::Get();
}

void CommentaryManager::Awake() {
    SceneRegistration<CommentaryManager>::Set(this);
    // Any stored value but "Stop" turns the commentary on, as does a missing one.
    IsPlayCommentaryAudio = Preferences::GetString("keyIsPlayCommentaryAudio", "Play") != "Stop";
    selector = New<CommentarySelector>(Preferences::GetString("keyCommentaryId", "Marbel"));
    commentrayPlayer = MadePlayer(commentaryCategory);
    whistlePlayer = MadePlayer(whistleCategory);
}

void CommentaryManager::Start() {
    if (IsTrainingCamp())
        return;
    lastEventType = Entity::MatchEventType::Invalid;
    nowEventType = Entity::MatchEventType::Invalid;
    currentStage = Entity::MatchStage::None;
    if (IsPlayCommentaryAudio)
        StartRoutine(PlayCommentary());
}

void CommentaryManager::OnDestroy() {
    AudioManager::DestroyPlayer(commentaryCategory);
    AudioManager::DestroyPlayer(whistleCategory);
    SceneRegistration<CommentaryManager>::Clear(this);
}

void CommentaryManager::AppendScene(const std::string& scene, int priority, bool isFollowed) {
    if (IsSilenced())
        return;
    // A scene opens its sentence even when it has no clip.
    if (!currentSentence)
        currentSentence = New<CommentarySentence>(priority);
    // Once speaking has begun, a scene joins the sentence only with `isFollowed`.
    if (currentSentence->hasStarted && !isFollowed)
        return;
    const std::optional<std::string> clip = selector->GetRandomCommentaryByScene(scene);
    if (!clip)
        return;
    if (!selector->IsNeedFillin(*clip))
        return currentSentence->Append(*clip, priority);
    std::optional<std::string> fillin;
    // Type 2 fills in the current score. Types 0 and 1 fill in the shooter's name, with type 1
    // asking for the passionate form. Other types add nothing, and the clip goes alone.
    switch (const int type = selector->GetFillInType(*clip)) {
    case 2:
        fillin = selector->GetCurrentScoreAudio();
        break;
    case 0:
    case 1: {
        const int shooter = TeamStateManager::GetInstance()->Shooter();
        const Ref<GameHub> hub = GameHub::GetInstance();
        // Without a hub the id is -1. When no athlete name is found, the name is looked up by the
        // shooter's on-field id instead.
        fillin = selector->GetAthleteNameAudio(hub ? hub->GetAthleteId(shooter) : -1, type == 1);
        if (!fillin)
            fillin = selector->GetFillinNameAudio(shooter);
        break;
    }
    default:
        break;
    }
    // The clip and its fill-in are appended together. Position 0 gives name, clip; any other gives
    // clip, name.
    const List<std::string> clips = {*clip};
    if (fillin && selector->GetFillInPosition(*clip) == 0)
        clips.Insert(0, *fillin);
    else if (fillin)
        clips.Add(*fillin);
    currentSentence->Append(clips, priority);
}

void CommentaryManager::AppendName(int athleteId, int priority, bool isPassion) {
    if (IsSilenced())
        return;
    // The priority counts only when a new sentence is opened; an existing one keeps its own.
    if (!currentSentence)
        currentSentence = New<CommentarySentence>(priority);
    if (const std::optional<std::string> clip = selector->GetAthleteNameAudio(athleteId, isPassion))
        currentSentence->Append(*clip);
}

void CommentaryManager::StopCurrentSentence(int priority) {
    // An equal priority is enough: a sentence of 3 is dropped by 3 or 5 but stays for 2. The clip
    // being played is not cut off; the routine finds the sentence gone afterwards.
    if (currentSentence && priority >= currentSentence->priority())
        currentSentence = nullptr;
}

void CommentaryManager::ResetOnGameRetry() {
    lastEventType = Entity::MatchEventType::Invalid;
    nowEventType = Entity::MatchEventType::Invalid;
    currentStage = Entity::MatchStage::None;
    currentSentence = nullptr;
    // Ends the wait for the current clip. The routine itself keeps running and idles until a new
    // sentence opens.
    if (commentrayPlayer)
        commentrayPlayer->Stop();
}

void CommentaryManager::PlayWhistleAudio(const std::string& path) {
    if (!IsTrainingCamp() && whistlePlayer)
        whistlePlayer->PlayAudioInstantly(path, 0.4f, false);
}

Routine CommentaryManager::PlayCommentary() {
    while (IsPlayCommentaryAudio) {
        if (!currentSentence) {
            // Waiting a frame here is essential, as the loop would otherwise never hand back
            // control while there is no sentence.
            co_yield nullptr;
            continue;
        }
        currentSentence->hasStarted = true;
        // Must move on at each call, because a repeated clip is skipped without giving up a frame.
        // No clip means that the sentence is finished.
        const std::optional<std::string> clip = currentSentence->GetNextCommentary();
        if (!clip) {
            currentSentence = nullptr;
            co_yield nullptr;
            continue;
        }
        // The same clip is never spoken twice in a row.
        if (clip == lastVoice)
            continue;
        // Without a configured volume or a living player, the clip is passed over after one frame.
        const std::optional<float> volume = AudioConfig::Volume("COMMENTARY");
        if (volume && commentrayPlayer)
            co_yield commentrayPlayer->PlayAudio(selector->GetAudioPath(*clip), *volume, false);
        else
            co_yield nullptr;
        // Noted after the wait, so it still holds the previous clip while this one plays. Clips
        // that were passed over are noted too.
        lastVoice = clip;
    }
}

std::optional<int> CommentaryManager::PriorityOf(const char* kind) const {
    return AudioConfig::Priority(kind);
}

void CommentaryManager::Say(const char* scene, const char* kind, bool isFollowed) {
    // A kind without a configured priority says nothing.
    if (const std::optional<int> priority = PriorityOf(kind))
        AppendScene(scene, *priority, isFollowed);
}

}
