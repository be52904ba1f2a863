#include "match/host/bridge/data_provider.h"
#include "match/host/emulator_input.h"
#include "match/host/hub/game_hub.h"
#include "match/host/records/wire.h"
#include "match/hud/fight_menu_manager.h"
#include "match/manual/choice/dribble_joystick.h"
#include "match/manual/choice/manual_operate_dribble_view.h"
#include "match/manual/choice/manual_operate_panel.h"
#include "match/manual/choice/manual_operate_pass_view.h"
#include "match/manual/choice/manual_operate_selector.h"
#include "match/manual/choice/manual_operation_processor.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/frame/application.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/input/input.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/render/texture2d.h"
#include "queued_choice.h"
#include "support/frames.h"
#include "support/kept_screen.h"
#include "support/sample_match.h"
#include "support/screen_pixels.h"
#include "support/startup_sample.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;
using CoreGame::UI::Views::FightMenuManager;
namespace Wire = ::CoreGame::Entity;

Array<Color32> Screen() {
    const auto picture = New<Texture2D>(1280, 720);
    picture->ReadPixels(Rect(0, 0, 1280, 720), 0, 0);
    return picture->GetPixels32();
}

/// Under a dragged pass the pitch shows its trail and the flying ball: drawn parts that change the picture, which
/// goes back to what it was without them.
void ExpectTheDragsMarksDrawn(const Ref<ManualOperatePanel>& panel) {
    const Ref<DribbleTargetSelector> selector =
        panel->dribbleView ? panel->dribbleView->DribbleSelectorScript() : nullptr;
    ASSERT_TRUE(selector);
    std::vector<Ref<Renderer>> marks;
    for (const Ref<SceneObject>& part :
         {selector->groundPassTrailObj, selector->highPassTrailObj, selector->flyBallObj})
        if (part && part->activeInHierarchy()) {
            ASSERT_TRUE(part->GetComponent<Renderer>()) << part->name();
            marks.push_back(part->GetComponent<Renderer>());
        }
    ASSERT_EQ(marks.size(), 2u) << "one trail and the flying ball";
    const auto differing = [](const Array<Color32>& a, const Array<Color32>& b) {
        int count = 0;
        for (int i = 0; i < a.Count(); ++i)
            count += std::abs(a[i].r - b[i].r) + std::abs(a[i].g - b[i].g) + std::abs(a[i].b - b[i].b) > 30;
        return count;
    };
    RunFrames();
    const Array<Color32> shown = Screen();
    for (const Ref<Renderer>& mark : marks)
        mark->enabled(false);
    RunFrames();
    const Array<Color32> hidden = Screen();
    for (const Ref<Renderer>& mark : marks)
        mark->enabled(true);
    RunFrames();
    const Array<Color32> again = Screen();
    EXPECT_GT(differing(shown, hidden), 400) << "the trail and the ball cover part of the pitch";
    EXPECT_LT(differing(shown, again), differing(shown, hidden) / 4) << "and nothing else moved meanwhile";
}

/// The key moment that the tests put in the simulation's place: athlete 1's three team-mates nearest the goal he
/// attacks when the choice comes, where the records put them then; with an area, the first scripted pass is a skill
/// pass to the second of them into the area round him.
struct PassMoment {
    std::array<int, 3> mates{};
    std::array<Vector2, 3> at{};
    bool skill = false;

    int Chosen() const { return mates[1]; }
    Vector2 ChosenAt() const { return at[1]; }
};

/// Where the slot's queued movement frames put the athlete at `time`, on the pitch plane; the last queued one when
/// none is as late.
Vector2 QueuedPositionAt(int slot, float time) {
    Vector2 found;
    for (const Entity::Frame& frame : DataProvider::playerMovementQueue[slot].Snapshot())
        if (const std::optional<Entity::Vector2> position = frame.Position(); position && frame.Time() <= time + 0.05f)
            found = Vector2(position->X(), position->Y());
    return found;
}

PassMoment MomentAt(float time, bool skill) {
    std::vector<std::pair<float, int>> ahead;
    for (int slot = 2; slot <= 10; ++slot)
        ahead.emplace_back(-QueuedPositionAt(slot, time).y, slot);
    std::ranges::sort(ahead);
    PassMoment moment;
    moment.skill = skill;
    for (size_t n = 0; n < moment.mates.size(); ++n) {
        moment.mates[n] = ahead[n].second;
        moment.at[n] = QueuedPositionAt(ahead[n].second, time);
    }
    return moment;
}

