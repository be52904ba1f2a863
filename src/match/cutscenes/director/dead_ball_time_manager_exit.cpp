/*
 * Requests the cutscenes for the walk off the pitch, half-time, full time and the penalty
 * shoot-out. Apart from the walk-off, scenes are asked for through TakeAroundAndQueue with a scene
 * type, a hero id and a pitch position, and the bool results tell whether anything was added. The
 * walk-off is put together by hand and goes straight to AddScene. The choices rest on the scores
 * and the current match frame, so both must be up to date before a call.
 */
#include "match/animation/maths/action_utils.h"
#include "match/animation/maths/random.h"
#include "match/animation/team/team_state_manager.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/cutscenes/director/dead_ball_time_manager.h"
#include "match/host/hub/game_hub.h"
#include "match/hud/match_ui.h"
#include "match/models/constants/constants.h"
#include "platform/engine/maths/mathf.h"
#include "platform/engine/maths/quaternion.h"

namespace qx {

using CoreGame::UI::Views::MatchUI;
using Engine::Mathf;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;
using Entity::MatchEventType;
using SceneType = DeadBallTimeSceneType;

namespace {

// Yields null when the config is missing or has no list for the type; ChooseExitAction later turns
// that null into "no action".
Array<std::string> ShuffledActions(const Ref<DeadBallTimeConfig>& config, DeadBallTimeSupportRoleActionType type) {
    const Array<std::string> actions = config ? config->GetSupportRoleActions(type) : nullptr;
    return actions ? ActionUtils::Shuffle(actions) : nullptr;
}

}

void DeadBallTimeManager::AddExitOnRefWhistle() {
    // Forces the first ChooseExitAction call in the loop below to draw fresh lists for this
    // whistle; the other athletes then share them.
    exitActionsReady = false;
    // OnOneSceneStarts renders one appended effect per scene, so this scene needs its own entry or
    // it would use up the one meant for the next scene.
    if (const Ref<MatchUI> ui = MatchUI::GetInstance())
        ui->AppendScreenEffect("Default", Array<int>(0), true);
    DeadBallTimeScene scene;
    scene.type = SceneType::ExitPitch;
    scene.sceneNO = sceneIndex++;
    scene.allowSkip = false;
    const MatchEventType event = currentMatchFrame.MatchEvent();
    const bool keepFacing = event == MatchEventType::GameOver || event == MatchEventType::PenaltyShootOutKick;
    const Ref<GameHub> hub = GameHub::GetInstance();
    scene.characterActions = Array<DeadBallTimeCharacterAction>(Constants::MatchAthleteCount);
    for (int id = 0; id < Constants::MatchAthleteCount; ++id) {
        DeadBallTimeCharacterAction& action = scene.characterActions[id];
        action.id = id;
        // Placement is captured now, because InitBeforeStartScene moves the athletes' transforms
        // out of sight once the scene starts.
        action.position = PositionOf(id);
        if (keepFacing) {
            const Ref<Engine::Transform> athlete = hub ? hub->GetPlayerTransform(id) : nullptr;
            action.rotation = athlete ? athlete->eulerAngles() : Vector3();
        } else {
            action.rotation =
                Quaternion::LookRotation(Constants::ExitCorner - action.position, Vector3::up()).eulerAngles();
        }
        // The scene gets no camera actions, so the end signal is requested from the characters;
        // AddDeadBallTimeScene clears this flag for its own figures.
        action.triggerEndSignal = true;
        action.actionName = ChooseExitAction(id).value_or("");
    }
    AddScene(scene, 0);
}

// Deals actions out by id from a list shuffled once per whistle. Relies on AddExitOnRefWhistle
// having cleared exitActionsReady; otherwise the lists of an earlier whistle are used again.
std::optional<std::string> DeadBallTimeManager::ChooseExitAction(int onfieldId) {
    const bool gameOver = currentMatchFrame.MatchEvent() == MatchEventType::GameOver;
    const bool draw = playerScore == opponentScore;
    if (!exitActionsReady) {
        using enum DeadBallTimeSupportRoleActionType;
        // Refreshes just the lists this result needs. The selection further down must branch on
        // the same conditions, or it would read a list left over from before.
        if (!gameOver) {
            exitActions = ShuffledActions(config, Exit);
        } else if (draw) {
            exitActionsDraw = ShuffledActions(config, ExitDraw);
        } else {
            exitActionsWin = ShuffledActions(config, ExitWin);
            exitActionsLose = ShuffledActions(config, ExitLose);
        }
        exitActionsReady = true;
    }
    Array<std::string> list = nullptr;
    if (!gameOver) {
        list = exitActions;
    } else if (draw) {
        list = exitActionsDraw;
    } else {
        // At 1-2 a player-side id tests 1 < 2 and gets the losing list, while an opposing id tests
        // 1 > 2 and gets the winning one.
        const bool loser = GameHub::IsPlayer(onfieldId) ? playerScore < opponentScore : playerScore > opponentScore;
        list = loser ? exitActionsLose : exitActionsWin;
    }
    // An empty list would make the modulo below divide by zero, and a negative id would give a
    // negative index.
    if (!list || list.IsEmpty() || onfieldId < 0)
        return std::nullopt;
    // With 8 actions, ids 0 to 7 all differ and id 11 shares entry 3 with id 3.
    return list[onfieldId % list.Length()];
}

bool DeadBallTimeManager::OnGameOver() {
    struct Step {
        SceneType type;
        Vector2 at;
    };
    std::vector<Step> steps;
    if (playerScore > opponentScore)
        steps = {{SceneType::OverExitWin, {10, -15}},
                 {SceneType::OverExitWinStep2, {-8, -44}},
                 {SceneType::OverExitWinStep3, {-8, -44}}};
    else if (playerScore == opponentScore)
        steps = {{SceneType::OverExitDraw, {-20, -35}}, {SceneType::OverExitDrawStep2, {-28, -44}}};
    else
        steps = {{SceneType::OverExitLose, {-20, -25}}, {SceneType::OverExitLoseStep2, {-20, -25}}};
    // The call stands to the left of "|| added" so that later steps are still queued after one has
    // succeeded.
    bool added = false;
    for (const Step& step : steps)
        added =
            TakeAroundAndQueue(step.type, MathUtils::Random::RandomInt(0, 10), FindCharacterParam::Random(), step.at) ||
            added;
    return added;
}

void DeadBallTimeManager::SetGameOverCamera() {
    if (hasSetGameOverCamera)
        return;
    if (const Ref<CameraCtrl> camera = CameraCtrl::GetInstance())
        camera->SetGameOverCameraMoveActions();
    // OnDeadBallTimeEnd tests this flag before calling here, to disable the cutscene figures just
    // once.
    hasSetGameOverCamera = true;
}

bool DeadBallTimeManager::OnHalfTimeExit() {
    const int hero = MathUtils::Random::RandomInt(0, 10);
    if (playerScore < opponentScore)
        return TakeAroundAndQueue(SceneType::HalfTimeExitTrailing, hero, FindCharacterParam::Random(), {-28, -44});
    // Also covers a half-time lead: 1-0 and 1-1 both end up here.
    return TakeAroundAndQueue(SceneType::HalfTimeExitDraw, hero, FindCharacterParam::Random(), {-20, -35});
}

bool DeadBallTimeManager::BeforePenaltyShootOut() {
    return TakeAroundAndQueue(SceneType::PenaltyShootOutStretch, MathUtils::Random::RandomInt(1, 10),
                              FindCharacterParam::Random(), {-25, 0});
}

bool DeadBallTimeManager::OnPenaltyShootOut() {
    const int kicker = Kicker();
    if (!GameHub::IsValidId(kicker))
        return false;
    // The sign of the ball's z picks the end of the pitch, so the scene sits at the penalty spot
    // in the ball's half.
    const Vector2 at{0, Mathf::Sign(BallSpot(kicker).z) * Constants::PenaltySpotZ};
    // Both results are stored before they are combined; a direct "||" would skip the second scene
    // whenever the first was added.
    const bool up = TakeAroundAndQueue(SceneType::PenaltyShootOutUp, kicker, FindCharacterParam::Random(), at);
    const bool wait = TakeAroundAndQueue(SceneType::PenaltyShootOutWait, kicker, FindCharacterParam::Random(), at);
    return up || wait;
}

// Tells whether kick k of round r can settle the shoot-out, given the scores before it is taken.
// Odd kicks open a round and even ones close it.
bool DeadBallTimeManager::IsDecisiveShootOutKick(int k, int r, int playerShootOutScore, int opponentShootOutScore,
                                                 bool kickerIsPlayer) {
    // Past the fifth round a decision needs both kicks of a round, so just the closing one counts.
    if (r >= 6)
        return k % 2 == 0;
    if (r <= 2)
        return false;
    const bool odd = k % 2 != 0;
    // True when the player's side kicks first in each round: it is taking an odd kick now, or the
    // opponent is taking an even one.
    const bool lead = (kickerIsPlayer && odd) || (!kickerIsPlayer && !odd);
    const int d = lead ? playerShootOutScore - opponentShootOutScore : opponentShootOutScore - playerShootOutScore;
    // Kicks left to the first side, counting the current one if k is odd. Kick 7 gives 5 - 3 = 2,
    // kick 8 gives 5 - 4 = 1.
    const int rest = 5 - k / 2;
    // At kick 7 of round 4, d = -2 means a miss loses, and d = 2 means a goal wins since the other
    // side has two kicks left.
    if (odd)
        return d + rest == 0 || d >= 6 - r;
    // At kick 8 of round 4, d = -1 lets the second side win by scoring, and d = 2 makes it lose by
    // missing.
    return d + rest < 1 || d == 6 - r;
}

bool DeadBallTimeManager::TryOnPenaltyShootOutKick() {
    const int kicker = Kicker();
    if (!GameHub::IsValidId(kicker))
        return false;
    const int k = TeamStateManager::GetInstance()->PenaltyShootOutKickTimes();
    const Entity::MatchInfo info = currentMatchFrame.MatchInfo().value_or(Entity::MatchInfo());
    if (!IsDecisiveShootOutKick(k, info.PenaltyShootOutRound(), info.PlayerShootOutScore(),
                                info.OpponentShootOutScore(), GameHub::IsPlayer(kicker)))
        return false;
    return OnPenaltyShootOutKick(kicker);
}

bool DeadBallTimeManager::OnPenaltyShootOutKick(int kicker) {
    if (!GameHub::IsValidId(kicker))
        return false;
    return TakeAroundAndQueue(SceneType::PenaltyShootOutWait, kicker, FindCharacterParam::Random(),
                              {0, Mathf::Sign(BallSpot(kicker).z) * Constants::PenaltySpotZ});
}

bool DeadBallTimeManager::OnPenaltyShootOutEnds() {
    const int s = TeamStateManager::GetInstance()->Shooter();
    // Equal scores count in favour of the player's side here, whereas the cheer below needs a
    // strict lead.
    const bool lost = GameHub::IsPlayer(s) ? playerScore < opponentScore : playerScore >= opponentScore;
    bool added = TakeAroundAndQueue(lost ? SceneType::PSO_LoseKick : SceneType::PSO_WinKick, s,
                                    FindCharacterParam::Random(), {0, 0});
    if (playerScore > opponentScore)
        added = TakeAroundAndQueue(SceneType::ChampionCheer, MathUtils::Random::RandomInt(0, 10),
                                   FindCharacterParam::Random(), {0, 20}) ||
                added;
    return added;
}

}
