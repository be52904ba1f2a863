/*
 * Holds the newest input for the simulation in independent fields, each a std::atomic or wrapped
 * in Locked, so that one thread can write while another reads. The getters and setters add no
 * logic: a write replaces the old value, nothing is queued, and a read clears nothing. Since the
 * fields are not grouped, values that belong together are published by writing the details first
 * and their flag or operation type last. The reader has to load that flag or type first and the
 * details after it.
 */
#pragma once

#include "match/host/manual_operate_types.h"
#include "platform/engine/maths/vector2.h"
#include "platform/runtime/runtime.h"
#include "platform/runtime/threads/locked.h"

namespace qx {

/// The mailbox from the main thread to the simulation: each field holds the latest value, from one match into the
/// next. Any thread may use it. A reader that sees a value also sees all that its writer stored before it.
/// Positions are on the pitch plane: X is the world's x, Y its z, and Height its y.
class REFLECT WRAPPED EmulatorInput final : public Object {
public:
    static Ref<EmulatorInput> GetInstance();
    /// What GetInstance gives, for scripts that read the singleton as a value.
    PROPERTY static Ref<EmulatorInput> instance() { return GetInstance(); }

    // Returns a copy, so the text the caller holds does not change when another thread stores a
    // new one.
    std::string GetInitializerJson() const { return InitializerJson; }
    void SetInitializerJson(std::string s) { InitializerJson = std::move(s); }
    std::string GetTacticsJson() const { return tacticsJson; }
    void SetTacticsJson(std::string s) { tacticsJson = std::move(s); }
    bool GetIsTacticsChanged() const { return isTacticsChanged; }
    // Storing the JSON does not raise this flag. Raise it after SetTacticsJson, or a reader can
    // see true and still get the previous tactics.
    void SetIsTacticsChanged(bool value) { isTacticsChanged = value; }
    std::string GetFormatonJson() const { return formationJson; }
    void SetFormationJson(std::string s) { formationJson = std::move(s); }
    bool GetIsFormationChanged() const { return isFormationChanged; }
    // Follows the same order as the tactics: the text first, then the flag.
    void SetIsFormationChanged(bool value) { isFormationChanged = value; }

    // Each coordinate is its own atomic, so a reader that runs between two setters can get the new
    // x with the old y. Store the whole shot before the value that tells the simulation to use it.
    float GetShootTargetPositionX() const { return shootTargetPositionX; }
    void SetShootTargetPositionX(float value) { shootTargetPositionX = value; }
    float GetShootTargetPositionY() const { return shootTargetPositionY; }
    void SetShootTargetPositionY(float value) { shootTargetPositionY = value; }
    float GetShootTargetPositionHeight() const { return shootTargetPositionHeight; }
    void SetShootTargetPositionHeight(float value) { shootTargetPositionHeight = value; }
    float GetShootControlPointX() const { return shootControlPointX; }
    void SetShootControlPointX(float value) { shootControlPointX = value; }
    float GetShootControlPointY() const { return shootControlPointY; }
    void SetShootControlPointY(float value) { shootControlPointY = value; }
    float GetFlyDuration() const { return flyDuration; }
    void SetFlyDuration(float value) { flyDuration = value; }
    bool GetIsShootHigh() const { return isShootHigh; }
    void SetIsShootHigh(bool value) { isShootHigh = value; }
    bool GetIsTouchShoot() const { return isTouchShoot; }
    void SetIsTouchShoot(bool value) { isTouchShoot = value; }

