#include "match/host/bridge/core_game_controller.h"
#include "match/host/clock/time_line.h"
#include "match/host/hub/game_hub.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/menu/note_panel_view.h"
#include "match/hud/pass_target_views.h"
#include "match/hud/pre_match_panels.h"
#include "match/hud/score/score_bar_goal.h"
#include "match/results/settlement/match_half_data_panel.h"
#include "match/results/settlement/settlement_match_data_panel_view.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/frame/application.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/scene/scene_object.h"
#include "support/frames.h"
#include "support/startup_sample.h"

#include <fmt/format.h>
#include <optional>
#include <ostream>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;
using CoreGame::CoreGameController;
using CoreGame::UI::Views::FightMenuManager;

Ref<FightMenuManager> Root() {
    return FightMenuManager::GetInstance();
}

bool Shown(const Ref<SceneObject>& object) {
    return object && object->activeInHierarchy();
}

bool HalfTimeUp() {
    const Ref<FightMenuManager> root = Root();
    return root && root->matchDataPanel && root->matchDataPanel->halfDataPanel &&
           Shown(root->matchDataPanel->halfDataPanel->sceneObject());
}

bool TeamsBarUp() {
    const Ref<FightMenuManager> root = Root();
    return root && root->preMatchBar && Shown(root->preMatchBar->sceneObject());
}

double Clock() {
    return TimeLine::Exists() ? TimeLine::GetInstance()->TLMatchTime() : 0;
}

void Press(const char* button) {
    const Ref<SceneObject> object = SceneObject::Find(button);
    ASSERT_TRUE(object) << button;
    object->GetComponent<UI::Button>()->onClick->Invoke();
}

void BootToTheMenu() {
    WriteFile(Application::persistentDataPath() + "/GlogCtrl.txt", "IsLogStackTraceEnabled|0");
    BootSample();
}

/// What the screen shows through the frames of a retried match: the break's banner, which belongs to the end of a
/// half-time panel, and both teams' bar standing over the score panel, which belongs to a kick-off.
struct Watch {
    int breakShowings = 0;
    bool breakWasUp = false;
    // The longest stretch of game time for which the teams' bar stood over the score panel, and the clock then.
    float longestOverScore = 0;
    double clockOfLongest = 0;
    float overSince = -1;

    void Frame() {
        const Ref<FightMenuManager> root = Root();
        if (!root)
            return;
        const bool breakUp = Shown(root->matchBreak);
        breakShowings += breakUp && !breakWasUp;
        breakWasUp = breakUp;
        if (TeamsBarUp() && Shown(root->teamScoreObject)) {
            if (overSince < 0)
                overSince = Time::time();
            if (Time::time() - overSince > longestOverScore) {
                longestOverScore = Time::time() - overSince;
                clockOfLongest = Clock();
            }
        } else {
            overSince = -1;
        }
    }
};

/// Which of the panels of play show: the score, the quest conditions, the match menu and the ball owner's name.
struct PlayPanels {
    bool score = false;
    bool quest = false;
    bool menu = false;
    bool name = false;

    static PlayPanels Now() {
        const Ref<FightMenuManager> root = Root();
        return {Shown(root->teamScoreObject), Shown(root->questConditions),
                root->note && Shown(root->note->sceneObject()),
                root->ballOwnerInfo && Shown(root->ballOwnerInfo->sceneObject())};
    }
    bool operator==(const PlayPanels&) const = default;
    friend std::ostream& operator<<(std::ostream& out, const PlayPanels& panels) {
        return out << "score " << panels.score << ", quest " << panels.quest << ", menu " << panels.menu << ", name "
                   << panels.name;
    }
};

bool PreMatchUp() {
    const Ref<FightMenuManager> root = Root();
    return root && root->preMatchPanelView && Shown(root->preMatchPanelView->sceneObject());
}

/// The match is in its opening, from the pre-match panel to the kick-off: the hub holds its frame step back. The
/// pre-match panel's own object stands through a match whose opening has played.
bool InTheOpening() {
    const Ref<GameHub> hub = GameHub::GetInstance();
    return hub && hub->isOpening;
}

/// Retries through the match screen's button, as its script's retry does, and waits for the retried match's
/// pre-match panel, which it skips once it has stood for longer than an opening's delay before the panels of play
/// come: through that time the panels of play stand as they stood over a first match's pre-match panel. Until the old
/// simulation has ended, the old match plays on; each frame from the retried match's opening on goes to the watch,
/// however many frames the new simulation then takes to start.
void RetryAndKickOff(const ConsoleCapture& console, Watch& watch, const PlayPanels& fresh) {
    const int started = console.Count("Core game thread started successfully.");
    ClickOnceShown("match_retry");
    const Ref<FightMenuManager> root = Root();
    ASSERT_TRUE(root && root->preMatchPanelView);
    bool opened = false;
    ASSERT_TRUE(RunUntil([&] {
        if (!opened && InTheOpening() && PreMatchUp()) {
            opened = true;
            EXPECT_FALSE(TeamsBarUp()) << "the retried match opens without the old kick-off's teams bar";
        }
        if (opened)
            watch.Frame();
        return opened && console.Count("Core game thread started successfully.") == started + 1 && PreMatchUp();
    }));
    for (const float since = Time::time(); Time::time() - since < 2.5f && PreMatchUp(); RunFrames()) {
        watch.Frame();
        const PlayPanels shown = PlayPanels::Now();
        ASSERT_EQ(shown, fresh) << "over the retried match's pre-match panel, " << Time::time() - since
                                << " s after it came";
    }
    root->preMatchPanelView->OnSkipClickOrOnPreMatchOver();
}

