/*
 * Checks how queued action records are held back, searched and taken, and how the team-wide state
 * follows the records and match events it is told of. Records from MakeAction either go through
 * DataProvider's queue for one slot and come back through an ActionBuffer on that queue, or are
 * handed straight to TeamStateManager. The queues, the clock and the manager outlive a single
 * test, so the fixture empties the slot before and after each one and destroys the two singletons
 * at the end.
 */
#include "athlete_records.h"
#include "match/animation/players/action_buffer.h"
#include "match/animation/players/player_transform_handler.h"
#include "match/animation/team/team_state_manager.h"
#include "match/host/bridge/data_provider.h"
#include "match/host/clock/time_line.h"
#include "match/host/hub/game_hub.h"
#include "match/host/records/record_conversions.h"
#include "platform/engine/scene/scene_object.h"
#include "support/frames.h"

namespace qx {
namespace {

using namespace Testing;
using Entity::ActionType;

constexpr int slot = 5;

class AthleteState : public testing::Test {
protected:
    AthleteState() { Clear(); }

public:
    ~AthleteState() override {
        Clear();
        TimeLine::Destroy();
        TeamStateManager::Destroy();
    }

protected:
    // Both queues of the slot are static, so a record left in either would turn up in the next
    // test that uses this slot.
    static void Clear() {
        DataProvider::ClearActionQueue(slot);
        while (DataProvider::playerMovementQueue[slot].TryDequeue()) {
        }
    }
    static void Queue(const ActionRecipe& recipe) { DataProvider::PlayerEnqueue(slot, MakeAction(recipe)); }
    static float Start(const Entity::Action& a) { return a.ActionStartFrame().value_or(Entity::Frame()).Time(); }