// The pass moment in place of the simulation's choice record `asked`, from the same start.
Entity::Action PassRecord(const Entity::Action& asked, const PassMoment& moment) {
    flatbuffers::FlatBufferBuilder builder;
    const Vector2 chosen = moment.ChosenAt();
    const Wire::Vector2 target = moment.skill ? Wire::Vector2(chosen.x, chosen.y) : Wire::Vector2(0, 10);
    const Wire::Vector2 size(8, 8);
    const std::vector<flatbuffers::Offset<Wire::ManualPass>> passes{Wire::CreateManualPassDirect(
        builder, moment.Chosen(), &target, moment.skill ? &target : nullptr, moment.skill ? &size : nullptr, "Ground",
        moment.skill ? 1 : 0, moment.skill ? "C01" : "", 1)};
    const std::vector<int> receivers(moment.mates.begin(), moment.mates.end());
    const Wire::Vector2 automatic(0, 3);
    const auto choice = Wire::CreateManualOperateActionDirect(builder, false, false, 2, 1, 3, 0, nullptr, 1, &passes, 3,
                                                              &receivers, nullptr, -1, nullptr, &automatic);
    Wire::AthleteActionBuilder athlete(builder);
    athlete.add_AthleteActionType(Wire::ActionType::ManualOperate);
    athlete.add_ManualOperateAction(choice);
    const auto athleteOffset = athlete.Finish();
    const Entity::Frame from = asked.ActionStartFrame().value_or(Entity::Frame());
    const auto flat = [](std::optional<Entity::Vector2> v) {
        return v ? Wire::Vector2(v->X(), v->Y()) : Wire::Vector2();
    };
    const Wire::Vector2 position = flat(from.Position()), rotation = flat(from.Rotation());
    const auto start = Wire::CreateFrame(builder, from.Time(), &position, &rotation);
    Wire::ActionBuilder outer(builder);
    outer.add_NameHash(asked.NameHash());
    outer.add_ActionStartFrame(start);
    outer.add_AthleteAction(athleteOffset);
    return Entity::FinishRecord<Entity::Action>(builder, outer.Finish());
}

/// Boots the sample and kicks off; once the simulation waits for the first attacking choice, puts the pass moment in
/// its place in athlete 1's stream, and runs until the athlete's own trigger has opened it. The moment, or none.
std::optional<PassMoment> KickOffUntilTheFirstChoice(bool skill = false) {
    WriteFile(Application::persistentDataPath() + "/GlogCtrl.txt", "IsLogStackTraceEnabled|0");
    BootSample();
    if (!RunUntilShown("menu_kick_off"))
        return std::nullopt;
    SceneObject::Find("menu_kick_off")->GetComponent<UI::Button>()->onClick->Invoke();
    if (!RunUntil([] { return WaitingFor("ManualOperate"); }))
        return std::nullopt;
    std::optional<PassMoment> moment;
    const int slot = ReplaceQueuedChoice(Entity::ActionType::ManualOperate, [&](const Entity::Action& asked) {
        moment = MomentAt(asked.ActionStartFrame() ? asked.ActionStartFrame()->Time() : 0, skill);
        return PassRecord(asked, *moment);
    });
    EXPECT_EQ(slot, 1) << "the sample's attacking choice is athlete 1's";
    if (slot != 1 || !RunUntilShown("ManualOperatePanel"))
        return std::nullopt;
    return moment;
}

