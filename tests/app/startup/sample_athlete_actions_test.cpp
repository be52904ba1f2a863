/*
 * Plays the sample match and checks what the athletes and the interface do with the simulation's
 * records. Both tests boot the sample in a process of their own and press the kick-off button. The
 * first waits until the athletes are released, then on each frame compares every slot's current
 * record with the clock and with the state its animator plays, until an athlete is taken over
 * again. The second reads the simulation's request through CurrentWait and checks that the
 * matching choice opens for the same slot, near the time asked for.
 */
#include "match/animation/animator/action_hash_map.h"
#include "match/animation/animator/match_animator.h"
#include "match/animation/players/player_action_executor.h"
#include "match/animation/players/player_state_handler.h"
#include "match/host/bridge/data_provider.h"
#include "match/host/clock/time_line.h"
#include "match/host/hub/game_hub.h"
#include "match/host/records/record_conversions.h"
#include "match/manual/choice/manual_operation_processor.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/runtime/json.h"
#include "support/frames.h"
#include "support/sample_match.h"
#include "support/startup_sample.h"

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;

/// Two frames at the match's time scale.
constexpr float twoFrames = 2 * 1.2f / 30;

// Returns void because ASSERT_TRUE can be used only in a function without a result.
void KickOff() {
    BootSample();
    ASSERT_TRUE(RunUntilShown("menu_kick_off"));
    SceneObject::Find("menu_kick_off")->GetComponent<UI::Button>()->onClick->Invoke();
}

// A record without a start frame counts as -1. The first test then reports it as taken late, once
// the clock is past -1 + 0.08.
float StartOf(const Entity::Action& action) {
    const std::optional<Entity::Frame> start = action.ActionStartFrame();
    return start ? start->Time() : -1;
}

// A slot whose executor or state handler is still missing counts as held. The per-frame check
// relies on this: it runs only after a true answer and uses both without testing them again.
bool AllReleased(const Ref<GameHub>& hub) {
    for (int slot = 0; slot < slots; ++slot) {
        const Ref<PlayerActionExecutor> executor = hub->GetPlayerActionExecutor(slot);
        if (!executor || !executor->stateHandler || executor->takeOverBy() != TakeOverBy::None)
            return false;
    }
    return true;
}

TEST(SampleAthleteActions, EveryAthletePlaysItsRecordsOneAfterAnotherThroughTheFirstSpellOfPlay) {
    // The sample boots once in a process.
    Testing::InOwnProcess([&] {
        KickOff();
        // The opening's cut-scenes hold the athletes; the kick-off's normal play on gives them back.
        ASSERT_TRUE(RunUntil([] {
            const Ref<GameHub> hub = GameHub::GetInstance();
            return hub && TimeLine::Exists() && TimeLine::GetInstance()->TLMatchTime() > 1 && AllReleased(hub);
        }));
        const Ref<GameHub> hub = GameHub::GetInstance();
        const Ref<ActionHashMap> states = ActionHashMap::GetInstance();
        // One list for each slot, with the start times of its records in the order they were
        // taken. Its last entry is the record now playing.
        std::vector<std::vector<float>> starts(slots);
        std::vector<std::string> faults;
        // Until the next dead ball takes the athletes over.
        const bool spellEnded = RunUntil([&] {
            if (!AllReleased(hub))
                return true;
            const float now = TimeLine::GetInstance()->TLTime();
            for (int slot = 0; slot < slots; ++slot) {
                const Ref<PlayerActionExecutor> executor = hub->GetPlayerActionExecutor(slot);
                const Entity::Action current = executor->stateHandler->CurrentAction();
                const float start = StartOf(current);
                const auto where = [&] { return "slot " + std::to_string(slot) + " at " + std::to_string(now); };
                // Records are told apart by start time alone, so a new one is noticed when the
                // time differs from the last in the list. One that starts at 5 s must be taken
                // between 4.999 s and 5.08 s.
                if (starts[slot].empty() || starts[slot].back() != start) {
                    // A record starts when the clock reaches its time, not later.
                    if (now < start - 1e-3f || now > start + twoFrames)
                        faults.push_back(where() + ": took the record of " + std::to_string(start));
                    starts[slot].push_back(start);
                }
                const int hash = current.NameHash();
                const Ref<Animator> animator =
                    executor->matchAnimator ? executor->matchAnimator->CurrAnimator() : nullptr;
                if (!animator) {
                    faults.push_back(where() + ": no animator to play on");
                    continue;
                }
                const int played = PlayedState(animator);
                // The animator is judged only once the record has run for the settling time. The
                // state table may give a state a duplicate under another hash, and playing that
                // copy is as good as playing the state itself.
                if (now - start >= settled && played != hash &&
                    !(states->IsKnownState(hash) &&
                      played == states->GetDuplicateStateNameHashByOriginStateNameHash(hash)))
                    faults.push_back(where() + ": plays " + std::to_string(played) + " for " + std::to_string(hash));
            }
            return false;
        });
        ASSERT_TRUE(spellEnded);
        EXPECT_THAT(faults, testing::IsEmpty());
        for (int slot = 0; slot < slots; ++slot) {
            ASSERT_FALSE(starts[slot].empty()) << slot;
            EXPECT_GE(starts[slot].size(), 2u) << "slot " << slot << " plays on after the kick-off's record";
            // Neighbours in the list differ, as a repeated start is not added, so a sorted list
            // here means that each record starts later than the one before.
            EXPECT_TRUE(std::ranges::is_sorted(starts[slot])) << slot;
        }
    });
}