    // Built on the same queue that Queue() fills, so records queued after the buffer was made
    // still reach it.
    const Ref<ActionBuffer> buffer = New<ActionBuffer>(DataProvider::playerActionQueue[slot]);
};

TEST_F(AthleteState, TheBufferHoldsNormalPlayOnAndPostShotRecordsUnlessForced) {
    Queue({.start = 1, .onNormalPlayOn = true});
    Entity::Action a;
    EXPECT_FALSE(buffer->TryPeekNextAction(a));
    EXPECT_EQ(Start(a), 1) << "a refused peek still shows the head";
    EXPECT_FALSE(buffer->TryGetNextAction(a, false));
    EXPECT_FALSE(a.ActionStartFrame()) << "a refused take leaves an empty record";
    EXPECT_TRUE(buffer->TryGetNextAction(a, true));
    // A PostShoot record is refused by the ordinary take but has a forced take of its own. That
    // one accepts no other type: with the plain Move of time 3 at the head it fails and leaves the
    // Move in place for the ordinary take. After that the buffer is empty, and even ForcePeek
    // fails.
    Queue({.start = 2, .type = ActionType::PostShoot});
    EXPECT_FALSE(buffer->TryGetNextAction(a, false));
    EXPECT_TRUE(buffer->TryGetPostShootFromQueueByForce(a));
    Queue({.start = 3});
    EXPECT_FALSE(buffer->TryGetPostShootFromQueueByForce(a));
    EXPECT_TRUE(buffer->TryGetNextAction(a, false));
    EXPECT_FALSE(buffer->ForcePeek(a));
}

TEST_F(AthleteState, NormalPlayOnFindsTheRecordWithinOneHundredthAndDropsEarlierOnes) {
    struct Case {
        float eventTime;
        bool found;
        float head;
    };
    // A record matches when its start lies less than 0.01 from the event. For 5.0 the record of
    // 4.9 is dropped and 5.005 matches, staying at the head because it is only peeked. For 5.02
    // both 4.9 and 5.005 are too early and are dropped, which leaves 6. For 4.0 every record is
    // still to come, so none is dropped.
    for (const Case c : {Case{5.0f, true, 5.005f}, Case{5.02f, false, 6}, Case{4.0f, false, 4.9f}}) {
        Clear();
        buffer->StopPlayback();
        for (const float t : {4.9f, 5.005f, 6.0f})
            Queue({.start = t});
        Entity::Action a;
        EXPECT_EQ(buffer->TryPeekActionByStartTime(c.eventTime, a), c.found) << c.eventTime;
        EXPECT_TRUE(buffer->ForcePeek(a));
        EXPECT_FLOAT_EQ(Start(a), c.head) << c.eventTime;
    }
    // The edge of the tolerance: 0.0099 still counts as equal, while -0.01 already counts as less.
    EXPECT_EQ(ActionBuffer::CompareFloat(0.0099f), 0);
    EXPECT_EQ(ActionBuffer::CompareFloat(-0.01f), -1);
}

TEST_F(AthleteState, TheCatchLookAheadMovesRecordsWithoutTheBallToTheLocalBuffer) {
    Queue({.start = 1});
    Queue({.start = 2});
    Queue({.start = 3, .withBall = true});
    Entity::Action a;
    // The search has to pass records 1 and 2 to find the one with the ball, and it may lose
    // neither. It only peeks at 3, so all three can still be taken afterwards in the order they
    // were queued.
    EXPECT_TRUE(buffer->TryPeekNextCatchBallAction(a));
    EXPECT_EQ(Start(a), 3);
    for (const float t : {1.0f, 2.0f, 3.0f}) {
        EXPECT_TRUE(buffer->TryGetNextAction(a, false));
        EXPECT_EQ(Start(a), t) << "the local buffer goes first";
    }
}

TEST_F(AthleteState, TheTeamStateFollowsOwnersShotsAndFouls) {
    const Ref<TeamStateManager> team = TeamStateManager::GetInstance();
    EXPECT_EQ(team->BallOwner(), 0) << "zero before the first reset";
    team->Reset();
    // MakeAction gives every pass the target (10, 20), which is where the direction (10, 0, 20)
    // below comes from.
    team->OnWithBallActionStart(
        3, MakeAction({.type = ActionType::Pass, .withBall = true, .lastTouch = 0.5f, .passTarget = 7}));
    EXPECT_EQ(team->CurrentCatcher(), 7);
    EXPECT_EQ(team->PassDirection(), Engine::Vector3(10, 0, 20));
    EXPECT_EQ(team->OffenseTeam(), OffenseTeam::Player);
    team->OnWithBallActionStart(3, MakeAction({.type = ActionType::Dribble, .withBall = true, .fouled = true}));
    EXPECT_EQ(team->LastBallOwner(), -1) << "the same owner again keeps the previous one";
    EXPECT_EQ(team->Foulee(), 3);
    // With slot 14 on the ball the sides change over: slot 20 now attacks, slot 2 defends, and the
    // saver is slot 0, the keeper of the side being shot at.
    team->OnWithBallActionStart(14, MakeAction({.type = ActionType::Shoot, .withBall = true, .lastTouch = 0.5f}));
    EXPECT_EQ(team->LastBallOwner(), 3);
    EXPECT_TRUE(team->InShooting());
    EXPECT_EQ(team->Saver(), 0);
    EXPECT_TRUE(team->IsOfOffenseTeam(20));
    EXPECT_TRUE(team->IsOfDefenseTeam(2));
    // The kick event raises the count to 1. Play on then clears the owner to -1 and the attacking
    // side, but leaves the shoot-out flag and its count alone.
    team->OnMatchEvent(Entity::MatchEventType::PenaltyShootOutKick);
    team->OnMatchEvent(Entity::MatchEventType::NormalPlayOn);
    EXPECT_EQ(team->BallOwner(), -1);
    EXPECT_FALSE(team->IsOfOffenseTeam(20));
    EXPECT_TRUE(team->InPenaltyShootOut()) << "the shoot-out outlives every reset";
    EXPECT_EQ(team->PenaltyShootOutKickTimes(), 1);
}

TEST_F(AthleteState, AKeeperOnThePitchDecidesWhichGoalIsWhose) {
    struct Case {
        int keeper;
        Engine::Vector3 at;
        bool withBall;
        PlayerOffenseDirection direction;
    };
    // Without goals in the scene the keeper's z decides. Slot 0 at z 50 means that his team
    // attacks South, and at z 0 North; slot 11 plays for the other side, so z 50 gives the
    // opposite answer. A keeper who has the ball, or who stands 40 to the side, decides nothing.
    const Case cases[] = {
        {0, {0, 0, 50}, false, PlayerOffenseDirection::South},
        {0, {0, 0, 0}, false, PlayerOffenseDirection::North},
        {11, {0, 0, 50}, false, PlayerOffenseDirection::North},
        {0, {0, 0, 50}, true, PlayerOffenseDirection::Unknown},
        {0, {40, 0, 50}, false, PlayerOffenseDirection::Unknown},
    };
    for (const Case& c : cases) {
        // The manager keeps its first decision, so each case needs a new one.
        TeamStateManager::Destroy();
        const Ref<TeamStateManager> team = TeamStateManager::GetInstance();
        team->GoalkeeperOnKickOff(c.keeper, MakeAction({.withBall = c.withBall, .at = c.at}));
        EXPECT_EQ(team->PlayerOffenseDirection(), c.direction) << c.keeper << " at " << c.at.z;
        EXPECT_FALSE(team->GetOppositeGoalGateTransform(1)) << "no goals in this scene";
    }
    TeamStateManager::Destroy();
    const Ref<TeamStateManager> team = TeamStateManager::GetInstance();
    team->GoalkeeperOnKickOff(0, MakeAction({.at = {0, 0, 50}}));
    // On its own this call would give North, as the third case above shows; here it comes too late
    // to count.
    team->GoalkeeperOnKickOff(11, MakeAction({.at = {0, 0, 50}}));
    EXPECT_EQ(team->PlayerOffenseDirection(), PlayerOffenseDirection::South) << "the first decision stands";
}

TEST_F(AthleteState, AKeeperTakesTheNearerOfTheScenesGoalsForHisOwn) {
    // A scene whose first goal stands at the south end: the keeper goes by where the goals are.
    const Ref<GameHub> hub = New<Engine::SceneObject>("GameHub")->AddComponent<GameHub>();
    const Ref<Engine::Transform> first = New<Engine::SceneObject>("Goal1")->transform();
    const Ref<Engine::Transform> second = New<Engine::SceneObject>("Goal2")->transform();
    first->position({0, 0, -55});
    second->position({0, 0, 55});
    hub->goal1 = first;
    hub->goal2 = second;
    TeamStateManager::Destroy();
    const Ref<TeamStateManager> team = TeamStateManager::GetInstance();
    // At z 50 the keeper is 5 from the second goal and 105 from the first, so the second is his
    // own and his team attacks the first. The same spot gives South when the scene has no goals.
    team->GoalkeeperOnKickOff(0, MakeAction({.at = {0, 0, 50}}));
    EXPECT_EQ(team->PlayerOffenseDirection(), PlayerOffenseDirection::North);
    EXPECT_EQ(team->GetOppositeGoalGate(1), first->position());
    EXPECT_EQ(team->GetOppositeGoalGate(12), second->position());
    TeamStateManager::Destroy();
    // The fixture does not remove scene objects, and goals left standing would change the result
    // of tests that expect none.
    for (const Ref<Engine::Transform>& t : {first, second, hub->transform()})
        Engine::EngineObject::Destroy(t->sceneObject());
    RunFrames();
}

TEST_F(AthleteState, FormationZonesFollowTheTeamsAttack) {
    const Ref<TeamStateManager> team = TeamStateManager::GetInstance();
    // No zone can be told until the direction of attack is known.
    EXPECT_EQ(team->CheckFormationZone(1, {}), FormationZone::Unknown);
    team->PlayerOffenseDirection(PlayerOffenseDirection::South);
    struct Case {
        int id;
        Engine::Vector3 at;
        FormationZone zone;
    };
    // Depth is measured along each team's own attack: slot 1 attacks towards -z and slot 12
    // towards +z, so z 15 is Back for the one and Middle for the other. The cases sit on the
    // edges: 24 forward is still Middle and 25 is Forward; 14 to the side is still Center and 15
    // is not.
    for (const Case& c :
         {Case{1, {-15, 0, 15}, FormationZone::Back_Left}, Case{1, {15, 0, -25}, FormationZone::Forward_Right},
          Case{1, {0, 0, -24}, FormationZone::Middle_Center}, Case{12, {0, 0, 15}, FormationZone::Middle_Center},
          Case{12, {-14, 0, 25}, FormationZone::Forward_Center}, Case{12, {20, 0, -15}, FormationZone::Back_Right}})
        EXPECT_EQ(team->CheckFormationZone(c.id, c.at), c.zone) << c.id << " " << c.at.x << " " << c.at.z;
}

}
}
