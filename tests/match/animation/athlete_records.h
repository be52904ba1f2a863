/*
 * Builds the flatbuffer records that the match code reads, so tests can feed it actions, position
 * frames and key frames without a running simulation. Each function fills a local builder with
 * wire structs, casts the entity enums to their wire counterparts, and hands the builder and the
 * root offset to Entity::FinishRecord, which returns the typed record. The functions share no
 * state, so they may be called in any order.
 */
#pragma once

#include "match/host/records/wire.h"
#include "match_records.h"
#include "platform/engine/animator/state_hash.h"
#include "platform/engine/maths/vector3.h"

#include <string>

// Action and frame records built as the simulation would, for tests of the athletes.
namespace qx::Testing {

namespace Entity = qx::CoreGame::Entity;

// The defaults describe a Move without the ball, at time 0 and with no touches, so a test names
// only the fields it cares about. Callers use designated initialisers, which must follow the order
// of declaration: moving a field here breaks them.
struct ActionRecipe {
    /// A base-layer state; empty for none.
    std::string state;
    float start = 0;
    Entity::ActionType type = Entity::ActionType::Move;
    bool withBall = false;
    bool onNormalPlayOn = false;
    float transition = 0;
    /// Touches, as normalised times and clock seconds after the start; none when negative.
    float firstTouch = -1, lastTouch = -1;
    // Written only along with a touch time of zero or more; a delta on its own has no effect.
    float firstDelta = 0, lastDelta = 0;
    float touchHeight = 0;
    Engine::Vector3 at;
    /// For a shot: may the user save it; for a save: its height, limb and result.
    bool allowSave = false;
    float saveHeight = 0;
    Entity::SaveIKGoal ikGoal = Entity::SaveIKGoal::None;
    Entity::ShootResult shootResult = Entity::ShootResult::Goal;
    Entity::ManualDefenseResult defenseResult = Entity::ManualDefenseResult::None;
    int passTarget = -1;
    bool fouled = false;
};

inline Entity::Action MakeAction(const ActionRecipe& recipe) {
    namespace Wire = ::CoreGame::Entity;
    flatbuffers::FlatBufferBuilder b(256);
    // The wire's positions are flat: world x and z become its two components, and the height at.y
    // is dropped.
    const Wire::Vector2 position(recipe.at.x, recipe.at.z);
    const Wire::Vector2 facing(0, 1);
    const auto start = Wire::CreateFrame(b, recipe.start, &position, &facing);
    // A flatbuffer table must be finished before the table that refers to it is begun, so the
    // details come before the AthleteActionBuilder below. At most one of these offsets is set, by
    // the recipe's type; a Move leaves all of them null and its record carries no details.
    flatbuffers::Offset<Wire::ShootAction> shoot;
    flatbuffers::Offset<Wire::SaveAction> save;
    flatbuffers::Offset<Wire::PassAction> pass;
    flatbuffers::Offset<Wire::DribbleAction> dribble;
    flatbuffers::Offset<Wire::PostShootAction> postShoot;
    if (recipe.type == Entity::ActionType::PostShoot) {
        const Wire::Vector2 target(0, 55);
        postShoot = Wire::CreatePostShootAction(b, 0, static_cast<Wire::ShootResult>(recipe.shootResult), &target, 1,
                                                &target, 1.0f);
    }
    if (recipe.type == Entity::ActionType::Shoot)
        shoot = Wire::CreateShootAction(b, nullptr, 0, 0, 0, Wire::ShootAnimationType(0), recipe.allowSave, 1.0f);
    if (recipe.type == Entity::ActionType::Save) {
        const Wire::Vector2 savePoint(recipe.at.x, recipe.at.z);
        save = Wire::CreateSaveAction(b, &savePoint, recipe.saveHeight, static_cast<Wire::SaveIKGoal>(recipe.ikGoal),
                                      static_cast<Wire::ShootResult>(recipe.shootResult));
    }
    if (recipe.type == Entity::ActionType::Pass) {
        const Wire::Vector2 target(10, 20);
        pass = Wire::CreatePassAction(b, &target, recipe.passTarget);
    }
    if (recipe.type == Entity::ActionType::Dribble) {
        Wire::DribbleActionBuilder details(b);
        details.add_IsFouled(recipe.fouled);
        dribble = details.Finish();
    }
    Wire::AthleteActionBuilder athlete(b);
    athlete.add_AthleteActionType(static_cast<Wire::ActionType>(recipe.type));
    athlete.add_ManualDefenseResult(static_cast<Wire::ManualDefenseResult>(recipe.defenseResult));
    if (!shoot.IsNull())
        athlete.add_ShootAction(shoot);
    if (!save.IsNull())
        athlete.add_SaveAction(save);
    if (!pass.IsNull())
        athlete.add_PassAction(pass);
    if (!postShoot.IsNull())
        athlete.add_PostShootAction(postShoot);
    if (!dribble.IsNull())
        athlete.add_DribbleAction(dribble);
    const auto athleteOffset = athlete.Finish();
    flatbuffers::Offset<Wire::BallOffset> first, last;
    // Zero is a real touch, at the very start of the action, hence >= 0. The default of -1 leaves
    // the offset null and the touch absent from the record.
    if (recipe.firstTouch >= 0) {
        const Wire::Vector3 offset(0, recipe.touchHeight, 0);
        first = Wire::CreateBallOffset(b, &offset, recipe.firstDelta, recipe.firstTouch);
    }
    if (recipe.lastTouch >= 0) {
        const Wire::Vector3 offset(0, recipe.touchHeight, 0);
        last = Wire::CreateBallOffset(b, &offset, recipe.lastDelta, recipe.lastTouch);
    }
    // No state gives hash 0, not the hash of the bare layer prefix. Otherwise "A01" is hashed as
    // "Base Layer.A01", the full path under which the animator knows the state.
    const int hash = recipe.state.empty() ? 0 : Engine::StateHash("Base Layer." + recipe.state);
    return Entity::FinishRecord<Entity::Action>(b, Wire::CreateAction(b, hash, recipe.transition, start, athleteOffset,
                                                                      first, last, nullptr, 0, 0, recipe.withBall,
                                                                      recipe.onNormalPlayOn));
}

// The athlete faces along +z, and at.y is dropped as in MakeAction.
inline Entity::Frame MakeFrame(float time, Engine::Vector3 at, bool normalPlayOnStart = false) {
    namespace Wire = ::CoreGame::Entity;
    flatbuffers::FlatBufferBuilder b(64);
    const Wire::Vector2 position(at.x, at.z);
    const Wire::Vector2 facing(0, 1);
    return Entity::FinishRecord<Entity::Frame>(b, Wire::CreateFrame(b, time, &position, &facing, normalPlayOnStart));
}

inline Entity::MatchKeyFrame MakeKeyFrame(float time, Entity::MatchEventType event) {
    namespace Wire = ::CoreGame::Entity;
    flatbuffers::FlatBufferBuilder b(64);
    // The info table is empty, but it must still be finished before the key frame that holds its
    // offset.
    const auto info = Wire::CreateMatchInfo(b);
    return Entity::FinishRecord<Entity::MatchKeyFrame>(
        b, Wire::CreateMatchKeyFrame(b, time, static_cast<Wire::MatchEventType>(event), info));
}

}