    ManualDefenseOperateType GetManualDefenseOperateType() const { return manualDefenseOperateType; }
    void SetManualDefenseOperateType(ManualDefenseOperateType value) { manualDefenseOperateType = value; }
    // The load is spelled out because an atomic that holds a scoped enum does not convert to int
    // in a single static_cast.
    int GetManualDefenseOperateTypeValue() const { return static_cast<int>(manualDefenseOperateType.load()); }
    void ClearManualDefenseOperateType() { manualDefenseOperateType = ManualDefenseOperateType::Invalid; }
    ManualOperateType GetManualOperateType() const { return manualOperateType; }
    void SetManualOperateType(ManualOperateType value) { manualOperateType = value; }
    int GetManualOperateTypeValue() const { return static_cast<int>(manualOperateType.load()); }
    // Leaves Invalid, not the Auto that a new mailbox starts with, so a reader meets both values.
    // The details of the last choice stay in their own fields.
    void ClearManualOperateType() { manualOperateType = ManualOperateType::Invalid; }
    Engine::Vector2 GetManualDribbleDirection() const { return manualDribbleDirection; }
    void SetManualDribbleDirection(Engine::Vector2 value) { manualDribbleDirection = value; }
    Engine::Vector2 GetManualPassTargetPosition() const { return manualPassTargetPosition; }
    void SetManualPassTargetPosition(Engine::Vector2 value) { manualPassTargetPosition = value; }
    int GetPassType() const { return passType; }
    void SetPassType(int value) { passType = value; }
    // These integers are stored unchecked and start at 0, so a 0 alone does not show that a choice
    // was made. They mean something only together with the operation type.
    int GetManualOperateDirectionIndex() const { return manualOperateDirectionIndex; }
    void SetManualOperateDirectionIndex(int value) { manualOperateDirectionIndex = value; }
    int GetManualOperateTargetOnfieldId() const { return manualOperateTargetOnfieldId; }
    void SetManualOperateTargetOnfieldId(int value) { manualOperateTargetOnfieldId = value; }

    bool GetIsManualSave() const { return isManualSave; }
    // A reader that takes true as the sign to use the save positions gets the current ones only if
    // they were stored before it.
    void SetIsManualSave(bool value) { isManualSave = value; }
    float GetSavePositionX() const { return savePositionX; }
    void SetSavePositionX(float value) { savePositionX = value; }
    float GetSavePositionY() const { return savePositionY; }
    void SetSavePositionY(float value) { savePositionY = value; }
    float GetSavePositionHeight() const { return savePositionHeight; }
    void SetSavePositionHeight(float value) { savePositionHeight = value; }
    float GetGoalkeeperPositionX() const { return goalkeeperPositionX; }
    void SetGoalkeeperPositionX(float value) { goalkeeperPositionX = value; }
    float GetGoalkeeperPositionY() const { return goalkeeperPositionY; }
    void SetGoalkeeperPositionY(float value) { goalkeeperPositionY = value; }
    float GetGoalkeeperPositionHeight() const { return goalkeeperPositionHeight; }
    void SetGoalkeeperPositionHeight(float value) { goalkeeperPositionHeight = value; }

    bool GetIsAuto() const { return isAuto; }
    void SetIsAuto(bool value) { isAuto = value; }

    Locked<std::string> InitializerJson;
    Locked<std::string> tacticsJson;
    // Stays true until someone stores false, since the getter does not reset it. A later match
    // finds it as the earlier one left it.
    std::atomic<bool> isTacticsChanged = false;
    Locked<std::string> formationJson;
    std::atomic<bool> isFormationChanged = false;

    // The drawn shot.
    std::atomic<float> shootTargetPositionX = 0;
    std::atomic<float> shootTargetPositionY = 0;
    std::atomic<float> shootTargetPositionHeight = 0;
    std::atomic<float> shootControlPointX = 0;
    std::atomic<float> shootControlPointY = 0;
    std::atomic<float> flyDuration = 0;
    std::atomic<bool> isShootHigh = false;
    std::atomic<bool> isTouchShoot = false;

    // The choice at a key moment. Set manualOperateType after its details.
    std::atomic<ManualDefenseOperateType> manualDefenseOperateType = ManualDefenseOperateType::Invalid;
    std::atomic<ManualOperateType> manualOperateType = ManualOperateType::Auto;
    // Locked as one value, so a reader cannot pair the x of one write with the y of another, as it
    // could with the separate shot coordinates.
    Locked<Engine::Vector2> manualDribbleDirection;
    Locked<Engine::Vector2> manualPassTargetPosition;
    std::atomic<int> passType = 0;
    std::atomic<int> manualOperateDirectionIndex = 0;
    std::atomic<int> manualOperateTargetOnfieldId = 0;

    // The drawn save.
    std::atomic<bool> isManualSave = false;
    std::atomic<float> savePositionX = 0;
    std::atomic<float> savePositionY = 0;
    std::atomic<float> savePositionHeight = 0;
    std::atomic<float> goalkeeperPositionX = 0;
    std::atomic<float> goalkeeperPositionY = 0;
    std::atomic<float> goalkeeperPositionHeight = 0;

    std::atomic<bool> isAuto = false;
};

}
