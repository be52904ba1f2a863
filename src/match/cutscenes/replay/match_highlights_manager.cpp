/*
 * Collects goal clips and dead-ball scenes during a match and later plays them one after another
 * as a summary, or replays a single goal. Each kept item goes into its own list and adds one entry
 * to highlightsTypes and highlightsIdx, which together hold the playing order and must stay in
 * step. For a summary, Prepare picks the scenes that fit the wanted length, PrePlayback sets up
 * clock, director and interface, and Next starts one entry. Playback then moves on when
 * OnPlaybackClipEnd or OnDeadBallTimeSceneEnd is called, and type decides what follows.
 */
#include "match/cutscenes/replay/match_highlights_manager.h"

#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/cutscenes/director/dead_ball_time_manager.h"
#include "match/cutscenes/replay/playback_center.h"
#include "match/host/clock/time_line.h"
#include "match/host/hub/game_hub.h"
#include "match/host/singletons.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/match_ui.h"
#include "match/models/team/athlete.h"

#include <algorithm>

namespace qx {

using CoreGame::UI::Views::FightMenuManager;
using CoreGame::UI::Views::MatchUI;
using Scene = DeadBallTimeSceneType;

Ref<MatchHighlightsManager> MatchHighlightsManager::GetInstance() {
    return ProcessSingleton<MatchHighlightsManager>::Get();
}

void MatchHighlightsManager::Destroy() {
    ProcessSingleton<MatchHighlightsManager>::Drop();
}

bool MatchHighlightsManager::IsMatchStartDBT(DeadBallTimeSceneType sceneType) {
    return sceneType == Scene::GroupEnter || sceneType == Scene::GroupEnterSide;
}

bool MatchHighlightsManager::IsGoalCelebrateDBT(DeadBallTimeSceneType sceneType) {
    return sceneType == Scene::Goal || sceneType == Scene::GoalPickUpBall || sceneType == Scene::Goal_Star;
}

bool MatchHighlightsManager::IsMatchEndDBT(DeadBallTimeSceneType sceneType) {
    return sceneType == Scene::OverExitWin || sceneType == Scene::OverExitDraw || sceneType == Scene::OverExitLose;
}

// Prepare chooses from these three groups only, so a kept scene of another kind is not picked by
// it.
bool MatchHighlightsManager::IsMatchHighlightsDBTScene(DeadBallTimeSceneType sceneType) {
    return IsMatchStartDBT(sceneType) || IsGoalCelebrateDBT(sceneType) || IsMatchEndDBT(sceneType);
}

void MatchHighlightsManager::SavePlaybackClip(const PlaybackClip& clip) {
    // A clip without a shot has no scorer and cannot be replayed: the summary would wait for its end forever.
    if (!clip.IsValidClip())
        return;
    // The clip's place in playbackClips is also the place of its info in matchHighlightsInfo, so a
    // position in the shown list can be handed to PlaybackMatchHighlightsGoalClip as it is.
    playbackClips.push_back(clip);
    highlightsTypes.push_back(MatchHighlightsType::PlaybackClip);
    highlightsIdx.push_back(static_cast<int>(playbackClips.size()) - 1);

    const Ref<GameHub> hub = GameHub::GetInstance();
    const int shooter = clip.Shooter();
    MatchHighlightsInfo info;
    info.goalScorerAthleteId = hub ? hub->GetAthleteId(shooter) : -1;
    // The map starts a new id at 0, so a scorer's first kept goal gives 1 and the second 2.
    // Without a hub the id is -1, and such goals share one count.
    info.goalCount = ++goalScorers[info.goalScorerAthleteId];
    if (const Ref<FightMenuManager> menu = FightMenuManager::GetInstance())
        info.goalTime = menu->DisplayTime();
    info.isPlayer = GameHub::IsPlayer(shooter);
    // A scorer whom the models do not know has no name.
    if (const Ref<MatchUI> ui = MatchUI::GetInstance())
        if (const Ref<CoreGame::UI::Models::Athlete> athlete = ui->GetAthlete(info.goalScorerAthleteId))
            info.goalScorerName = athlete->DisplayName().value_or("");
    matchHighlightsInfo.push_back(std::move(info));
}

void MatchHighlightsManager::SaveDeadBallTimeScene(const DeadBallTimeScene& scene) {
    deadBallTimeScenes.push_back(scene);
    const int index = static_cast<int>(deadBallTimeScenes.size()) - 1;
    highlightsTypes.push_back(MatchHighlightsType::DeadBallTime);
    highlightsIdx.push_back(index);
    // A celebration is tied to the clip kept last: with two clips kept it goes to clip 1, and
    // another celebration before the next clip replaces it. One kept before any clip is tied to no
    // goal but can still be chosen for the summary.
    if (IsGoalCelebrateDBT(scene.type) && !playbackClips.empty())
        goalClipToCelebrateDBT[static_cast<int>(playbackClips.size()) - 1] = index;
}

// Scenes with the same number share one length, and the last recorded wins. Prepare reads it when
// it chooses, so a later change does not alter a choice already made.
void MatchHighlightsManager::SaveDeadBallSceneLength(int sceneNO, float length) {
    deadBallSceneLength[sceneNO] = length;
}

float MatchHighlightsManager::GetDeadBallSceneLength(int sceneNO) {
    const auto found = deadBallSceneLength.find(sceneNO);
    return found != deadBallSceneLength.end() ? found->second : DefaultSceneLength;
}

// The list is built from a copy, so a goal kept later does not show up in a list handed out
// before.
List<MatchHighlightsInfo> MatchHighlightsManager::GetMatchHighlightsData() {
    return List<MatchHighlightsInfo>(std::vector<MatchHighlightsInfo>(matchHighlightsInfo));
}

// False before Prepare, while selection is empty, and for a scene kept after it, whose index lies
// past the end.
bool MatchHighlightsManager::IsSelected(int index) const {
    return index >= 0 && index < static_cast<int>(selection.size()) && selection[index];
}

int MatchHighlightsManager::SavedSceneNO(int index) const {
    return index >= 0 && index < SavedSceneCount() ? deadBallTimeScenes[index].sceneNO : -1;
}

// Takes the scene's length off the caller's budget, which may fall below zero; that is what stops
// the loops in Prepare. Choosing the same scene twice would charge it twice.
void MatchHighlightsManager::SelectDBT(int index, float& length) {
    // Scripts reach the private steps too: an index outside the kept scenes selects nothing.
    if (index < 0 || index >= SavedSceneCount() || index >= static_cast<int>(selection.size()))
        return;
    selection[index] = true;
    length -= GetDeadBallSceneLength(deadBallTimeScenes[index].sceneNO);
}

// Goal clips come off the budget first and play whatever their length; scenes share the rest. With
// 30 seconds, two clips of 8 leave 14, an opening and a closing scene of 4 each leave 6, and two
// celebrations of 4 bring it to -2, so a third is left out. The budget is tested before a scene is
// taken, not against its length, so the last one may overrun.
bool MatchHighlightsManager::Prepare(float length) {
    if (isReady)
        return true;
    selection.assign(deadBallTimeScenes.size(), false);
    for (const PlaybackClip& clip : playbackClips)
        length -= clip.ClipLength();
    for (int index = 0; index < SavedSceneCount() && length > 0; ++index) {
        const DeadBallTimeSceneType sceneType = deadBallTimeScenes[index].type;
        if (IsMatchStartDBT(sceneType))
            SelectDBT(index, length);
        else if (IsMatchEndDBT(sceneType)) {
            // The first closing scene ends this pass, so opening or closing scenes kept after it
            // stay out.
            SelectDBT(index, length);
            break;
        }
    }
    // Celebrations are taken in the order kept, so the earlier goals get theirs when time runs
    // short.
    for (int index = 0; index < SavedSceneCount() && length > 0; ++index)
        if (IsGoalCelebrateDBT(deadBallTimeScenes[index].type) && !selection[index])
            SelectDBT(index, length);
    isReady = true;
    return true;
}

// Must run before the first clip starts: the replay centre asks InMatchHighlightsPlayback to
// settle on a single pass and to report the clip's end here.
void MatchHighlightsManager::PrePlayback(MatchHighlightsPlaybackType playbackType) {
    type = playbackType;
    inMatchHighlightsPlayback = true;
    const Ref<TimeLine> clock = TimeLine::GetInstance();
    clock->ResetTimeScale();
    // At a default scale of 1 a single goal runs at 0.8, so 10 clock seconds take 12.5. The replay
    // centre does not stop this slow-down, since it did not start it; OnPlaybackClipEnd does.
    if (playbackType == MatchHighlightsPlaybackType::GoalClip)
        clock->StartSlowDown(0.8f * clock->GetDefaultTimeScale());
    // Nothing of the match may still run or wait in the director when the first entry is queued there.
    if (const Ref<DeadBallTimeManager> director = DeadBallTimeManager::GetInstance())
        director->ResetExecutorOnGameRetry();
    if (const Ref<MatchUI> ui = MatchUI::GetInstance())
        ui->StartPlaybackMatchHighlights();
}

void MatchHighlightsManager::PlaybackWholeGameMatchHighlights(float length) {
    Prepare(length);
    PrePlayback(MatchHighlightsPlaybackType::WholeGame);
    // One before the first entry, so Next begins at 0 even when an earlier summary left the
    // position at the end.
    currentIdx = -1;
    Next();
}

void MatchHighlightsManager::PlayScene(int index) {
    if (index < 0 || index >= SavedSceneCount())
        return;
    TimeLine::GetInstance()->TLFreeze();
    // The director of the scene that is running now plays it, with no delay.
    if (const Ref<DeadBallTimeManager> director = DeadBallTimeManager::GetInstance())
        director->AddScene(deadBallTimeScenes[index], 0);
}

void MatchHighlightsManager::Next() {
    // Skipped scenes are passed over here, not by recursion, so a long list costs no stack. Scripts may have set the
    // position anywhere: past the end is the end.
    const int count = static_cast<int>(std::min(highlightsTypes.size(), highlightsIdx.size()));
    // With 5 entries, -1 gives 0, 2 gives 3, and 4 or more gives 5, which passes the loop by and
    // ends the playback.
    int next = currentIdx < 0 ? 0 : currentIdx >= count ? count : currentIdx + 1;
    for (; next < count; ++next) {
        // Stored before the entry starts, because the call that reports its end continues from
        // here.
        currentIdx = next;
        const int index = highlightsIdx[next];
        if (highlightsTypes[next] == MatchHighlightsType::PlaybackClip) {
            if (index < 0 || index >= static_cast<int>(playbackClips.size()))
                continue;
            PlaybackCenter::GetInstance()->StartPlaybackMatchHighlightsClip(playbackClips[index]);
            singleGoalClipPlaybackStartCallback.Raise(index);
            return;
        }
        // Only scenes have to be chosen; clips play without asking. A scene that was not chosen
        // falls through to the next entry.
        if (IsSelected(index)) {
            PlayScene(index);
            return;
        }
    }
    currentIdx = count;
    EndPlayback();
}

void MatchHighlightsManager::PlaybackMatchHighlightsGoalClip(int index, bool withCelebrateDBT) {
    if (index < 0 || index >= static_cast<int>(playbackClips.size()))
        return;
    PrePlayback(MatchHighlightsPlaybackType::GoalClip);
    const auto celebration = goalClipToCelebrateDBT.find(index);
    // -1 means no celebration, either not asked for or none kept. It must be set before the clip
    // starts, since OnPlaybackClipEnd reads it.
    playbackWithCelebrateDBTIndex =
        withCelebrateDBT && celebration != goalClipToCelebrateDBT.end() ? celebration->second : -1;
    PlaybackCenter::GetInstance()->StartPlaybackMatchHighlightsClip(playbackClips[index]);
    singleGoalClipPlaybackStartCallback.Raise(index);
}

void MatchHighlightsManager::OnPlaybackClipEnd() {
    if (type == MatchHighlightsPlaybackType::WholeGame) {
        Next();
        return;
    }
    if (type != MatchHighlightsPlaybackType::GoalClip)
        return;
    // Stopped before the celebration, so that the scene does not inherit the clip's slow-down.
    TimeLine::GetInstance()->StopSlowDown();
    if (playbackWithCelebrateDBTIndex >= 0 && playbackWithCelebrateDBTIndex < SavedSceneCount())
        PlayScene(playbackWithCelebrateDBTIndex);
    else
        EndPlayback();
}

void MatchHighlightsManager::OnDeadBallTimeSceneEnd() {
    if (type == MatchHighlightsPlaybackType::WholeGame) {
        Next();
        return;
    }
    if (type != MatchHighlightsPlaybackType::GoalClip)
        return;
    TimeLine::GetInstance()->StopSlowDown();
    EndPlayback();
}

void MatchHighlightsManager::EndPlayback() {
    // The state is cleared before the event is raised, so a listener may start another playback at
    // once; clearing it afterwards would wipe out the new one.
    inMatchHighlightsPlayback = false;
    type = MatchHighlightsPlaybackType::None;
    if (const Ref<CameraCtrl> camera = CameraCtrl::GetInstance())
        camera->SetLookAtFieldCenterCamera();
    matchHighlightsPlaybackEndCallback.Raise();
}

// The lists refer to each other by index, so they are emptied together; a leftover entry would
// point at a clip or scene that is gone. isReady falls with them, or the next summary would keep
// an empty choice.
void MatchHighlightsManager::ResetOnGameRetry() {
    playbackClips.clear();
    matchHighlightsInfo.clear();
    goalScorers.clear();
    deadBallTimeScenes.clear();
    highlightsTypes.clear();
    highlightsIdx.clear();
    deadBallSceneLength.clear();
    goalClipToCelebrateDBT.clear();
    selection.clear();
    currentIdx = -1;
    isReady = false;
    type = MatchHighlightsPlaybackType::None;
    playbackWithCelebrateDBTIndex = -1;
}
}
