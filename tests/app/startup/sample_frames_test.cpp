#include "match/animation/animator/action_hash_map.h"
#include "match/animation/animator/match_animator.h"
#include "match/animation/players/head_ik.h"
#include "match/animation/players/player_action_executor.h"
#include "match/animation/players/player_state_handler.h"
#include "match/animation/players/player_upper_body_executor.h"
#include "match/animation/players/upper_body_layer.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/cutscenes/director/dead_ball_time_manager.h"
#include "match/cutscenes/replay/playback_center.h"
#include "match/host/bridge/data_provider.h"
#include "match/host/clock/time_line.h"
#include "match/host/hub/game_hub.h"
#include "match/host/records/record_conversions.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/render/texture2d.h"
#include "platform/engine/scene/scene_object.h"
#include "support/frames.h"
#include "support/kept_screen.h"
#include "support/sample_match.h"
#include "support/startup_sample.h"

#include <cstdlib>
#include <filesystem>
#include <limits>
#include <map>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;
using Entity::MatchEventType;

/// One frame of the client at the match's time scale.
constexpr float oneFrame = 1.2f / 30;
/// How far from a key frame the athletes may still be placed, reset or held.
constexpr float keyFrameMargin = 0.3f;

/// A point of a path, at the clock's time; in play when no key frame lies near.
struct Sample {
    float time;
    Vector3 at;
    bool inPlay;
};

/// Where a path lies at `time`, by straight lines between its points; none outside them.
std::optional<Vector3> PathAt(const std::map<float, Vector3>& path, float time) {
    const auto after = path.lower_bound(time);
    if (after == path.end())
        return std::nullopt;
    if (after->first == time)
        return after->second;
    if (after == path.begin())
        return std::nullopt;
    const auto before = std::prev(after);
    const float share = (time - before->first) / (after->first - before->first);
    return before->second + (after->second - before->second) * share;
}

float Flat(const Vector3& a, const Vector3& b) {
    return Vector2::Distance({a.x, a.z}, {b.x, b.z});
}

bool InTheNet(const Vector3& ball) {
    return ball.z > 55.2f && std::abs(ball.x) < 3.6f && ball.y < 2.4f;
}

/// Everything the bridge's queues have held, gathered frame by frame before the presentation takes it.
struct Gathered {
    void Look() {
        for (int slot = 0; slot < slots; ++slot)
            for (const Entity::Frame& frame : DataProvider::playerMovementQueue[slot].Snapshot())
                athletes[slot][frame.Time()] = Entity::EntityExtensions::GetPosition(frame);
        for (const Entity::BallFrame& frame : DataProvider::ballFrameQueue.Snapshot()) {
            const Entity::Vector3 at = frame.Position().value_or(Entity::Vector3());
            ball[frame.Time()] = {frame.Type(), {at.X(), at.Y(), at.Z()}, frame.Owner(), frame.BallTrackType()};
        }
        for (const Entity::MatchKeyFrame& frame : DataProvider::matchKeyFrameQueue.Snapshot())
            keyFrames[frame.Time()] = frame.MatchEvent();
    }

    /// The last key frame up to `time` lets play run, and none lies within the margin.
    bool InPlay(float time) const {
        const auto next = keyFrames.lower_bound(time - keyFrameMargin);
        if (next != keyFrames.end() && next->first <= time + keyFrameMargin)
            return false;
        const auto after = keyFrames.upper_bound(time);
        return after != keyFrames.begin() && std::prev(after)->second == MatchEventType::NormalPlayOn;
    }

    std::vector<std::map<float, Vector3>> athletes = std::vector<std::map<float, Vector3>>(slots);
    struct Touch {
        Entity::BallFrameType kind;
        Vector3 at;
        int owner;
        Entity::BallTrackType track;
    };
    std::map<float, Touch> ball;
    std::map<float, MatchEventType> keyFrames;
};