Vector2 CentreOf(const Ref<SceneObject>& object) {
    const Ref<RectTransform> rect = Cast<RectTransform>(object->transform());
    const Array<Vector3> corners(4);
    rect->GetWorldCorners(corners);
    return {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
}

// The user drags from the handle under the athlete on the ball towards a team-mate, the target showing 100 units
// above the finger, first back onto the cancel ring, which leaves the choice open, then out to the team-mate, whom
// the simulation is then told to pass to.
TEST(SamplePass, ADraggedPassGoesToTheChosenTeamMate) {
    Testing::InOwnProcess([&] {
        const ConsoleCapture console;
        const std::optional<PassMoment> moment = KickOffUntilTheFirstChoice();
        ASSERT_TRUE(moment);
        // The defence choice before it was released too.
        const int released = console.Count("DataProvider continue on ClearTouchManual");
        const Ref<EmulatorInput> input = EmulatorInput::GetInstance();
        const Ref<GameHub> hub = GameHub::GetInstance();
        const Ref<ManualOperatePanel> panel = FightMenuManager::GetInstance()->manualOperateView;
        ASSERT_TRUE(RunUntil([&] { return panel->isStartCountdown; }));
        RunFrames(2);
        const Ref<ManualOperatePassView> view = panel->passView;
        ASSERT_TRUE(view && view->passSelector2DObj && view->passSelector2DObj->activeInHierarchy());
        ASSERT_EQ(view->passTargetSelector2DList.Count(), 3) << "a marker over each team-mate";
        for (const Ref<PassTargetSelector2D>& marker : view->passTargetSelector2DList)
            EXPECT_TRUE(marker->sceneObject()->activeInHierarchy());
        KeepScreen("pass_choice.png");

        const Ref<Camera> camera = Camera::main();
        const auto screenOf = [&](int id) {
            const Vector3 p = camera->WorldToScreenPoint(hub->GetPlayerTransform(id)->position());
            return Vector2(p.x, p.y);
        };
        // The match camera swings into the choice's view meanwhile: each step aims where the screen shows them now.
        const auto mate = [&] { return screenOf(moment->Chosen()) - Vector2(0, 100); };
        // Out towards the team-mate and back onto the athlete: the cancel ring takes the pass back.
        Input::InjectTouch(0, TouchPhase::Began, CentreOf(view->passSelector2DObj));
        RunFrames();
        for (const float share : {0.5f, 1.0f, 0.5f, 0.0f}) {
            Input::InjectTouch(0, TouchPhase::Moved, Vector2::Lerp(screenOf(1), mate(), share));
            RunFrames();
        }
        EXPECT_TRUE(panel->IsOperationCanceled);
        Input::InjectTouch(0, TouchPhase::Ended, screenOf(1));
        RunFrames();
        EXPECT_EQ(input->GetManualOperateType(), ManualOperateType::Invalid) << "the choice stays open";
        EXPECT_FALSE(panel->IsOperationCanceled);

        const Vector2 handle = CentreOf(view->passSelector2DObj);
        Input::InjectTouch(0, TouchPhase::Began, handle);
        RunFrames();
        for (int step = 1; step <= 6; ++step) {
            Input::InjectTouch(0, TouchPhase::Moved, Vector2::Lerp(handle, mate(), step / 6.0f));
            RunFrames();
        }
        KeepScreen("pass_drag.png");
        EXPECT_EQ(view->currentPassTargetIndex, 1) << "the second team-mate takes the point";
        ExpectTheDragsMarksDrawn(panel);
        Input::InjectTouch(0, TouchPhase::Ended, mate());
        RunFrames();
        EXPECT_EQ(input->GetManualOperateType(), ManualOperateType::CustomPass);
        EXPECT_EQ(input->GetManualOperateTargetOnfieldId(), moment->Chosen());
        EXPECT_EQ(console.Count("DataProvider continue on ClearTouchManual"), released + 1) << "one release";

        // The pass's comment pops up over the point it goes to, in the words and colour of the threat it met.
        const Ref<SelectionComment> comment = panel->SelectionCommentScript;
        ASSERT_TRUE(comment && comment->commentText);
        ASSERT_TRUE(RunUntil([&] { return !comment->commentText->text().empty(); }, std::chrono::seconds(10)));
        RunFrames(8);
        const auto picture = New<Texture2D>(1280, 720);
        picture->ReadPixels(Rect(0, 0, 1280, 720), 0, 0);
        KeepScreen("pass_comment.png");
        const Array<Vector3> corners(4);
        Cast<RectTransform>(comment->commentText->transform())->GetWorldCorners(corners);
        const Color wanted = comment->commentText->color();
        int inColour = 0;
        for (int y = std::max(0, int(corners[0].y)); y <= std::min(719, int(corners[2].y)); ++y)
            for (int x = std::max(0, int(corners[0].x)); x <= std::min(1279, int(corners[2].x)); ++x) {
                const Color c = picture->GetPixel(x, y);
                inColour +=
                    std::max({std::abs(c.r - wanted.r), std::abs(c.g - wanted.g), std::abs(c.b - wanted.b)}) < 0.03f;
            }
        EXPECT_GT(inColour, 20) << comment->commentText->text() << " in " << wanted.ToString();
        const Vector3 target = camera->WorldToScreenPoint(hub->GetPlayerTransform(moment->Chosen())->position());
        EXPECT_NEAR((corners[0].x + corners[2].x) / 2, target.x, 80) << "over the team-mate it went to";
        ASSERT_TRUE(RunUntil([] { return Time::timeScale() > 0; }));

        EXPECT_THAT(console.Errors(), testing::IsEmpty());
    });
}

// The same moment taken by the joystick: released over the cancel area it hands nothing over and the choice stays
// open; pushed to the right and let go, the dribble goes five metres that way.
TEST(SamplePass, AJoystickDribbleIsCancelledOverItsAreaAndThenHandedOver) {
    Testing::InOwnProcess([&] {
        const ConsoleCapture console;
        ASSERT_TRUE(KickOffUntilTheFirstChoice());
        const int released = console.Count("DataProvider continue on ClearTouchManual");
        const Ref<EmulatorInput> input = EmulatorInput::GetInstance();
        const Ref<ManualOperatePanel> panel = FightMenuManager::GetInstance()->manualOperateView;
        ASSERT_TRUE(RunUntil([&] { return panel->isStartCountdown; }));
        RunFrames(2);
        const Ref<ManualOperateDribbleView> dribble = panel->dribbleView;
        ASSERT_TRUE(dribble->dribbleJoystickView && dribble->dribbleJoystickView->sceneObject()->activeInHierarchy());
        const Vector2 stick = CentreOf(dribble->dribbleJoystickView->sceneObject());
        const Vector2 cancel = CentreOf(dribble->cancelDribbleView->sceneObject());
        Input::InjectTouch(0, TouchPhase::Began, stick);
        RunFrames();
        Input::InjectTouch(0, TouchPhase::Moved, Vector2::Lerp(stick, cancel, 0.5f));
        RunFrames();
        Input::InjectTouch(0, TouchPhase::Moved, cancel);
        RunFrames();
        Input::InjectTouch(0, TouchPhase::Ended, cancel);
        RunFrames();
        EXPECT_EQ(input->GetManualOperateType(), ManualOperateType::Invalid) << "cancelled";
        Input::InjectTouch(0, TouchPhase::Began, stick);
        RunFrames();
        for (int step = 1; step <= 4; ++step) {
            Input::InjectTouch(0, TouchPhase::Moved, stick + Vector2(40.0f * step, 0));
            RunFrames();
        }
        KeepScreen("dribble_joystick.png");
        Input::InjectTouch(0, TouchPhase::Ended, stick + Vector2(160, 0));
        RunFrames();
        EXPECT_EQ(input->GetManualOperateType(), ManualOperateType::CustomDribble);
        const Vector2 way = input->GetManualDribbleDirection();
        EXPECT_NEAR(way.magnitude(), 5, 0.05f) << "five metres to the aim";
        // To the screen's right, as the camera sees the pitch.
        const Vector3 right = Camera::main()->transform()->right();
        const Vector2 screenRight = Vector2(right.x, right.z).normalized() * 5;
        EXPECT_NEAR(way.x, screenRight.x, 1) << "to the screen's right";
        EXPECT_NEAR(way.y, screenRight.y, 1) << "to the screen's right";
        EXPECT_EQ(console.Count("DataProvider continue on ClearTouchManual"), released + 1) << "one release";
        EXPECT_THAT(console.Errors(), testing::IsEmpty());
    });
}

// A scripted skill pass into an area round the second team-mate: a drag that ends in the area hands over the skill
// pass; and in a second process a tap next to him passes to him at once.
TEST(SamplePass, ASkillPassGoesIntoItsAreaAndATapPassesAtOnce) {
    for (const bool skill : {true, false})
        Testing::InOwnProcess([&] {
            const ConsoleCapture console;
            const std::optional<PassMoment> moment = KickOffUntilTheFirstChoice(skill);
            ASSERT_TRUE(moment);
            const int released = console.Count("DataProvider continue on ClearTouchManual");
            const Vector3 chosen(moment->ChosenAt().x, 0, moment->ChosenAt().y);
            const Ref<EmulatorInput> input = EmulatorInput::GetInstance();
            const Ref<GameHub> hub = GameHub::GetInstance();
            const Ref<ManualOperatePanel> panel = FightMenuManager::GetInstance()->manualOperateView;
            ASSERT_TRUE(RunUntil([&] { return panel->isStartCountdown; }));
            RunFrames(2);
            const Ref<ManualOperatePassView> view = panel->passView;
            const Ref<Camera> camera = Camera::main();
            const auto screenOf = [&](Vector3 world) {
                const Vector3 p = camera->WorldToScreenPoint(world);
                return Vector2(p.x, p.y);
            };
            if (skill) {
                ASSERT_TRUE(view->IsPassSkillEnabled());
                const Vector2 handle = CentreOf(view->passSelector2DObj);
                const auto area = [&] { return screenOf(chosen + Vector3(1, 0, 1)) - Vector2(0, 100); };
                Input::InjectTouch(0, TouchPhase::Began, handle);
                RunFrames();
                for (int step = 1; step <= 6; ++step) {
                    Input::InjectTouch(0, TouchPhase::Moved, Vector2::Lerp(handle, area(), step / 6.0f));
                    RunFrames();
                }
                KeepScreen("skill_pass_drag.png");
                // The skill's area lies on the grass under the finger, with the skill's label over it.
                ASSERT_TRUE(view->skillTargetArea);
                EXPECT_TRUE(view->skillTargetArea->activeInHierarchy());
                ASSERT_TRUE(view->ManualSkillButton);
                EXPECT_TRUE(view->ManualSkillButton->sceneObject()->activeInHierarchy());
                ASSERT_TRUE(view->ManualSkillButton->skillName);
                EXPECT_FALSE(view->ManualSkillButton->skillName->text().empty());
                const Ref<Transform> frame = camera->transform()->Find("ManualOperateScreenEffect");
                ASSERT_TRUE(frame);
                EXPECT_TRUE(frame->sceneObject()->activeSelf()) << "the key moment's frame is on";
                // So is the interface's own effect, scaled for its canvas from a height of 750: its crackle runs
                // round the screen's edge.
                const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
                ASSERT_TRUE(root->manualOperateScreenEffect);
                EXPECT_TRUE(root->manualOperateScreenEffect->activeInHierarchy());
                const float height = Cast<RectTransform>(root->selfCanvas->transform())->rect().height;
                const Ref<Transform> crackle = root->manualOperateScreenEffect->transform()->Find("Electricity01");
                ASSERT_TRUE(crackle);
                EXPECT_NEAR(crackle->localScale().x, 750 / height, 1e-4);
                for (const auto& [x, y] : {std::pair{2, 360}, std::pair{2, 200}}) {
                    const Color rim = ReadPixel(x, y);
                    EXPECT_TRUE(rim.b > 0.85f && rim.g > 0.7f && rim.r < 0.55f) << x << " " << y << rim.ToString();
                }
                Input::InjectTouch(0, TouchPhase::Ended, area());
                RunFrames();
                EXPECT_EQ(input->GetManualOperateType(), ManualOperateType::SkillPass);
                EXPECT_EQ(input->GetManualOperateTargetOnfieldId(), moment->Chosen());
            } else {
                const auto point = [&] {
                    return screenOf(hub->GetPlayerTransform(moment->Chosen())->position() + Vector3(0.5f, 0, 0));
                };
                // The tap lands once the camera has swung into the choice's view.
                RunFrames(30);
                Input::InjectTouch(0, TouchPhase::Began, point());
                RunFrames();
                Input::InjectTouch(0, TouchPhase::Ended, point());
                RunFrames();
                EXPECT_EQ(input->GetManualOperateType(), ManualOperateType::CustomPass);
                EXPECT_EQ(input->GetManualOperateTargetOnfieldId(), moment->Chosen());
            }
            EXPECT_EQ(console.Count("DataProvider continue on ClearTouchManual"), released + 1) << "one release";
            ASSERT_TRUE(RunUntil([&] { return !panel->sceneObject()->activeInHierarchy(); }));
            RunFrames(2);
            EXPECT_FALSE(camera->transform()->Find("ManualOperateScreenEffect")->sceneObject()->activeSelf())
                << "the frame goes with the choice";
            EXPECT_FALSE(FightMenuManager::GetInstance()->manualOperateScreenEffect->activeSelf());
            EXPECT_THAT(console.Errors(), testing::IsEmpty());
        });
}

}
}