struct Moment {
    const char* name;
    std::function<bool()> reached;
};

class SampleRetryMoments : public testing::TestWithParam<Moment> {};

// A match retried at a moment when the interface shows a panel of the break or of a kick-off starts as a new one
// does: the panels of play as they stood over the first match's pre-match panel, no half-time panel left under the
// settlement, no break's banner, and both teams' bar only at its kick-off.
// Its own half time then ends with the banner as a first match's does, once.
TEST_P(SampleRetryMoments, StartAsANewMatchAndShowTheBreakAndTheTeamsOnlyWhereTheyBelong) {
    Testing::InOwnProcess([&] {
        const ConsoleCapture console;
        BootToTheMenu();
        ClickOnceShown("menu_kick_off");
        std::optional<PlayPanels> fresh;
        ASSERT_TRUE(RunUntil(
            [&] {
                if (!fresh && PreMatchUp())
                    fresh = PlayPanels::Now();
                return GetParam().reached();
            },
            wholeMatchLimit))
            << GetParam().name;
        ASSERT_TRUE(fresh) << "the first match opens with its pre-match panel";
        Watch watch;
        ASSERT_NO_FATAL_FAILURE(RetryAndKickOff(console, watch, *fresh));
        const Ref<FightMenuManager> root = Root();
        const Ref<SceneObject> half = root->matchDataPanel->halfDataPanel->sceneObject();
        EXPECT_FALSE(half->activeSelf()) << "the old match's half-time panel is closed";
        ASSERT_TRUE(RunUntil([&] {
            watch.Frame();
            return Clock() > 10;
        }));
        EXPECT_EQ(watch.breakShowings, 0) << "the retried match opens without the break's banner";

        // The retried match's half time, and its continue, which brings the banner once.
        ASSERT_TRUE(RunUntil(
            [&] {
                watch.Frame();
                return HalfTimeUp();
            },
            wholeMatchLimit));
        ASSERT_TRUE(RunUntil([&] {
            watch.Frame();
            return !HalfTimeUp();
        }));
        // Play on past the minute at which the bar was once seen over the score panel.
        ASSERT_TRUE(RunUntil(
            [&] {
                watch.Frame();
                return Clock() > 155 || root->isGameOver;
            },
            wholeMatchLimit));
        EXPECT_EQ(watch.breakShowings, 1) << "the banner follows the retried match's own half time";
        // The bar slides out 2.6 s after it came in, and the score panel comes back 2 s after it.
        EXPECT_LT(watch.longestOverScore, 1.5f) << "at clock " << watch.clockOfLongest;
        EXPECT_THAT(console.Errors(), testing::IsEmpty());
    });
}

INSTANTIATE_TEST_SUITE_P(Moments, SampleRetryMoments,
                         testing::Values(Moment{"OpeningTeamsBar", [] { return TeamsBarUp() && Clock() < 20; }},
                                         Moment{"HalfTime", [] { return HalfTimeUp(); }},
                                         Moment{"SecondHalfTeamsBar", [] { return TeamsBarUp() && Clock() > 60; }}),
                         [](const testing::TestParamInfo<Moment>& info) { return std::string(info.param.name); });

// Leaving while a retry waits for the old simulation to end, or retrying while the leave does, and kicking off as
// soon as the menu is back, plays the new match: the leave wins, whichever of the two comes first and however many
// frames apart.
TEST(SampleRetryMoments, ALeaveBesideARetryLetsTheNextKickOffPlay) {
    Testing::InOwnProcess([&] {
        const ConsoleCapture console;
        BootToTheMenu();
        struct Round {
            const char* first;
            const char* second;
            int framesBetween;
        };
        for (const Round& order : {Round{"match_retry", "match_leave", 0}, Round{"match_retry", "match_leave", 1},
                                   Round{"match_retry", "match_leave", 4}, Round{"match_leave", "match_retry", 0},
                                   Round{"match_leave", "match_retry", 1}}) {
            const std::string round =
                fmt::format("{}, then {} {} frames later", order.first, order.second, order.framesBetween);
            ClickOnceShown("menu_kick_off");
            ASSERT_TRUE(RunUntil([] { return Clock() > 3; })) << round;
            ASSERT_NO_FATAL_FAILURE(Press(order.first)) << round;
            RunFrames(order.framesBetween);
            ASSERT_NO_FATAL_FAILURE(Press(order.second)) << round;
            ASSERT_TRUE(RunUntilShown("menu_kick_off")) << round;
            EXPECT_FALSE(CoreGameController::IsAlive()) << round;
            const int started = console.Count("Core game thread started successfully.");
            ASSERT_NO_FATAL_FAILURE(Press("menu_kick_off")) << round;
            ASSERT_TRUE(RunUntil([&] {
                return console.Count("Core game thread started successfully.") == started + 1 && Clock() > 3;
            })) << round;
            EXPECT_THAT(console.Errors(), testing::IsEmpty()) << round;
            ClickOnceShown("match_leave");
            ASSERT_TRUE(RunUntilShown("menu_kick_off")) << round;
        }
    });
}

}
}