TEST(SampleFrames, ThroughTheWholeMatchTheAthletesAndTheBallGoWhereTheirFramesPutThem) {
    Testing::InOwnProcess([&] {
        BootSample();
        ASSERT_TRUE(RunUntilShown("menu_kick_off"));
        SceneObject::Find("menu_kick_off")->GetComponent<UI::Button>()->onClick->Invoke();
        Gathered frames;
        std::vector<std::string> faults;
        std::vector<Sample> ballPath, replayedBall;
        int checked = 0, stateChecks = 0, replayFrames = 0, catchingUp = 0;
        float lastAhead = -10;
        std::vector<float> aheadTimes;
        // Frames the camera spent at each side spot, and a look at each a second in.
        std::map<BroadcastSpot, int> sideSpots;
        bool shownInTheNet = false;
        // Frames of each gesture seen on an athlete's upper-body layer, and frames of athletes turning their heads.
        std::map<std::string, int> gestureFrames;
        int lookingFrames = 0;
        const auto report = [&](std::string fault) {
            if (faults.size() < 40)
                faults.push_back(std::move(fault));
        };
        const bool over = RunUntil(
            [&] {
                frames.Look();
                const Ref<GameHub> hub = GameHub::GetInstance();
                const Ref<DeadBallTimeManager> director = DeadBallTimeManager::GetInstance();
                if (!hub || !TimeLine::Exists())
                    return false;
                if (director && director->currentMatchFrame.MatchEvent() == MatchEventType::GameOver &&
                    !director->isExecuting)
                    return true;
                const float now = TimeLine::GetInstance()->TLTime();
                const Ref<SceneObject> ball = SceneObject::Find("Ball");
                if (PlaybackCenter::GetInstance()->InPlaybackMode()) {
                    // A look at the replay, a second and two and a half into it.
                    ++replayFrames;
                    if (replayFrames == 30 || replayFrames == 75)
                        KeepScreen("replay_" + std::to_string(replayFrames) + ".png");
                    // The first pass runs at the match's own speed, on the clock's times of the play it repeats.
                    if (const Ref<SceneObject> ball = SceneObject::Find("Ball");
                        ball && PlaybackCenter::GetInstance()->playbackTimes == 1)
                        replayedBall.push_back({now, ball->transform()->position(), true});
                    return false;
                }
                if (director && director->isExecuting)
                    return false;
                if (const Ref<CameraCtrl> camera = CameraCtrl::GetInstance();
                    camera && (camera->broadcastSpot == BroadcastSpot::NearSideSpot ||
                               camera->broadcastSpot == BroadcastSpot::FarSideSpot))
                    if (++sideSpots[camera->broadcastSpot] == 30)
                        KeepScreen(camera->broadcastSpot == BroadcastSpot::NearSideSpot ? "near_side_spot.png"
                                                                                        : "far_side_spot.png");
                for (int slot = 0; slot < slots; ++slot) {
                    const Ref<PlayerUpperBodyExecutor> upper = hub->GetPlayerUpperBodyExecutor(slot);
                    if (!upper || !upper->anim)
                        continue;
                    if (const Ref<PlayerUpperBodyLayerExecutor> gesture = upper->upperBodyLayerExecutor;
                        gesture && gesture->workStatus == WorkStatus::OnGoing) {
                        const std::string& name = gesture->currentAction.actionName;
                        const AnimatorStateInfo layer = upper->anim->GetCurrentAnimatorStateInfo(1);
                        if ((layer.IsName(name) || layer.IsName(name + "_d")) && ++gestureFrames[name] == 15)
                            KeepScreen("gesture_" + name + ".png");
                    }
                    if (const Ref<PlayerHeadIKExecutor> head = upper->headIKExecutor;
                        head && head->workStatus == WorkStatus::OnGoing && head->ik.isRunning && head->ik.weight > 0.5f)
                        ++lookingFrames;
                }
                const bool inPlay = frames.InPlay(now);
                if (ball) {
                    ballPath.push_back({now, ball->transform()->position(), inPlay});
                    if (!shownInTheNet && InTheNet(ballPath.back().at)) {
                        shownInTheNet = true;
                        KeepScreen("goal_in_net.png");
                    }
                }
                if (!inPlay)
                    return false;
                const Ref<ActionHashMap> states = ActionHashMap::GetInstance();
                for (int slot = 0; slot < slots; ++slot) {
                    const Ref<PlayerActionExecutor> executor = hub->GetPlayerActionExecutor(slot);
                    if (!executor || !executor->stateHandler || executor->takeOverBy() != TakeOverBy::None)
                        continue;
                    const auto where = [&] { return "slot " + std::to_string(slot) + " at " + std::to_string(now); };
                    // In its record's state, or the state's duplicate, once the cross-fade is over.
                    const Entity::Action current = executor->stateHandler->CurrentAction();
                    const float start = current.ActionStartFrame() ? current.ActionStartFrame()->Time() : -1;
                    const Ref<Animator> animator =
                        executor->matchAnimator ? executor->matchAnimator->CurrAnimator() : nullptr;
                    if (animator && now - start >= settled) {
                        ++stateChecks;
                        const int hash = current.NameHash(), played = PlayedState(animator);
                        if (played != hash && !(states->IsKnownState(hash) &&
                                                played == states->GetDuplicateStateNameHashByOriginStateNameHash(hash)))
                            report(where() + ": plays " + std::to_string(played) + " for " + std::to_string(hash));
                    }
                    const Vector3 at = executor->transform()->position();
                    // On the path between the frames around the clock's time, and where on it the clock says.
                    const std::map<float, Vector3>& path = frames.athletes[slot];
                    if (path.empty() || path.begin()->first > now - oneFrame) {
                        report(where() + ": no frames yet");
                        continue;
                    }
                    // While the simulation waits for an answer the slowed clock may run past its last frame; a frame
                    // that then comes is due at once, and taken before a look can see it queued. Such instants, and
                    // the second in which the athletes catch up with the frames again, are counted, not checked.
                    if (path.rbegin()->first < now + oneFrame && lastAhead != now)
                        aheadTimes.push_back(lastAhead = now);
                    if (now - lastAhead < 1) {
                        ++catchingUp;
                        continue;
                    }
                    const Vector3 early = *PathAt(path, now - oneFrame), late = *PathAt(path, now + oneFrame);
                    const Vector3 due = *PathAt(path, now);
                    ++checked;
                    if (Flat(at, due) > 0.05f && Flat(at, due) > Flat(early, late))
                        report(where() + ": " + std::to_string(Flat(at, due)) + " m from its frames' path");
                }
                return false;
            },
            wholeMatchLimit);
        ASSERT_TRUE(over) << "the match reaches its end";
        EXPECT_THAT(faults, testing::IsEmpty());
        EXPECT_GT(checked, 22 * 1500) << "athletes checked in play";
        EXPECT_GT(stateChecks, 22 * 1000);
        std::printf("Athlete checks %d, and %d while the clock ran past the frames or caught up\n", checked,
                    catchingUp);
        // The presentation's own touches: gestures on the upper-body layer, and heads turned by the look-at.
        for (const auto& [name, count] : gestureFrames)
            std::printf("Gesture %s for %d frames\n", name.c_str(), count);
        std::printf("Athlete frames with the head turned %d\n", lookingFrames);
        EXPECT_FALSE(gestureFrames.empty()) << "athletes gesture";
        EXPECT_GT(lookingFrames, 22 * 30) << "athletes look at the ball, team-mates and the goal";

        // The ball at an athlete's feet is where its frames say, once he has carried it for a frame; where a
        // flight ends, the presentation's own track brings it, which is measured.
        int ballChecks = 0;
        std::vector<std::string> ballFaults;
        std::optional<std::pair<float, int>> carried;
        const auto lastAheadOf = [&](float time) {
            const auto next = std::ranges::upper_bound(aheadTimes, time);
            return next == aheadTimes.begin() ? -10.0f : *std::prev(next);
        };
        // Where a pass or a shot ends its frame says where the ball is: the frame that carries the flight's track.
        int flightEnds = 0;
        std::vector<std::string> flightFaults;
        std::optional<Entity::BallFrameType> previousKind;
        float previousTime = -10;
        for (const auto& [time, frame] : frames.ball) {
            const std::optional<Entity::BallFrameType> startKind = std::exchange(previousKind, frame.kind);
            const float startTime = std::exchange(previousTime, time);
            const bool flies =
                startKind == Entity::BallFrameType::PassGround || startKind == Entity::BallFrameType::PassHigh ||
                startKind == Entity::BallFrameType::PassBounceOnce || startKind == Entity::BallFrameType::Shoot;
            // A flight whose first frame came after the clock had run past it starts late, wherever it was; such a
            // flight is left out as a whole, as are the athletes' catching up.
            if (!flies || frame.track == Entity::BallTrackType::None || lastAheadOf(time) > startTime - 1)
                continue;
            // The presentation starts a flight at its own touch, which may lie a frame off the simulation's.
            float nearest = std::numeric_limits<float>::infinity();
            bool seen = true;
            for (const Sample& sample : ballPath)
                if (std::abs(sample.time - time) <= oneFrame * 1.5f) {
                    seen &= sample.inPlay;
                    nearest = std::min(nearest, Vector3::Distance(sample.at, frame.at));
                }
            if (!seen || !std::isfinite(nearest))
                continue;
            ++flightEnds;
            if (nearest > 0.3f && flightFaults.size() < 40)
                flightFaults.push_back(std::to_string(time) + ": " + std::to_string(nearest) +
                                       " m from the end of its flight, kind " +
                                       std::to_string(static_cast<int>(*startKind)));
        }
        EXPECT_GT(flightEnds, 20) << "passes and shots checked at their ends";
        std::printf("Flights checked at their ends %d\n", flightEnds);
        EXPECT_THAT(flightFaults, testing::IsEmpty());

        for (const auto& [time, frame] : frames.ball) {
            const auto& [kind, there, owner, track] = frame;
            const bool steady = kind == Entity::BallFrameType::Dribble && carried && carried->second == owner &&
                                time - carried->first < 0.15f;
            carried = kind == Entity::BallFrameType::Dribble ? std::optional(std::pair(time, owner)) : std::nullopt;
            const auto after = std::ranges::lower_bound(ballPath, time, {}, &Sample::time);
            if (after == ballPath.begin() || after == ballPath.end() || !after->inPlay || !std::prev(after)->inPlay ||
                after->time - std::prev(after)->time > oneFrame * 1.5f || after->time - lastAheadOf(after->time) < 1)
                continue;
            const Sample& before = *std::prev(after);
            const Vector3 at =
                before.at + (after->at - before.at) * ((time - before.time) / (after->time - before.time));
            const float gap = Vector3::Distance(at, there);
            if (!steady) {
                if ((kind == Entity::BallFrameType::Shoot || kind == Entity::BallFrameType::Out) && gap > 0.3f)
                    std::printf("Ball %.2f m from the frame of kind %d at %.1f\n", gap, static_cast<int>(kind), time);
                continue;
            }
            ++ballChecks;
            if (gap > 0.6f && ballFaults.size() < 40)
                ballFaults.push_back(std::to_string(time) + ": " + std::to_string(gap) + " m from the carrier's frame");
        }
        EXPECT_GT(ballChecks, 300);
        EXPECT_THAT(ballFaults, testing::IsEmpty());

        // The goal: the user's shot ends on the line, and the ball goes on into the net, under the bar and between
        // the posts, before the kick-off that follows it.
        const auto goal = std::ranges::find_if(
            frames.keyFrames, [](const auto& key) { return key.second == MatchEventType::TimedKickOff; });
        ASSERT_NE(goal, frames.keyFrames.end());
        bool inTheNet = false;
        for (const Sample& sample : ballPath)
            if (sample.time < goal->first && sample.time > goal->first - 5)
                inTheNet |= InTheNet(sample.at);
        EXPECT_TRUE(inTheNet);
        EXPECT_GE(replayFrames, 75) << "the user's goal is replayed";
        // The replayed ball takes the way the ball took in play, up to the shot's end, wherever the play was seen.
        int replayChecks = 0;
        std::vector<std::string> replayFaults;
        for (const Sample& replayed : replayedBall) {
            const auto after = std::ranges::lower_bound(ballPath, replayed.time, {}, &Sample::time);
            if (after == ballPath.begin() || after == ballPath.end() || replayed.time > goal->first - 3 ||
                after->time - std::prev(after)->time > oneFrame * 1.5f)
                continue;
            const Sample& before = *std::prev(after);
            const Vector3 live =
                before.at + (after->at - before.at) * ((replayed.time - before.time) / (after->time - before.time));
            ++replayChecks;
            if (Vector3::Distance(live, replayed.at) > 0.3f && replayFaults.size() < 40)
                replayFaults.push_back(std::to_string(replayed.time) + ": " +
                                       std::to_string(Vector3::Distance(live, replayed.at)) +
                                       " m from the ball in play");
        }
        EXPECT_GT(replayChecks, 50);
        EXPECT_THAT(replayFaults, testing::IsEmpty());
        std::printf("Replayed ball checked %d times\n", replayChecks);
        // The runs down each touchline are filmed from that side.
        EXPECT_GE(sideSpots[BroadcastSpot::NearSideSpot], 30);
        EXPECT_GE(sideSpots[BroadcastSpot::FarSideSpot], 30);
    });
}

}
}
