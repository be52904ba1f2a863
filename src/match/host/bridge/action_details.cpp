/*
 * Turns the simulation's Lua output table into the FlatBuffers detail table of one action kind.
 * Each builder function first writes the texts it needs into the buffer and only then starts its
 * table, because FlatBuffers does not allow a string to be created while a table is being built.
 * It then copies the fields and returns the table's offset for use in the same buffer. Fields that
 * belong to an outcome, such as a steal or an interception, are added only when the output flags
 * it.
 */
#include "match/host/bridge/action_details.h"

namespace qx::ActionDetails {

namespace {

/// Seconds that a pass takes beyond what the simulation says.
constexpr float passAllowance = 0.1f;

// The value is looked up as an Entity enum and cast to the Wire one, so the two must keep the same
// numbering. PostShoot and Save share this, which keeps their results consistent.
Wire::ShootResult ShootResultOf(const ScriptTable& output) {
    return Wire::ShootResult(output.Enumerator(TypeOf<Entity::ShootResult>(), "shootResult"));
}

// Finds the limb for a save animation; an animation without an entry uses both hands. The Lua
// stack is left as it was found, since Save goes on reading its output from the same state.
Wire::SaveIKGoal LimbOf(lua_State* L, std::string_view animationName) {
    lua_getglobal(L, "SaveActionIK");
    // A global that does not exist is pushed as nil, so this catches a missing table as well as a
    // wrong type.
    if (!lua_istable(L, -1))
        RaiseScriptError(L, "the global 'SaveActionIK' is not a table");
    Lua::PushText(L, animationName);
    // The key on top is replaced by its value, so the stack now holds the table and the value.
    lua_gettable(L, -2);
    // An entry that cannot be converted to a number reads as 0 and so selects the limb numbered 0,
    // not the both-hands fallback, which is for nil alone.
    const Wire::SaveIKGoal limb = lua_isnil(L, -1)
                                      ? Wire::SaveIKGoal::BothHands
                                      : Wire::SaveIKGoal(static_cast<int16_t>(Truncate(lua_tonumber(L, -1))));
    // Removes the value and the table, so it has to follow the last read at -1.
    lua_pop(L, 2);
    return limb;
}

}

// The two flags are read ahead of everything else because they decide whether the defender's skill
// text is written at all.
Offset<Wire::DribbleAction> Dribble(RawBuilder& builder, const ScriptTable& output) {
    const bool isStolen = output.Flag("isStolen");
    const bool isFouled = output.Flag("isFouled");
    const TextOffset skill = output.Text(builder, "dribbleSkillId");
    // One text serves both outcomes: if the dribble is stolen and fouled, both skill fields refer
    // to the same string in the buffer.
    const TextOffset defenseSkill = isStolen || isFouled ? output.Text(builder, "defenseSkillId") : TextOffset();

    Wire::DribbleActionBuilder dribble(builder);
    dribble.add_SuccessProbability(output.Float("successProbability"));
    dribble.add_DribbleAnimationType(output.Code<Wire::DribbleAnimationType>("dribbleAnimationType"));
    dribble.add_SkillId(skill);
    dribble.add_ExtraDribbleSuccessProbability(output.Float("extraSuccessProbability"));
    dribble.add_IsStolen(isStolen);
    dribble.add_IsFouled(isFouled);
    if (isStolen) {
        dribble.add_StealPosition(output.Point("stealPosition"));
        dribble.add_StealAthlete(output.Slot("stealAthlete.onfieldId"));
        dribble.add_StealDuration(output.Float("stealDuration"));
        dribble.add_StealSkillId(defenseSkill);
    }
    if (isFouled) {
        dribble.add_FoulPosition(output.Point("foulPosition"));
        dribble.add_FoulAthlete(output.Slot("foulAthlete.onfieldId"));
        dribble.add_FoulDuration(output.Float("foulDuration"));
        dribble.add_FoulSkillId(defenseSkill);
    }
    return dribble.Finish();
}

// An interception adds its own position, athlete, duration and skill beside the intended target,
// which is kept in either case.
Offset<Wire::PassAction> Pass(RawBuilder& builder, const ScriptTable& output) {
    const bool isIntercepted = output.Flag("isIntercepted");
    const TextOffset skill = output.Text(builder, "passSkillId");
    const TextOffset interceptSkill = isIntercepted ? output.Text(builder, "interceptSkillId") : TextOffset();

    Wire::PassActionBuilder pass(builder);
    pass.add_PassType(Wire::PassType(output.Enumerator(TypeOf<Entity::PassType>(), "type")));
    pass.add_TargetAthlete(output.Slot("targetAthlete.onfieldId"));
    pass.add_TargetPosition(output.Point("targetPosition"));
    // Only the full pass gets the allowance: a duration of 1.2 is sent as 1.3, while an
    // interceptDuration of 0.8 below stays 0.8.
    pass.add_Duration(output.Float("duration") + passAllowance);
    pass.add_SuccessProbability(output.Float("successProbability"));
    pass.add_PassBodyPartType(output.Int("passBodyPartType"));
    pass.add_SkillId(skill);
    pass.add_ExtraPassSuccessProbability(output.Float("extraSuccessProbability"));
    pass.add_IsShowingBallEffect(output.Flag("isShowingBallEffect"));
    pass.add_IsIntercepted(isIntercepted);
    if (isIntercepted) {
        pass.add_InterceptPosition(output.Point("interceptPosition"));
        pass.add_InterceptAthlete(output.Slot("interceptAthlete.onfieldId"));
        pass.add_InterceptDuration(output.Float("interceptDuration"));
        pass.add_InterceptSkillId(interceptSkill);
    }
    return pass.Finish();
}

// The save and block skills are read for every shot, with no flag to say whether a save or block
// takes place.
Offset<Wire::ShootAction> Shoot(RawBuilder& builder, const ScriptTable& output) {
    const TextOffset skill = output.Text(builder, "shootSkillId");
    const TextOffset saveSkill = output.Text(builder, "saveSkillId");
    const TextOffset blockSkill = output.Text(builder, "blockSkillId");

    Wire::ShootActionBuilder shot(builder);
    shot.add_TargetPosition(output.Point("targetPosition"));
    shot.add_TargetPositionHeight(output.Float("targetPositionHeight"));
    shot.add_GoalProbability(output.Float("goalProbability"));
    shot.add_ShootAbility(output.Float("shootAbility"));
    shot.add_ShootAnimationType(output.Code<Wire::ShootAnimationType>("shootAnimationType"));
    shot.add_IsAllowSaveOperation(output.Flag("isAllowSaveOperation"));
    shot.add_FlyDuration(output.Float("flyDuration"));
    shot.add_SaveOperationDelay(output.Float("saveOperationDelay"));
    shot.add_CurveType(output.Code<Wire::BallCurveType>("curveType"));
    shot.add_BallTrackType(output.Code<Wire::BallTrackType>("ballTrackType"));
    shot.add_SkillId(skill);
    shot.add_SaveSkillId(saveSkill);
    shot.add_BlockSkillId(blockSkill);
    // Both the flag and the wall's ends are left out for other shots, so a reader then gets the
    // schema's defaults.
    if (output.Flag("isCenterDirectFreekick")) {
        shot.add_IsCenterDirectFreekick(true);
        shot.add_WallLeftPosition(output.Point("wallLeftPosition"));
        shot.add_WallRightPosition(output.Point("wallRightPosition"));
    }
    return shot.Finish();
}

// Unlike Shoot, this carries the shot's result along with the flight.
Offset<Wire::PostShootAction> PostShoot(RawBuilder& builder, const ScriptTable& output) {
    const TextOffset skill = output.Text(builder, "skillId");
    const TextOffset saveSkill = output.Text(builder, "saveSkillId");

    Wire::PostShootActionBuilder flight(builder);
    flight.add_GoalProbability(output.Float("goalProbability"));
    flight.add_ShootResult(ShootResultOf(output));
    flight.add_TargetPosition(output.Point("targetPosition"));
    flight.add_TargetPositionHeight(output.Float("targetPositionHeight"));
    flight.add_FlyDuration(output.Float("flyDuration"));
    // The key in the output is shorter than the field's name; renaming either side alone breaks
    // the link.
    flight.add_ProjectedControlPosition(output.Point("controlPosition"));
    flight.add_CurveType(output.Code<Wire::BallCurveType>("curveType"));
    flight.add_BallTrackType(output.Code<Wire::BallTrackType>("ballTrackType"));
    flight.add_SkillId(skill);
    flight.add_SaveSkillId(saveSkill);
    return flight.Finish();
}

// Passing a text inline works here because arguments are evaluated before CreateCatchAction starts
// its table. Reading the first text into a local fixes the order of the two strings in the buffer,
// which C++ would leave open between arguments.
Offset<Wire::CatchAction> Catch(RawBuilder& builder, const ScriptTable& output) {
    const TextOffset skill = output.Text(builder, "skillId");
    return Wire::CreateCatchAction(builder, skill, output.Text(builder, "passSkillId"));
}

Offset<Wire::InterceptAction> Intercept(RawBuilder& builder, const ScriptTable& output) {
    const TextOffset skill = output.Text(builder, "skillId");
    const TextOffset passSkill = output.Text(builder, "passSkillId");
    return Wire::CreateInterceptAction(builder, skill, passSkill, output.Code<Wire::ThreatLevel>("threatLevel"));
}

Offset<Wire::StealAction> Steal(RawBuilder& builder, const ScriptTable& output) {
    const TextOffset skill = output.Text(builder, "skillId");
    return Wire::CreateStealAction(builder, skill, output.Text(builder, "dribbleSkillId"));
}

// The animation's name serves only to look up the limb and is not stored in the table.
Offset<Wire::SaveAction> Save(RawBuilder& builder, const ScriptTable& output, std::string_view animationName) {
    const TextOffset skill = output.Text(builder, "skillId");
    const TextOffset shootSkill = output.Text(builder, "shootSkillId");

    Wire::SaveActionBuilder save(builder);
    save.add_SkillId(skill);
    save.add_ShootSkillId(shootSkill);
    // This may run while the table is open because LimbOf only reads Lua and writes nothing to the
    // buffer.
    save.add_IkGoal(LimbOf(output.State(), animationName));
    save.add_ShootResult(ShootResultOf(output));
    save.add_SavePosition(output.Point("savePosition"));
    save.add_SavePositionHeight(output.Float("savePositionHeight"));
    return save.Finish();
}

}