/// The simulation's current wait, as its kind, slot and time; kind empty when it runs.
struct Wait {
    std::string kind;
    int slot = -1;
    float time = 0;
};

// A request's text alone does not make a wait: while the simulation is marked as running, the text
// is ignored and the result has an empty kind and slot -1.
Wait CurrentWait() {
    const std::string operation = DataProvider::operationJson;
    if (DataProvider::isRunning || operation.empty())
        return {};
    Json::Map details = Json::Parse(operation).As<Json::Map>();
    // A dead-ball frame's wait names no athlete.
    const int slot = details.ContainsKey("slot") ? static_cast<int>(details["slot"].As<double>()) : -1;
    return {details["kind"].As<std::string>(), slot, static_cast<float>(details["time"].As<double>())};
}

TEST(SampleAthleteActions, TheKeyMomentsOpenTheirChoicesWhileTheSimulationWaits) {
    Testing::InOwnProcess([&] {
        // Made before the kick-off, so that the count at the end covers the whole match up to the
        // second choice.
        const ConsoleCapture console;
        KickOff();
        const auto opens = [](const char* kind, const std::function<int()>& opened) {
            Wait asked;
            int slot = -1;
            float openedAt = -1;
            const bool found = RunUntil([&] {
                // Keeps the latest wait of this kind. If none is ever seen, the kind stays empty
                // and the check below fails instead of comparing with a stale request.
                if (const Wait wait = CurrentWait(); wait.kind == kind)
                    asked = wait;
                // The processors give -1 while no choice is open, so any other value is the slot
                // that the choice opened for.
                slot = opened();
                if (slot == -1)
                    return false;
                openedAt = TimeLine::GetInstance()->TLMatchTime();
                return true;
            });
            EXPECT_TRUE(found) << kind;
            EXPECT_EQ(asked.kind, kind);
            EXPECT_EQ(slot, asked.slot) << kind << " for the athlete whose stream holds it";
            // It opens at the carrier's touch before it, and before the clock passes the time it was asked for.
            EXPECT_GT(openedAt, asked.time - 1) << kind;
            EXPECT_LT(openedAt, asked.time + 0.1f) << kind;
            EXPECT_EQ(CurrentWait().kind, kind) << "the simulation still waits for the answer";
        };
        // Both calls run the same match onward, and a moment that one of them passes is gone for
        // the next, so they must stand in the order in which the sample reaches them.
        opens("ManualDefenseOperate",
              [] { return ManualDefenseOperationProcessor::GetInstance()->ManualOperateAthleteOnfieldId; });
        opens("ManualOperate", [] { return ManualOperationProcessor::GetInstance()->ManualOperateAthleteId; });
        EXPECT_EQ(console.Count("No choice was opened"), 0) << "the screen answered both choices";
    });
}

}
}
