#pragma once

#include "match/host/bridge/script_table.h"

// The detail tables of the action kinds, each built from the simulation's output table.
namespace qx::ActionDetails {

using flatbuffers::Offset;

Offset<Wire::DribbleAction> Dribble(RawBuilder& builder, const ScriptTable& output);
Offset<Wire::PassAction> Pass(RawBuilder& builder, const ScriptTable& output);
Offset<Wire::ShootAction> Shoot(RawBuilder& builder, const ScriptTable& output);
Offset<Wire::PostShootAction> PostShoot(RawBuilder& builder, const ScriptTable& output);
Offset<Wire::CatchAction> Catch(RawBuilder& builder, const ScriptTable& output);
Offset<Wire::InterceptAction> Intercept(RawBuilder& builder, const ScriptTable& output);
Offset<Wire::StealAction> Steal(RawBuilder& builder, const ScriptTable& output);
/// The limb comes from the animation's entry in the global "SaveActionIK".
Offset<Wire::SaveAction> Save(RawBuilder& builder, const ScriptTable& output, std::string_view animationName);
/// Also copies the abilities that the output lists into the match model's athletes.
Offset<Wire::ManualOperateAction> ManualOperate(RawBuilder& builder, const ScriptTable& output);
Offset<Wire::ManualDefenseOperateAction> ManualDefenseOperate(RawBuilder& builder, const ScriptTable& output);

}
