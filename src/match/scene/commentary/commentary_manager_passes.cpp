/*
 * Comments on what athletes do with the ball: passes, dribbles, shots from set pieces,
 * interceptions, catches and manual moments. OnPlayerEvent sorts the actions and keeps the last
 * action, pass and shot, since later comments depend on earlier ones. A pass is described by a
 * routine that waits for OnBallPassed, then leaves flags which Catch and LongPassCatch read when
 * the ball arrives. Scenes are chosen from the skill, the start and target areas, the distances
 * and chance, with the first fitting case winning. Restarts are recognised by the lastEventType
 * that OnMatchEvent maintains.
 */
#include "match/animation/ball/ball_action_executor.h"
#include "match/animation/maths/random.h"
#include "match/host/hub/game_hub.h"
#include "match/host/records/record_conversions.h"
#include "match/models/match_info_model.h"
#include "match/scene/audio/audience_audio_manager.h"
#include "match/scene/commentary/commentary_manager.h"
#include "match/scene/commentary/commentary_rules.h"
#include "match/scene/commentary/commentary_selector.h"

#include <cmath>
#include <map>

namespace qx {

using namespace Engine;
using namespace CommentaryRules;
using CoreGame::UI::Models::MatchInfoModel;
using Entity::ActionType;
using Entity::DribbleAnimationType;
using Entity::MatchEventType;
using MathUtils::Random;

namespace {

// A missing point becomes a default Vector2, so the classification below can run on incomplete
// actions.
Vector2 PitchPoint(const std::optional<Entity::Vector2>& point) {
    return point ? Entity::EntityExtensions::ToVector2(*point) : Vector2();
}

/// Empty for an action without one, as scripts may pass.
Entity::AthleteAction DetailsOf(const Entity::Action& action) {
    return action.AthleteAction().value_or(Entity::AthleteAction());
}

Entity::Frame StartFrame(const Entity::Action& action) {
    return action.ActionStartFrame().value_or(Entity::Frame());
}

Vector2 Facing(const Entity::Frame& frame) {
    return PitchPoint(frame.Rotation());
}

Vector3 Euler(const Entity::Frame& frame) {
    // Only the heading about the vertical axis is filled in; the other two angles stay zero.
    return Vector3(0, CommentaryUtils::Heading(Facing(frame)), 0);
}

/// The classification of the action's start for the athlete, with the given rotation.
Ref<PlayerPosition> StartOf(int athleteId, const Entity::Action& action, Vector3 rotation) {
    return PlayerPosition::GetPlayerPosition(athleteId, PitchPoint(StartFrame(action).Position()), rotation);
}

}

void CommentaryManager::OnPlayerEvent(int athleteId, const Entity::Action& action) {
    // Copied before lastAction is replaced, because Dribble compares the present action with the
    // one before.
    const Entity::Action previous = lastAction;
    lastAction = action;
    const Entity::AthleteAction details = DetailsOf(action);
    switch (Entity::ActionExtension::GetAthleteActionType(action)) {
    case ActionType::Dribble:
        Dribble(athleteId, action, previous);
        break;
    case ActionType::Pass:
        // Both flags are cleared before the routine starts. Otherwise it would see the kick of the
        // former pass and describe this one before the ball has left.
        isBallPassed = false;
        isHeadPass = false;
        StartRoutine(Pass(athleteId, action));
        // Kept for Intercept, which reads the interception skill from the pass and not from the
        // interceptor's action.
        lastPassAction = details.PassAction().value_or(Entity::PassAction());
        break;
    case ActionType::Shoot: {
        const Entity::ShootAction shot = details.ShootAction().value_or(Entity::ShootAction());
        // Marks a shot taken straight from a restart. lastEventType is then the event before play
        // went on, so it tells a penalty from the two direct free kicks.
        if (action.IsStartOnNormalPlayOn()) {
            if (lastEventType == MatchEventType::PenaltyKick) {
                PenaltyPrepare(athleteId, shot);
                lastShootType = ShootType::Penalty;
            } else if (lastEventType == MatchEventType::WingDirectFreeKick) {
                WingDirectFreeKickPrepare();
            } else if (lastEventType == MatchEventType::CenterDirectFreeKick) {
                CenterDirectFreeKickPrepare();
                lastShootType = ShootType::FreeKick;
            }
        }
        lastShootAction = shot;
        break;
    }
    case ActionType::Intercept:
        Intercept(athleteId, action);
        break;
    case ActionType::Catch:
        // The catcher's name goes first, so that the praise for a long pass follows it.
        Catch(athleteId);
        LongPassCatch();
        break;
    default:
        break;
    }
}

void CommentaryManager::OnBallPassed(BallAction::BallPass pass) {
    // A ball that starts higher than 1 counts as headed: 1.6 is a header, 0.2 a kick. The flag is
    // set before isBallPassed, which releases the waiting Pass routine.
    isHeadPass = pass.startPosition.y > 1;
    isBallPassed = true;
}

void CommentaryManager::PenaltyPrepare(int athleteId, const Entity::ShootAction& shot) {
    // The name is preferred when there is audio for it. Without it the run-up animation chooses
    // the line, and an animation other than the short or long run stays silent.
    if (selector->GetAthleteNameAudio(athleteId, false)) {
        // A missing priority drops only the name; the line after it is still spoken.
        if (const std::optional<int> priority = PriorityOf("SHOOT"))
            AppendName(athleteId, *priority, false);
        Say("PenaltyPrepareWithPlayerName", "SHOOT", false);
    } else if (shot.ShootAnimationType() == Entity::ShootAnimationType::PenaltyShortRun) {
        Say("PenaltyPrepareRunup", "SHOOT", false);
    } else if (shot.ShootAnimationType() == Entity::ShootAnimationType::PenaltyLongRun) {
        Say("PenaltyPrepareLongRunup", "SHOOT", false);
    }
}

// The action is taken by value because the routine outlives the call that started it, and its
// frame must own the data it reads after the wait.
Routine CommentaryManager::Pass(int athleteId, Entity::Action action) {
    isLongPassOverHead = false;
    isLongPassCross = false;
    // Yields until OnBallPassed reports the kick. Whether it is a header and where the passer
    // stands are known only then.
    while (!isBallPassed)
        co_yield nullptr;
    // Cleared after the wait, so a Catch handled before the kick still uses what the former pass
    // left here. The returns below rely on both being false.
    isNeedCallCatchAthlete = false;
    isPassOppForward = false;
    const Entity::PassAction pass = DetailsOf(action).PassAction().value_or(Entity::PassAction());
    const Ref<GameHub> hub = GameHub::GetInstance();
    const int slot = OnfieldIdOf(athleteId);
    // The slot must be valid before the hub is asked. Otherwise a default position is used and the
    // distances are measured from there.
    const Vector3 a = hub && GameHub::IsValidId(slot) ? hub->GetPlayerPosition(slot) : Vector3();
    const Vector2 t = PitchPoint(pass.TargetPosition());
    // The sign turns pitch coordinates into the passer's own view, where a positive yDist points
    // forward.
    const float s = static_cast<float>(CommentaryUtils::GetPlayerFieldSign(athleteId));
    const Ref<PlayerPosition> target = PlayerPosition::GetPlayerPosition(athleteId, t);
    const Ref<PlayerPosition> start = PlayerPosition::GetPlayerPosition(athleteId, a);
    // The pitch's y is the world's z. With a.z = 10, t.y = -20 and s = -1 this gives (-20 - 10) *
    // -1 = 30, a long ball forward, although the coordinate falls.
    const float yDist = (t.y - a.z) * s;
    const float xDist = (t.x - a.x) * s;
    const float dist = Vector2::Distance(t, Vector2(a.x, a.z));
    // A pass from a restart gets the line of its set piece and ends here. No ordinary pass line
    // follows, and the catcher is not named.
    if (action.IsStartOnNormalPlayOn()) {
        switch (lastEventType) {
        case MatchEventType::WingDirectFreeKick:
            WingDirectFreeKickAction();
            break;
        case MatchEventType::ThrowIn:
            ThrowInPass();
            break;
        case MatchEventType::GoalKick:
            GoalKickPass(pass);
            break;
        case MatchEventType::CornerKick:
            CornerPass(pass);
            break;
        default:
            break;
        }
        co_return;
    }
    // An intercepted pass is not described as a pass; Intercept speaks about it.
    if (pass.IsIntercepted())
        co_return;
    // Asks for a ball from behind into the forward zone by the home side, and for a random draw.
    // The flag is kept until Catch, so the crowd rises when the ball arrives and not when it is
    // played.
    if (IsHome(athleteId) && Random::RandomInt(10) <= 8 && target->YPosition == PlayerYPosition::Forward &&
        start->YPosition != PlayerYPosition::Forward)
        isPassOppForward = true;
    if (pass.PassType() == Entity::PassType::High) {
        // A headed high ball gets no long-pass line, but its receiver is still named on the catch.
        if (!isHeadPass)
            LongPass(*start, *target, pass.SkillId(), yDist);
        // Ground passes shorter than 10, and headers, are too quick for a line of their own, so
        // the receiver's name stands for them. At 8 the name is called; at 12 ShortPass speaks and
        // the name is left out.
        isNeedCallCatchAthlete = true;
    } else if (dist < 10 || isHeadPass) {
        isNeedCallCatchAthlete = true;
    } else {
        ShortPass(pass.TargetAthlete(), *start, *target, yDist, xDist, pass.SkillId());
    }
}

void CommentaryManager::LongPass(const PlayerPosition& start, const PlayerPosition& target,
                                 const std::optional<std::string>& skill, float yDist) {
    const char* scene = "LongPassNormal";
    const std::string prefix = Prefix(skill);
    // A skill decides alone: with a prefix not listed here the normal line stays, and the areas
    // are not looked at. The areas matter only for passes without a skill.
    if (skill && !skill->empty()) {
        if (prefix == "C02") {
            // Tells LongPassCatch to speak a success line once the ball is taken. The cross flag
            // below works the same way, and at most one of the two is set.
            isLongPassOverHead = true;
            scene = "LongPassOverheadPrecisely";
        } else if (prefix == "C03") {
            if (const Ref<AudienceAudioManager> crowd = AudienceAudioManager::GetInstance())
                crowd->OnSpecialSkill();
            isLongPassCross = true;
            scene = "LongPassCrossPrecisely";
        } else if (prefix == "C05") {
            scene = "LongPassToAnotherSide";
        }
    } else if (!start.IsOppHalf && yDist > 20 && target.IsOppHalf) {
        // Needs both a change of halves and more than 20 forward, so a ball of 12 across the
        // halfway line falls through to the cases below.
        scene = "LongPassBackToFront";
    } else if (start.XPosition == PlayerXPosition::Middle) {
        // Ends the search for balls from the middle, which therefore count neither as a cross nor
        // as a change of sides.
        scene = "LongPassNormal";
    } else if (start.YPosition == PlayerYPosition::Forward && target.IsOppPenalty) {
        // A high ball from a forward wing into the box counts as a cross even without the skill,
        // and so earns the success line too.
        isLongPassCross = true;
        scene = "LongPassCrossPrecisely";
    } else if ((start.XPosition == PlayerXPosition::Right && target.XPosition == PlayerXPosition::Left) ||
               (start.XPosition == PlayerXPosition::Left && target.XPosition == PlayerXPosition::Right)) {
        scene = "LongPassToAnotherSide";
    }
    Say(scene, "PASS", false);
}

void CommentaryManager::ShortPass(int catcherOnfieldId, const PlayerPosition& start, const PlayerPosition& target,
                                  float yDist, float xDist, const std::optional<std::string>& passSkill) {
    static const std::map<std::string, const char*> skills = {
        {"C06", "PassOneTwo"}, {"B03", "PassTemple"}, {"C04", "PassCore"}, {"C01", "PassThrough"}};
    const char* scene = "PassToMate";
    // The order of the cases decides. With yDist 5, an xDist of 15 is still forward (15 <= 3 * 5),
    // while 16 fails that and is sideways (16 > 2 * 5). With yDist -4 and xDist -30 the pass is
    // called back, as that is tested before the sides. With yDist 2 and xDist 3 nothing fits and
    // PassToMate stays.
    if (const auto skill = skills.find(Prefix(passSkill)); skill != skills.end())
        scene = skill->second;
    else if (target.IsOppPenalty)
        scene = "PassIntoBox";
    else if (!start.IsSide && target.IsSide)
        scene = "PassNearSideLine";
    else if (yDist > 3 && std::abs(xDist) <= 3 * std::abs(yDist))
        scene = CommentaryUtils::GetNearestOpponentDist(AthleteIdOf(catcherOnfieldId)) > 4 ? "PassToOpenSpace"
                                                                                           : "PassFront";
    else if (yDist < -3)
        scene = "PassBack";
    else if (std::abs(xDist) > 2 * std::abs(yDist))
        scene = xDist < 0 ? "PassLeft" : "PassRight";
    Say(scene, "PASS", false);
}

void CommentaryManager::GoalKickPass(const Entity::PassAction& pass) {
    const Ref<GameHub> hub = GameHub::GetInstance();
    const float y = PitchPoint(pass.TargetPosition()).y;
    // The direction of play decides which sign means forward. From left to right a target at y =
    // -5 is to the front and y = 5 is not; in the other direction, or without a hub, it is
    // reversed. Targets within 1 of zero get the plain line both ways.
    const bool isForward = hub && hub->IsFromLeftToRight() ? y < -1 : y > 1;
    Say(isForward ? "GoalKickStartToFront" : "GoalKickStart", "PASS", true);
}

void CommentaryManager::CornerPass(const Entity::PassAction& pass) {
    // The skill is checked before the pass type, so a master corner is announced even when played
    // along the ground.
    if (Prefix(pass.SkillId()) == "F03")
        return Say("CornerMaster", "PASS", true);
    if (pass.PassType() == Entity::PassType::Ground)
        return Say("CornerStrategy", "PASS", false);
    const Ref<BallActionExecutor> ball = BallActionExecutor::GetInstance();
    // Tells on which side the corner is taken, so that near and far post can be told apart. A
    // missing ball or x = 0 counts as the positive side.
    const float xSign = !ball || ball->GetBallPosition().x >= 0 ? 1.0f : -1.0f;
    using Target = CornerKickTargetPosition;
    static const std::map<Target, const char*> scenes = {{Target::PKPoint, "CornerPKPoint"},
                                                         {Target::NearPost, "CornerNearPost"},
                                                         {Target::FarPost, "CornerFarPost"},
                                                         {Target::SmallBox, "CornerSmallBox"},
                                                         {Target::OutBox, "CornerOutBox"}};
    const Target target = CommentaryUtils::GetCornerKickTarget(PitchPoint(pass.TargetPosition()), xSign,
                                                               AthleteIdOf(pass.TargetAthlete()));
    // A target that is not in the table gets no line.
    if (const auto scene = scenes.find(target); scene != scenes.end())
        Say(scene->second, "PASS", true);
}

void CommentaryManager::Catch(int athleteId) {
    // Acts on the flags left by the last Pass and does not clear them; the next pass does that
    // once its ball has left.
    if (isPassOppForward)
        if (const Ref<AudienceAudioManager> crowd = AudienceAudioManager::GetInstance())
            crowd->OnOppForward();
    if (isNeedCallCatchAthlete)
        if (const std::optional<int> priority = PriorityOf("PASS"))
            AppendName(athleteId, *priority, false);
}

void CommentaryManager::LongPassCatch() {
    if (isLongPassOverHead)
        Say("LongPassOverheadSuccess", "PASS", false);
    else if (isLongPassCross)
        Say("LongPassCrossSuccess", "PASS", false);
}

void CommentaryManager::WingDirectFreeKickAction() {
    Say("FreeKickPass", "SHOOT", false);
}

void CommentaryManager::ThrowInPass() {
    Say("ThrowInStart", "PASS", true);
}

void CommentaryManager::WingDirectFreeKickPrepare() {
    Say("FreeKickPrepare", "SHOOT", false);
}

void CommentaryManager::CenterDirectFreeKickPrepare() {
    Say("FreeKickPrepareDirect", "SHOOT", false);
}

void CommentaryManager::Dribble(int athleteId, const Entity::Action& action, const Entity::Action& previous) {
    const Entity::Frame frame = StartFrame(action);
    const Entity::DribbleAction dribble = DetailsOf(action).DribbleAction().value_or(Entity::DribbleAction());
    const Ref<PlayerPosition> cur = StartOf(athleteId, action, Euler(frame));
    Ref<PlayerPosition> prev;
    // prev stays null unless the action before was a dribble too. Below, null means that this is
    // the first dribble of a run.
    if (Entity::ActionExtension::GetAthleteActionType(previous) == ActionType::Dribble) {
        prev = StartOf(athleteId, previous, Euler(frame));
    } else {
        // Any other action breaks the run along a touchline, so this dribble can count as 1 at
        // most.
        alongLeftTimes = 0;
        alongRightTimes = 0;
    }
    // Counts dribbles in a row on the same wing and close to the side. One dribble elsewhere sets
    // the count back to 0.
    alongLeftTimes = cur->XPosition == PlayerXPosition::Left && cur->IsSide ? alongLeftTimes + 1 : 0;
    alongRightTimes = cur->XPosition == PlayerXPosition::Right && cur->IsSide ? alongRightTimes + 1 : 0;
    const Ref<AudienceAudioManager> crowd = AudienceAudioManager::GetInstance();
    const DribbleAnimationType animation = dribble.DribbleAnimationType();
    // Null means that nothing has been chosen yet, and at the end it means silence.
    const char* scene = nullptr;
    const std::string prefix = Prefix(dribble.SkillId());
    if (prefix == "B05") {
        scene = "DribbleTank";
    } else if (prefix == "B02") {
        // The steal is already known when the dribble starts, so the line can match the outcome.
        scene = dribble.IsStolen() ? "DribbleDiveFail" : "DribbleDiveSuccess";
    } else if (prefix == "B04") {
        scene = "DribbleHighSpeed";
    } else if (prefix == "B01") {
        if (crowd)
            crowd->OnSpecialSkill();
        scene = animation == DribbleAnimationType::Bicyle      ? "DribbleFancyBicycle"
                : animation == DribbleAnimationType::Marseille ? "DribbleFancyMarseille"
                : animation == DribbleAnimationType::CowTail   ? "DribbleFancyCowTail"
                                                               : "DribbleFancyNormal";
    }
    // A defender's trick outranks the dribbler's own skill and replaces a scene chosen above.
    if (Prefix(dribble.StealSkillId()) == "A02")
        scene = "DribbleTrick";
    // An opponent nearer than 2 counts as pressure.
    const bool isPressed = CommentaryUtils::GetNearestOpponentDist(athleteId) < 2;
    // Situations are looked at only when no skill has given a scene.
    if (!scene) {
        if (animation == DribbleAnimationType::BallProtect) {
            scene = "DribbleBallProtect";
        } else if (animation == DribbleAnimationType::TurnAround) {
            scene = CommentaryUtils::IsDribbleBack(athleteId, Facing(frame)) ? "DribbleBack" : "DribbleTurnRound";
        } else if (!prev) {
            // On the first dribble after another action there is no earlier place to compare with,
            // so only pressure or a counter-attack gives a line.
            scene = isPressed                                     ? "DribbleWithHighPressure"
                    : CommentaryUtils::IsCounterAttack(athleteId) ? "DribbleCounterAttack"
                                                                  : nullptr;
        } else if (!prev->IsOppPenalty && cur->IsOppPenalty) {
            // Compares two dribbles, so the line comes on entering the box and not on every
            // dribble inside it. The halfway line is handled likewise, after the box.
            scene = "DribbleIntoBox";
        } else if (!prev->IsOppHalf && cur->IsOppHalf) {
            scene = "DribbleFront";
        } else if (alongLeftTimes >= 4) {
            // Starting again from 0 spaces the line out: four side dribbles in a row bring it, and
            // it takes four more to bring it again. The count can pass 4 while cases above speak,
            // and then the line comes at the next chance.
            alongLeftTimes = 0;
            scene = "DribbleAlongLeft";
        } else if (alongRightTimes >= 4) {
            alongRightTimes = 0;
            scene = "DribbleAlongRight";
        } else {
            // Plain dribbles are mostly left to chance to avoid constant talk. A counter-attack is
            // tested second and so replaces the pressure line.
            if (isPressed && Random::RandomInt(10) < 3)
                scene = "DribbleWithHighPressure";
            if (CommentaryUtils::IsCounterAttack(athleteId))
                scene = "DribbleCounterAttack";
            else if (Random::RandomInt(10) < 3 && prev->PlayerRotation == PlayerRotation::Attack &&
                     cur->PlayerRotation == PlayerRotation::Attack)
                scene = "DribbleNormal";
        }
    }
    if (scene)
        Say(scene, "DRIBBLE", false);
    const bool isHome = IsHome(athleteId);
    // The steal and foul lines follow the dribble line, so the event is told in the order in which
    // it happened.
    if (dribble.IsStolen()) {
        Steal(dribble.StealSkillId());
        // The crowd reacts when an away athlete loses the ball before reaching the opposing half,
        // which is a gain for the home side.
        if (!cur->IsOppHalf && !isHome && crowd)
            crowd->OnAttackSteal();
    }
    if (dribble.IsFouled()) {
        // The flag passed on tells whether the offender, not the dribbler, belongs to the user.
        Foul(GameHub::IsPlayer(dribble.FoulAthlete()), Entity::FoulType::Foul, *cur);
        if (crowd)
            crowd->OnFoul(!isHome);
    }
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    // The reaction depends on the score, so without a model it is left out.
    if (cur->IsOppHalf && crowd && model)
        crowd->OnDirbbleOppHalf(isHome, model->HomeScore(), model->AwayScore());
    if (cur->IsOppPenalty && crowd)
        crowd->OnOppForward();
}

void CommentaryManager::Steal(const std::optional<std::string>& stealSkill) {
    Say(Prefix(stealSkill) == "A01" ? "DefSkillSlideTackle" : "DefSuccessTackle", "STEAL", true);
}

void CommentaryManager::Foul(bool isPlayerFoul, Entity::FoulType foulType, const PlayerPosition& position) {
    const char* scene = nullptr;
    // The place outranks the kind of foul: a yellow card in the box is still told as a foul in the
    // box. Elsewhere, types other than a yellow card and a plain foul stay silent.
    if (position.IsOppPenalty)
        scene = "FoulInBox";
    else if (position.YPosition == PlayerYPosition::Forward && position.XPosition == PlayerXPosition::Middle)
        scene = isPlayerFoul ? "FoulNearBoxOwn" : "FoulNearBox";
    else if (foulType == Entity::FoulType::YellowCard)
        scene = "FoulYellowCardFirst";
    else if (foulType == Entity::FoulType::Foul)
        scene = Random::RandomInt(10) < 3 ? "FoulShouldCard" : Random::RandomInt(10) <= 4 ? "FoulSmart" : "FoulNormal";
    if (scene)
        Say(scene, "STEAL", false);
}

void CommentaryManager::Intercept(int athleteId, const Entity::Action& action) {
    // The name is queued ahead of the line, so the listener hears who won the ball before how.
    if (const std::optional<int> priority = PriorityOf("INTERCEPT"))
        AppendName(athleteId, *priority, true);
    // The skill is stored with the pass, so this depends on OnPlayerEvent having kept the pass
    // that was cut off. Prefixes not listed below keep the general line.
    const std::string prefix = Prefix(lastPassAction.InterceptSkillId());
    const char* scene = "DefSuccessTackleInterception";
    // The header skill has two lines, depending on which way the interceptor faces at the start of
    // the action.
    if (prefix == "A05")
        scene = CommentaryUtils::IsCutPosition(athleteId, Facing(StartFrame(action))) ? "DefSkillTowerHeadCutPosition"
                                                                                      : "DefSkillTowerHead";
    else if (prefix == "A04")
        scene = "DefSkillPredict";
    else if (prefix == "A03")
        scene = "DefSkillPoach";
    Say(scene, "INTERCEPT", true);
}

void CommentaryManager::OnManualOperate(const Entity::ManualOperateAction& manual, int athleteOnfieldId) {
    HeroicAttackDecision(manual, athleteOnfieldId);
}

void CommentaryManager::OnManualDefenseOperate(const Entity::ManualDefenseOperateAction& manualDefense) {
    HeroicDefense(manualDefense);
}

void CommentaryManager::HeroicAttackDecision(const Entity::ManualOperateAction& manual, int athleteOnfieldId) {
    // The best option is named first: a possible shot hides the passes, and any pass hides the
    // counter-attack.
    const char* scene = manual.IsShootEnabled()                                           ? "HeroicAttackShootPossible"
                        : manual.PassCount() > 0                                          ? "HeroicAttackFindFreeField"
                        : CommentaryUtils::IsCounterAttack(AthleteIdOf(athleteOnfieldId)) ? "HeroicAttackMoreMates"
                                                                                          : "HeroicAttackNormal";
    Say(scene, "HEROIC_MOMENT", true);
}

void CommentaryManager::HeroicDefense(const Entity::ManualDefenseOperateAction& manualDefense) {
    const int slot = manualDefense.DefenderOnfieldId();
    const Ref<GameHub> hub = GameHub::GetInstance();
    // The hub is asked by slot, while the classification below needs the athlete's id, hence the
    // conversion there. An invalid slot or a missing hub gives a default position.
    const Vector3 at = hub && GameHub::IsValidId(slot) ? hub->GetPlayerPosition(slot) : Vector3();
    const Ref<PlayerPosition> defender = PlayerPosition::GetPlayerPosition(AthleteIdOf(slot), at);
    Say(defender->IsOppPenalty                         ? "HeroicDefencePenaltyArea"
        : defender->YPosition == PlayerYPosition::Back ? "HeroicDefenceDangerous"
                                                       : "HeroicDefenceNormal",
        "HEROIC_MOMENT", true);
}

}
