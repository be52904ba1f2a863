/*
 * Plays a clip through the athletes' and ball's executors and the camera, in one pass or three.
 * StartPlayback settles the number of passes and StartPlaybackClip runs one. StopPlayback ends a
 * pass and waits in a routine on the hub, after which NextPass starts another or EndPass closes
 * the replay through EndPlayback. A waiting step carries the passSerial it was made with and does
 * nothing once that number has moved on. Highlights clips take the same path but report their end
 * to MatchHighlightsManager.
 */
#include "foundation/logging/log.h"
#include "match/animation/ball/ball_action_executor.h"
#include "match/animation/players/player_action_executor.h"
#include "match/animation/team/team_state_manager.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/cutscenes/director/dead_ball_time_manager.h"
#include "match/cutscenes/replay/match_highlights_manager.h"
#include "match/cutscenes/replay/playback_center.h"
#include "match/host/clock/time_line.h"
#include "match/host/hub/game_hub.h"
#include "match/hud/match_ui.h"
#include "match/scene/stadium/stadium_manager.h"
#include "platform/engine/scene/waits.h"

namespace qx {

using namespace Engine;
using CoreGame::UI::Views::MatchUI;

namespace {

constexpr float SkipDelay = 0.5f;

bool InHighlights() {
    return MatchHighlightsManager::GetInstance()->InMatchHighlightsPlayback();
}

Array<int> AthleteIds(const std::vector<int>& ids) {
    return Array<int>(std::vector<int>(ids));
}

}

bool PlaybackCenter::StartPlayback() {
    if (const Ref<StadiumManager> stadium = StadiumManager::GetInstance())
        stadium->PlaySpectatorsCalmAnimation();
    if (!PrepareClip())
        return false;
    mode = WorkMode::Playback;
    // Three passes are for goals of the user's side, of these two kinds, in a normal replay.
    // Highlights play each clip once; Prepare also counts its length once.
    const bool threeTimes = !InHighlights() && GameHub::IsPlayer(clip.Shooter()) &&
                            (clip.ClipType == PlaybackClipType::Goal_Ordinary ||
                             clip.ClipType == PlaybackClipType::Goal_CenterDirectFreeKick);
    loopCount = threeTimes ? 3 : 1;
    if (const Ref<CameraCtrl> camera = CameraCtrl::GetInstance())
        camera->InitPlayback(clip);
    // StartPlaybackClip raises this before using it, so the first pass counts as 1.
    playbackTimes = 0;
    inSlowMotion = disableSkipPlayback = false;
    StartPlaybackClip();
    if (const Ref<DeadBallTimeManager> director = DeadBallTimeManager::GetInstance())
        director->HideDeadBallTimeCharacters();
    if (const Ref<MatchUI> ui = MatchUI::GetInstance())
        ui->StartPlayback();
    Log::Info("Replay starts from {0:.2f}, {1} times", clip.StartTime, loopCount);
    return true;
}

void PlaybackCenter::StartPlaybackMatchHighlightsClip(const PlaybackClip& highlightsClip) {
    clip = highlightsClip;
    // Marked ready, the copy is only checked by PrepareClip; otherwise a build from the recorder
    // would overwrite it.
    isClipReady = true;
    StartPlayback();
}

void PlaybackCenter::StartPlaybackClip() {
    ++passSerial;
    passEnding = false;
    ++playbackTimes;
    if (playbackTimes >= 2)
        StartSlowMotion(playbackTimes);
    const Ref<CameraCtrl> camera = CameraCtrl::GetInstance();
    float newStartTime = 0;
    // Only the second pass may cut the clip. The cut replaces clip, so a third pass plays the same
    // short version, and the camera, set up for the full clip, has to be set up again.
    if (playbackTimes == 2 && clip.AllowPlaybackShortVersion(newStartTime)) {
        clip = clip.CloneClipAfterTime(newStartTime);
        if (camera)
            camera->InitPlayback(clip);
    }
    // Must follow the cut above, which may have moved StartTime.
    TimeLine::GetInstance()->StartPlayback(clip.StartTime);
    const Ref<TeamStateManager> team = TeamStateManager::GetInstance();
    team->StartPlayback();
    const Ref<GameHub> hub = GameHub::GetInstance();
    // Each executor gets its own copy of the records, because a later pass needs the clip whole.
    for (int athlete = 0; hub && athlete < PlaybackClip::AthleteCount; ++athlete)
        if (const Ref<PlayerActionExecutor> executor = hub->playerActionExecutors[athlete])
            executor->StartPlayback(clip.startActions[athlete], clip.startNormalizedTime[athlete],
                                    List<Entity::Action>(std::vector<Entity::Action>(clip.actions[athlete])),
                                    List<Entity::Frame>(std::vector<Entity::Frame>(clip.frames[athlete])));
    team->OnBallHandlerChange(clip.BallResetHandler());
    const Ref<BallActionExecutor> ball = BallActionExecutor::GetInstance();
    if (ball)
        ball->ResetBallPosition(clip.BallResetPosition());
    if (camera)
        camera->StartPlayback(playbackTimes);
    if (ball)
        ball->StartPlayback(List<BallAction>(std::vector<BallAction>(clip.ballActions)));
    if (InHighlights())
        if (const Ref<MatchUI> ui = MatchUI::GetInstance())
            ui->UpdateMeshAndKit(AthleteIds(clip.toAthleteIdArray), false);
}

void PlaybackCenter::StartSlowMotion(int times) {
    const Ref<TimeLine> clock = TimeLine::GetInstance();
    // At a default scale of 1 the second pass runs at 0.6 and the third at 0.4.
    clock->StartSlowDown((times == 2 ? 0.6f : 0.4f) * clock->GetDefaultTimeScale());
    inSlowMotion = true;
}

void PlaybackCenter::StopSlowMotion() {
    // Only a slow-down begun by StartSlowMotion is stopped here; the one on a single highlights
    // goal is left for the manager to stop.
    if (!inSlowMotion)
        return;
    inSlowMotion = false;
    TimeLine::GetInstance()->StopSlowDown();
}

// Has to be asked before StopSlowMotion, which clears the flag that selects the shorter pauses.
float PlaybackCenter::GetStopPlaybackDelay() {
    if (!inSlowMotion)
        return 0.5f;
    return playbackTimes == 2 ? 0.3f : 0.2f;
}

void PlaybackCenter::StopPlayback() {
    if (mode != WorkMode::Playback || passEnding)
        return;
    // Holds until the next pass starts or the replay ends, so further calls during the pause do
    // not queue a second step.
    passEnding = true;
    const float delay = GetStopPlaybackDelay();
    // With three passes, the ends of passes 1 and 2 lead to another pass and the end of pass 3
    // closes the replay. Skipping stays possible during the pauses between passes.
    if (playbackTimes < loopCount) {
        // Without a running hub nothing would resume a delay: the next pass starts at once.
        if (!RunOnHub(LoopOnCurrentClip(Weak<PlaybackCenter>(this), passSerial, delay)))
            NextPass(passSerial);
        return;
    }
    // The replay's ending is under way: a skip now would end it a second time.
    disableSkipPlayback = true;
    if (!RunOnHub(StopPlaybackCurrentClip(Weak<PlaybackCenter>(this), passSerial, delay)))
        EndPass(passSerial);
}

void PlaybackCenter::SkipPlayback() {
    if (disableSkipPlayback || mode != WorkMode::Playback)
        return;
    disableSkipPlayback = true;
    // The clip may still be running during the half second; this makes StopPlayback ignore its
    // natural end. For example, if NextPass waits with serial 7, the skip moves on to 8, so that
    // step lapses and only EndPass with 8 takes effect.
    passEnding = true;
    // A skip between passes also cancels the next pass that is waiting.
    ++passSerial;
    if (!RunOnHub(StopPlaybackCurrentClip(Weak<PlaybackCenter>(this), passSerial, SkipDelay)))
        EndPass(passSerial);
}

// The routine holds the centre weakly, so a pending pause neither keeps it alive nor touches it
// after it is gone.
Routine PlaybackCenter::LoopOnCurrentClip(Weak<PlaybackCenter> center, int serial, float delay) {
    co_yield New<WaitForSeconds>(delay);
    if (const Ref<PlaybackCenter> self = center.Lock())
        self->NextPass(serial);
}

Routine PlaybackCenter::StopPlaybackCurrentClip(Weak<PlaybackCenter> center, int serial, float delay) {
    co_yield New<WaitForSeconds>(delay);
    if (const Ref<PlaybackCenter> self = center.Lock())
        self->EndPass(serial);
}

void PlaybackCenter::NextPass(int serial) {
    if (mode != WorkMode::Playback || passSerial != serial)
        return;
    TimeLine::GetInstance()->StopPlayback();
    if (const Ref<MatchUI> ui = MatchUI::GetInstance())
        ui->DisableGoalNet();
    // The old pass's slow-down ends before StartPlaybackClip sets the speed of the next one.
    StopSlowMotion();
    StartPlaybackClip();
}

void PlaybackCenter::EndPass(int serial) {
    // Only the ending of the pass that asked for it: a skip and the pass's own end never both end a replay.
    if (mode == WorkMode::Playback && passSerial == serial)
        EndPlayback();
}

void PlaybackCenter::EndPlayback() {
    // Idle comes first, so a StopPlayback call set off by the steps below returns at once. The new
    // serial voids whatever step is still waiting.
    mode = WorkMode::Idle;
    disableSkipPlayback = true;
    ++passSerial;
    passEnding = false;
    if (const Ref<GameHub> hub = GameHub::GetInstance())
        for (int athlete = 0; athlete < PlaybackClip::AthleteCount; ++athlete)
            if (const Ref<PlayerActionExecutor> executor = hub->playerActionExecutors[athlete])
                executor->StopPlayback();
    if (const Ref<BallActionExecutor> ball = BallActionExecutor::GetInstance())
        ball->StopPlayback();
    TimeLine::GetInstance()->StopPlayback();
    if (const Ref<CameraCtrl> camera = CameraCtrl::GetInstance())
        camera->OnPlaybackEnds();
    // Slow motion ends before the highlights hear of it: their next entry may start a slow motion of its own.
    StopSlowMotion();
    // This stays the last step: OnPlaybackClipEnd can start the next clip within this very call,
    // and anything after it would act on the new replay.
    if (InHighlights())
        MatchHighlightsManager::GetInstance()->OnPlaybackClipEnd();
    else if (const Ref<MatchUI> ui = MatchUI::GetInstance())
        ui->StopPlayback();
}

// False tells the caller to take the step itself at once; otherwise passEnding would stay set and
// the replay would never finish.
bool PlaybackCenter::RunOnHub(const Routine& routine) {
    const Ref<GameHub> hub = GameHub::GetInstance();
    return hub && hub->isActiveAndEnabled() && hub->StartRoutine(routine);
}

}
