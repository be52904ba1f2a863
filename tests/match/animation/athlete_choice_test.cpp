/*
 * Checks how a user's choice reaches the simulation's input and how a save sets up the timing of
 * the keeper's limbs. The attack and defence processors write a finished choice into the shared
 * input, from which the details are read back one by one. All three are singletons and keep their
 * values between calls, so the order of the choices matters and the test clears them at the end.
 */
#include "athlete_records.h"
#include "match/animation/players/player_limb_ik_handler.h"
#include "match/host/clock/time_line.h"
#include "match/host/emulator_input.h"
#include "match/manual/choice/manual_operation_processor.h"
#include "support/testing.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

using namespace Testing;

// Each choice writes only its own details, before its type; the others keep the previous choice's.
TEST(AthleteChoice, TheHandOffWritesEachChoicesDetailsAndType) {
    const Ref<EmulatorInput> input = EmulatorInput::GetInstance();
    const Ref<ManualOperationProcessor> attack = ManualOperationProcessor::GetInstance();
    attack->ManualOperateAthleteId = 9;
    attack->OnManualOperateFingerUp(ManualOperateType::CustomPass, 7, 3, -4, Entity::PassType::High);
    EXPECT_EQ(input->GetManualOperateType(), ManualOperateType::CustomPass);
    EXPECT_EQ(input->GetManualOperateTargetOnfieldId(), 7);
    EXPECT_EQ(input->GetManualPassTargetPosition(), Engine::Vector2(3, -4));
    EXPECT_EQ(input->GetPassType(), static_cast<int>(Entity::PassType::High));
    // The target 0 and the ground pass type given here are ignored, because a dribble uses just
    // the direction.
    attack->OnManualOperateFingerUp(ManualOperateType::CustomDribble, 0, 1, 0, Entity::PassType::Ground);
    EXPECT_EQ(input->GetManualDribbleDirection(), Engine::Vector2(1, 0));
    EXPECT_EQ(input->GetManualOperateTargetOnfieldId(), 7) << "a dribble leaves the pass's details";
    // A shot has no details of its own, so the 9, 9 must not replace the dribble's direction of
    // (1, 0).
    attack->OnManualOperateFingerUp(ManualOperateType::Shoot, 0, 9, 9, Entity::PassType::Ground);
    EXPECT_EQ(input->GetManualDribbleDirection(), Engine::Vector2(1, 0));
    EXPECT_EQ(attack->LastManualOperateType, ManualOperateType::Shoot);
    attack->AutoManualOperate();
    EXPECT_EQ(attack->LastManualOperateType, ManualOperateType::Shoot) << "a timeout is no choice of the user's";
    attack->CleanManualOperate();
    EXPECT_EQ(attack->ManualOperateAthleteId, -1);

    const Ref<ManualDefenseOperationProcessor> defence = ManualDefenseOperationProcessor::GetInstance();
    defence->ManualOperateAthleteOnfieldId = 14;
    defence->OnManualDefenseOperateEnd(ManualDefenseOperateType::Foul);
    EXPECT_EQ(input->GetManualDefenseOperateType(), ManualDefenseOperateType::Foul);
    defence->CleanManualOperate();
    EXPECT_EQ(defence->ManualOperateAthleteOnfieldId, -1);
    // The input outlives the test, so a type left in it could be read as a fresh choice by a later
    // one.
    input->ClearManualOperateType();
    input->ClearManualDefenseOperateType();
}

TEST(AthleteChoice, ASaveSetsItsLimbWindowAroundTheFirstTouch) {
    const Ref<TimeLine> clock = TimeLine::GetInstance();
    clock->TLStart();
    // Starting at 2 shows that the window is in clock time and not relative to the save. The first
    // touch is at 2 + 0.4 = 2.4, the window opens 0.1 s earlier at 2.3, and it closes at the last
    // touch, 2 + 0.45 = 2.45.
    clock->SetTimeByForce(2);
    const auto limbs = New<PlayerLimbIKHandler>(nullptr);
    limbs->OnNewSaveActionStart(MakeAction({.type = Entity::ActionType::Save,
                                            .withBall = true,
                                            .firstTouch = 0.4f,
                                            .lastTouch = 0.6f,
                                            .firstDelta = 0.4f,
                                            .lastDelta = 0.45f,
                                            .ikGoal = Entity::SaveIKGoal::BothHands}));
    EXPECT_TRUE(limbs->waitingTriggerIk);
    EXPECT_FLOAT_EQ(limbs->ikMidTime, 2.4f);
    EXPECT_FLOAT_EQ(limbs->ikStartTime, 2.3f);
    EXPECT_FLOAT_EQ(limbs->ikEndTime, 2.45f);
    // Both hands give one goal each.
    EXPECT_EQ(limbs->ikGoals.size(), 2u);
    limbs->OnAnimatorIK();
    EXPECT_FALSE(limbs->usingIK) << "nothing turns the limb targets on";
    // The clock is shared, so it is dropped here to keep the forced time from reaching other
    // tests.
    TimeLine::Destroy();
}

}
}
