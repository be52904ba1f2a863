/*
 * Checks the score display, the goal list, the teams' bar and the event panels against a described
 * match. Some tests give a panel a real animator with short clips, while others stand in for it by
 * reporting the ends of the slides themselves, which lets them step through a sequence without
 * waiting. Timing matters throughout: the long-frame tests push the clock forward so that a
 * slide-in ends within the very frame that showed the panel. Expected names and kit colours are
 * mostly read from the match model.
 */
#include "hud_panel_fixture.h"

#include "match/hud/animation_event_listener.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/score/player_event_panel.h"
#include "match/hud/score/player_goal_info_view.h"
#include "match/hud/score/score_bar_goal.h"
#include "match/hud/score/team_score_view.h"
#include "match/models/match_info_model.h"
#include "platform/engine/animator/animation_clip.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/canvas/events/graphic_raycaster.h"
#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/surface/canvas.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/frame/clock.h"
#include "platform/engine/render/screen.h"
#include "support/resources_content.h"
#include "support/screen_pixels.h"

namespace qx {
namespace {

using CoreGame::UI::Models::MatchInfoModel;
using namespace CoreGame::UI::Views;
using Testing::RunFrames;
using Testing::RunSeconds;

// Reads the colour from the shirt the team is wearing now, so the checks follow the match's kits
// instead of fixed values.
Engine::Color KitColour(bool isPlayer) {
    const auto model = MatchInfoModel::GetInstance();
    return (isPlayer ? model->PlayerTeam() : model->OpponentTeam())->CurrentUseShirt()->MaskRedChannel();
}

/// An animator on the object with a slide-in "MoveIn" and a slide-out "MoveOut" of 0.3 s, each raising its end, and the
/// listener that reports those ends.
Ref<Engine::Animator> AddSlides(const Ref<Engine::SceneObject>& object) {
    // Each clip carries one event, placed at its full length of 0.3 s, whose integer parameter
    // tells the receiver which slide has ended.
    const auto clip = [](const char* name, UIAnimMoveType end) {
        const auto made = New<Engine::AnimationClip>();
        made->name(name);
        made->length = 0.3f;
        made->events = List<Engine::AnimationEvent>{
            {.time = 0.3f, .functionName = "OnAnimEnd", .intParameter = static_cast<int>(end)}};
        return made;
    };
    const auto animator = object->AddComponent<Engine::Animator>();
    animator->clips = List<Ref<Engine::AnimationClip>>{clip("MoveIn", UIAnimMoveType::MOVE_IN),
                                                       clip("MoveOut", UIAnimMoveType::MOVE_OUT)};
    // The listener sits on the same object as the animator, because that is where animation events
    // are delivered.
    object->AddComponent<AnimationEventListener>();
    return animator;
}

using ScorePanels = Testing::HudPanels;

// The score marks are drawn in the two kits' colours, read back from the screen.
TEST_F(ScorePanels, TheScorePanelShowsBothTeamsAndTheirKitColours) {
    // A screen of 100 by 100 lets the layout below be read directly as pixel positions.
    Engine::Screen::SetResolution(100, 100, false);
    const auto canvas = Make("Canvas")->AddComponent<Engine::UI::GraphicRaycaster>()->GetComponent<Engine::Canvas>();
    // Places an object by its distance from the parent's left and bottom edges, so an area's x and
    // y count from the lower left corner.
    const auto place = [&](const std::string& name, const Ref<Engine::SceneObject>& parent, Engine::Rect area) {
        const auto object = Make(name);
        const auto rect = object->AddComponent<Engine::RectTransform>();
        rect->SetParent(parent->transform(), false);
        rect->SetInsetAndSizeFromParentEdge(Engine::RectTransform::Edge::Left, area.x, area.width);
        rect->SetInsetAndSizeFromParentEdge(Engine::RectTransform::Edge::Bottom, area.y, area.height);
        return object;
    };
    const auto view =
        place("TeamScore", canvas->sceneObject(), Engine::Rect(0, 0, 100, 100))->AddComponent<TeamScoreView>();
    // Marks are 20 units square and centred on x. For x = 25 the mark covers 15 to 35 across and
    // 40 to 60 up, so the pixel read at (25, 50) lies in its middle, well away from the edges.
    const auto mark = [&](const char* name, float x) {
        return place(name, view->sceneObject(), Engine::Rect(x - 10, 40, 20, 20))->AddComponent<Engine::UI::Image>();
    };
    view->homeSign = mark("homeSign", 25);
    view->awaySign = mark("awaySign", 75);
    view->homeName = MakeWith<Engine::UI::Text>("homeName", view->sceneObject());
    view->time = MakeWith<Engine::UI::Text>("time", view->sceneObject());
    view->addTimeBar = Make("addTimeBar", view->sceneObject());
    // Hidden by hand, so the later checks can tell an added time that shows the bar from an empty
    // one that leaves it alone.
    view->addTimeBar->SetActive(false);
    view->addTime = MakeWith<Engine::UI::Text>("addTime", view->addTimeBar);
    RunFrames(2);
    // With equal kit colours, swapped marks would pass the pixel checks unnoticed, so the test
    // stops here in that case.
    ASSERT_NE(KitColour(true), KitColour(false));
    EXPECT_TRUE(Testing::HasPixel(25, 50, KitColour(true)));
    EXPECT_TRUE(Testing::HasPixel(75, 50, KitColour(false)));
    EXPECT_EQ(view->homeName->text(), "Corvane United");

    view->InitTime(std::string());
    EXPECT_EQ(view->time->text(), "00:00");
    // An empty added time is tried twice, once with the bar hidden and once with it showing, to
    // prove that it neither shows nor hides it.
    view->SetMatchAddTime(std::string(), 0);
    EXPECT_FALSE(view->addTimeBar->activeSelf());
    view->SetMatchAddTime("2", 0);
    EXPECT_TRUE(view->addTimeBar->activeSelf());
    EXPECT_EQ(view->addTime->text(), "+2");
    view->SetMatchAddTime(std::string(), 0);
    EXPECT_TRUE(view->addTimeBar->activeSelf()) << "an empty added time changes nothing";
}

TEST(ScoreBarTexts, MinutesAndHonours) {
    const Ref<Engine::SceneObject> object = New<Engine::SceneObject>("ScoreBarGoal");
    const Ref<ScoreBarGoal> bar = object->AddComponent<ScoreBarGoal>();
    // Minutes are cut down, not rounded, and padded to two digits: 7.6 gives 07 and 123.9 gives
    // 123.
    EXPECT_EQ(bar->FormatTimeForPanel(7.6f), "07'");
    EXPECT_EQ(bar->FormatTimeForPanel(123.9f), "123'");
    // Without a language pack a key comes back as it is.
    EXPECT_EQ(ScoreBarGoal::HonorText(5), "settle_goal5");
    // Seven goals get the text for six, so the keys stop rising there.
    EXPECT_EQ(ScoreBarGoal::HonorText(7), "settle_goal6");
}

// Only the side, the scorer and the minute vary between goals; the first two values are the same
// for each.
MatchHighlightsInfo Goal(bool isPlayer, const char* scorer, float minute) {
    return MatchHighlightsInfo{1, 1, minute, isPlayer, scorer};
}

// Three goals lay out from the latest to the earliest, 0.1 s apart, each side with its end marks.
TEST_F(ScorePanels, TheGoalListLaysTheRowsOutFromTheLatestGoal) {
    // Supplies the row prefab that the goal list creates its rows from. A value such as "#name"
    // refers to the child of that name, so the children and the references must be kept in step.
    Testing::UseContent({{"bundled/Game/UI/Match/NewFightMenu/PlayerGoalInfoBar.prefab", R"({
        "name": "PlayerGoalInfoBar",
        "components": [{"type": "CoreGame.UI.Views.PlayerGoalInfoView", "nameText": "#name", "timeText": "#time",
                        "topSign": "#top", "bottomSign": "#bottom"}],
        "children": [
            {"name": "name", "components": [{"type": "Engine.UI.Text"}]},
            {"name": "time", "components": [{"type": "Engine.UI.Text"}]},
            {"name": "top", "components": [{"type": "Engine.UI.Image"}]},
            {"name": "bottom", "components": [{"type": "Engine.UI.Image"}]}
        ]
    })"}});
    const auto bar = MakeWith<ScoreBarGoal>("ScoreBarGoal");
    bar->shootInfoPanel = Make("goals", bar->sceneObject());
    bar->homeTrans = Make("home", bar->shootInfoPanel)->transform();
    bar->awayTrans = Make("away", bar->shootInfoPanel)->transform();
    RunFrames();
    // The goals are given from the earliest to the latest, the reverse of the order in which the
    // rows must appear.
    const List<MatchHighlightsInfo> goals{Goal(true, "Askel", 7.6f), Goal(false, "Orsik", 30), Goal(true, "Morsk", 88)};
    bar->Init("2 : 1", goals);
    // The rows are made at once but attached later: the pool already holds three while the home
    // side still has no children.
    ASSERT_EQ(bar->infoBarPool.Count(), 3);
    EXPECT_EQ(bar->homeTrans->childCount(), 0);
    RunSeconds(0.1);
    RunFrames();
    ASSERT_EQ(bar->homeTrans->childCount(), 1) << "the latest goal first";
    EXPECT_EQ(bar->homeTrans->GetChild(0)->sceneObject()->GetComponent<PlayerGoalInfoView>()->nameText->text(),
              "Morsk");
    // Leaves time for the two remaining rows at 0.1 s apart: the away goal of minute 30, then the
    // home goal of minute 7.6.
    RunSeconds(0.3);
    ASSERT_EQ(bar->awayTrans->childCount(), 1);
    ASSERT_EQ(bar->homeTrans->childCount(), 2);
    // Rows are appended as they appear, so index 0 is the latest goal of its side.
    const auto row = [&](const Ref<Engine::Transform>& side, int i) {
        return side->GetChild(i)->sceneObject()->GetComponent<PlayerGoalInfoView>();
    };
    EXPECT_EQ(row(bar->homeTrans, 1)->timeText->text(), "07'");
    // On the home side the goal of minute 88 carries the top mark and that of 7.6 the bottom mark.
    // The away side's single row must carry a top mark of its own, in that team's colour.
    EXPECT_TRUE(row(bar->homeTrans, 0)->topSign->sceneObject()->activeSelf());
    EXPECT_FALSE(row(bar->homeTrans, 1)->topSign->sceneObject()->activeSelf());
    EXPECT_TRUE(row(bar->homeTrans, 1)->bottomSign->sceneObject()->activeSelf());
    EXPECT_TRUE(row(bar->awayTrans, 0)->topSign->sceneObject()->activeSelf());
    EXPECT_EQ(row(bar->awayTrans, 0)->topSign->color(), KitColour(false));

    // In automatic play the list is left as it is; an empty list hides it.
    MatchInfoModel::GetInstance()->IsAuto(true);
    // The same empty list is passed twice, so only the automatic mode can account for the
    // different outcome.
    bar->Init("", List<MatchHighlightsInfo>());
    EXPECT_TRUE(bar->shootInfoPanel->activeSelf());
    MatchInfoModel::GetInstance()->IsAuto(false);
    bar->Init("", List<MatchHighlightsInfo>());
    EXPECT_FALSE(bar->shootInfoPanel->activeSelf());
    EXPECT_EQ(bar->infoBarPool.Count(), 3) << "the pool keeps its rows";
}

// The teams' bar that the interface root shows in the middle of a frame slides in and out by its own animation,
// however long that frame took: one longer than the slide-in ends it in the bar's first step, before the bar has
// started. The match clock plays at 1.2 times real time, and the game's clock counts at most a third of a second.
TEST_F(ScorePanels, TheTeamsBarSlidesOutAfterAFrameOfAnyLength) {
    const auto root = MakeWith<FightMenuManager>("FightMenu");
    RunFrames();
    // The real length of the frame in which the bar is shown, and the time scale during it.
    struct Frame {
        double seconds;
        float timeScale;
    };
    // The slide-in lasts 0.3 s. At 1.2 times speed a frame of 0.26 s counts as 0.312 s and just
    // passes it, which it would not do at normal speed. The frame of a full second is cut to a
    // third of a second, about 0.333 s, and passes it too. The two frames of a thirtieth stay far
    // below.
    for (const Frame frame : {Frame{1.0 / 30, 1}, Frame{1.0 / 30, 1.2f}, Frame{0.26, 1.2f}, Frame{1, 1}}) {
        SCOPED_TRACE(testing::Message() << "a frame of " << frame.seconds << " s at " << frame.timeScale);
        Engine::Time::timeScale(frame.timeScale);
        const Ref<Engine::SceneObject> object = Make("PreMatchBar", root->sceneObject());
        // Inactive while it is put together, because the interface root is to be the one that
        // shows it.
        object->SetActive(false);
        const auto animator = AddSlides(object);
        const auto bar = object->AddComponent<ScoreBarGoal>();
        bar->animator = animator;
        root->preMatchBar = bar;
        // The director shows the teams as its kick-off scene ends, within a frame.
        root->InvokeLater([&] { root->ShowTeamsInformationOnStart(); }, 0);
        // RunFrames adds the usual thirtieth of a second, so only the remainder is advanced here:
        // about 0.227 s for the frame of 0.26 s, and nothing for an ordinary one.
        Engine::Clock::Advance(frame.seconds - 1.0 / 30);
        RunFrames();
        // The bar must still be there after the long frame; a slide-in that ends early may not
        // take the bar away with it.
        ASSERT_TRUE(object->activeSelf());
        // Slide-in, pause and slide-out take 0.3 + 2 + 0.3 = 2.6 s, which fits into these 3 s.
        RunSeconds(3);
        EXPECT_FALSE(object->activeSelf()) << "the bar slides out 2 s after its slide-in";
        Engine::EngineObject::Destroy(object);
    }
}

/// The interface root with its goal, foul and substitution panels; the panels' animations end when a test says.
struct EventPanels : Testing::HudPanels {
    // The panels get no animator here, so their slides end only when a test reports it, unless the
    // test adds an animator itself.
    EventPanels() {
        root = MakeWith<FightMenuManager>("FightMenu");
        const auto panel = [&](const char* name) {
            const auto view = MakeWith<PlayerEventPanel>(name, root->sceneObject());
            view->playerName = MakeWith<Engine::UI::Text>("name", view->sceneObject());
            view->playerNumber = MakeWith<Engine::UI::Text>("number", view->sceneObject());
            view->homeTeamLogoBox = Make("home", view->sceneObject());
            view->awayTeamLogoBox = Make("away", view->sceneObject());
            view->yellowSign = Make("yellow", view->sceneObject());
            view->arrowUp = Make("up", view->sceneObject());
            view->arrowDown = Make("down", view->sceneObject());
            // Each panel starts hidden, and a test activates it before asking it to display
            // something, as the display calls below do.
            view->sceneObject()->SetActive(false);
            return view;
        };
        root->athleteGoalInfo = panel("goal");
        root->athleteFoulInfo = panel("foul");
        // Only the foul panel is given an offside mark.
        root->athleteFoulInfo->offSideSign = Make("offside", root->athleteFoulInfo->sceneObject());
        root->substituteInfo = panel("substitute");
        // Runs only after the panels are assigned, so that the root starts with its references
        // complete.
        RunFrames();
    }

    // Plays one whole slide of a panel by reporting both ends in order, and returns who was shown.
    // The text and arrow are read between the two reports, because the end of the slide-out moves
    // the panel on to the next athlete or hides it.
    static std::string Slide(const Ref<PlayerEventPanel>& panel) {
        panel->OnAnimationEnd(static_cast<int>(UIAnimMoveType::MOVE_IN));
        const std::string shown = panel->playerName->text() + (panel->arrowUp->activeSelf() ? " in" : " out");
        panel->OnAnimationEnd(static_cast<int>(UIAnimMoveType::MOVE_OUT));
        return shown;
    }

    Ref<FightMenuManager> root;
};

TEST_F(EventPanels, AFoulShowsItsMarksAndTheAthletesSide) {
    // An athlete of the opposing team, passed below with false for the player's side, so the away
    // logo must show and the home logo must not.
    const auto athlete = MatchInfoModel::GetInstance()->OpponentTeam()->GetInitAthletesData()[1];
    const auto foul = root->athleteFoulInfo;
    struct Case {
        Entity::FoulType type;
        bool yellow, offside;
    };
    // The same panel goes through all four kinds without being hidden in between, so a mark left
    // over from the previous case is caught: the red card follows the yellow one and must switch
    // its mark off.
    for (const Case c : {Case{Entity::FoulType::YellowCard, true, false}, Case{Entity::FoulType::RedCard, false, false},
                         Case{Entity::FoulType::Foul, false, false}, Case{Entity::FoulType::Offside, false, true}}) {
        foul->sceneObject()->SetActive(true);
        foul->DisplayFoulInfo(athlete, false, "12'", c.type);
        EXPECT_EQ(foul->yellowSign->activeSelf(), c.yellow);
        EXPECT_EQ(foul->offSideSign->activeSelf(), c.offside);
        EXPECT_FALSE(foul->homeTeamLogoBox->activeSelf());
        EXPECT_TRUE(foul->awayTeamLogoBox->activeSelf());
    }
    // Checked after the loop, so it sees the last case. Without a language pack the offside text
    // is its bare key, placed after the name and four spaces.
    EXPECT_EQ(foul->playerName->text(), athlete->DisplayName().value_or("") + "    match_offside");
}

// Leaving and entering athletes alternate pair by pair, after the goal panel that was still showing.
TEST_F(EventPanels, ASubstitutionWaitsForTheGoalPanelAndShowsWholePairs) {
    const auto team = MatchInfoModel::GetInstance()->PlayerTeam()->GetInitAthletesData();
    const auto name = [&](int i) { return team[i]->DisplayName().value_or(""); };
    const auto goal = root->athleteGoalInfo;
    const auto substitute = root->substituteInfo;
    // The goal panel has to be showing before the substitution is requested, otherwise there would
    // be nothing to wait for.
    goal->sceneObject()->SetActive(true);
    goal->DisplayGoalInfo(team[9], true, "50'");
    substitute->sceneObject()->SetActive(true);
    // The first list holds the entering athletes and the second the leaving ones. Three against
    // two gives two whole pairs, so team[2] has no partner and is never shown.
    substitute->DisplaySubstituteInfo(List<int>{team[0]->Id(), team[1]->Id(), team[2]->Id()},
                                      List<int>{team[3]->Id(), team[4]->Id()});
    EXPECT_FALSE(substitute->sceneObject()->activeSelf()) << "hidden while the goal panel shows";
    // Ending the goal panel's slide hides it and lets the waiting substitution appear.
    Slide(goal);
    EXPECT_FALSE(goal->sceneObject()->activeSelf());
    ASSERT_TRUE(substitute->sceneObject()->activeSelf());
    EXPECT_TRUE(substitute->homeTeamLogoBox->activeSelf());
    std::vector<std::string> shown;
    shown.reserve(4);
    // Two pairs of two athletes make four slides, the leaving athlete of a pair before the
    // entering one.
    for (int step = 0; step < 4; ++step)
        shown.push_back(Slide(substitute));
    EXPECT_EQ(shown, (std::vector<std::string>{name(3) + " out", name(0) + " in", name(4) + " out", name(1) + " in"}));
    EXPECT_FALSE(substitute->sceneObject()->activeSelf());

    substitute->sceneObject()->SetActive(true);
    // Nobody enters and one athlete leaves, so the number of whole pairs is zero and the panel
    // hides itself straight away.
    substitute->DisplaySubstituteInfo(List<int>(), List<int>{team[3]->Id()});
    EXPECT_FALSE(substitute->sceneObject()->activeSelf()) << "no whole pair, nothing to show";
}

// A substitution shown in the middle of a frame longer than its slide-in goes on to its next pair all the same: the
// slide-in's end comes in the animator's first step, before the panel has started.
TEST_F(EventPanels, ASubstitutionShownInALongFrameGoesOnToItsNextPair) {
    const auto substitute = root->substituteInfo;
    // This test needs slides that end by themselves, so the panel gets a real animator. The names
    // assigned next must equal the clip names made by AddSlides, or no slide would play.
    substitute->animator = AddSlides(substitute->sceneObject());
    substitute->moveInAnimName = "MoveIn";
    substitute->moveOutAnimName = "MoveOut";
    const auto team = MatchInfoModel::GetInstance()->PlayerTeam()->GetInitAthletesData();
    // The delay of zero makes the call run inside the next frame, so the rest of that long frame
    // already counts towards the slide-in.
    root->InvokeLater(
        [&] {
            substitute->sceneObject()->SetActive(true);
            substitute->DisplaySubstituteInfo(List<int>{team[0]->Id()}, List<int>{team[3]->Id()});
        },
        0);
    // Together with the thirtieth added by RunFrames the frame lasts 1 s. The game's clock counts
    // a third of a second of it, still more than the 0.3 s slide-in.
    Engine::Clock::Advance(1 - 1.0 / 30);
    RunFrames();
    ASSERT_TRUE(substitute->sceneObject()->activeSelf());
    bool entered = false;
    // Looks after every frame, for at most 45 frames or 1.5 s, because the entering athlete shows
    // only for a while and a single late look could miss it.
    for (int frame = 0; frame < 45 && !entered; ++frame) {
        RunFrames();
        entered = substitute->arrowUp->activeSelf();
    }
    EXPECT_TRUE(entered) << "the entering athlete shows after the leaving one's slide";
}

// Later steps do not cancel the first hide timer.
TEST_F(EventPanels, APanelHidesWaitTimeAfterItsFirstSlideIn) {
    const auto substitute = root->substituteInfo;
    const auto team = MatchInfoModel::GetInstance()->PlayerTeam()->GetInitAthletesData();
    substitute->sceneObject()->SetActive(true);
    // One pair means two slides, so after the first the panel still has the entering athlete to
    // show.
    substitute->DisplaySubstituteInfo(List<int>{team[0]->Id()}, List<int>{team[3]->Id()});
    RunSeconds(2);
    Slide(substitute);
    ASSERT_TRUE(substitute->sceneObject()->activeSelf());
    // The entering athlete's slide is never reported as ended, so only the timer begun by the
    // first slide-in can hide the panel within this time.
    RunSeconds(1.1);
    EXPECT_FALSE(substitute->sceneObject()->activeSelf());
}

}
}
