#include "app/binding/host_classes.h"
#include "foundation/language/language_converter.h"
#include "match/cutscenes/director/dead_ball_time_manager.h"
#include "match/host/bridge/core_game_controller.h"
#include "match/host/bridge/data_provider.h"
#include "match/host/clock/time_line.h"
#include "match/host/emulator_input.h"
#include "match/hud/athlete_labels.h"
#include "match/hud/coach/coach_shout_view.h"
#include "match/hud/coach/coach_skill_manager.h"
#include "match/hud/coach/coach_skill_view.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/label_bar_view.h"
#include "match/hud/match_ui.h"
#include "match/hud/menu/deployed_panel_view.h"
#include "match/hud/menu/note_panel_view.h"
#include "match/hud/menu/tactics_stadium_arrow_view.h"
#include "match/hud/pass_target_views.h"
#include "match/hud/pre_match_panels.h"
#include "match/hud/score/player_event_panel.h"
#include "match/hud/score/score_bar_goal.h"
#include "match/hud/score/team_score_view.h"
#include "match/hud/state/state_item_view.h"
#include "match/hud/state/state_panel_view.h"
#include "match/manual/gesture/shoot_panels.h"
#include "match/models/match_info_model.h"
#include "match/models/team/athlete.h"
#include "match/results/settlement/match_half_data_panel.h"
#include "match/results/settlement/settlement_match_data_panel_view.h"
#include "match/results/settlement/settlement_match_title_view.h"
#include "match/results/statistics/settlement_data_group_view.h"
#include "match/results/statistics/settlement_data_item_view.h"
#include "match/scene/audio/audio_manager.h"
#include "match/scene/audio/audio_player.h"
#include "match/scene/audio/ui_sound_manager.h"
#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/canvas/graphics/vertex_helper.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/canvas/text/text_generator.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/canvas/widgets/slider.h"
#include "platform/engine/frame/application.h"
#include "platform/engine/frame/clock.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/renderer.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/render/texture2d.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/runtime/strings.h"
#include "support/frames.h"
#include "support/screen_pixels.h"
#include "support/startup_sample.h"
#include "support/uiworld_scripts.h"
#include "ui/toolkit/images/quarrix_image.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;
using CoreGame::UI::Views::FightMenuManager;
using CoreGame::UI::Views::LabelBarView;

/// The lower-left and upper-right corners on the screen of an object of the overlay, whose units are pixels.
std::pair<Vector2, Vector2> ScreenBox(const Ref<SceneObject>& object) {
    const Array<Vector3> corners(4);
    Cast<RectTransform>(object->transform())->GetWorldCorners(corners);
    return {Vector2(corners[0].x, corners[0].y), Vector2(corners[2].x, corners[2].y)};
}

std::string ClockText(const Ref<FightMenuManager>& root) {
    const auto score = root ? root->teamScoreComponent : nullptr;
    return score && score->time ? score->time->text() : "";
}

/// What the clock showed at the moments that matter, frame by frame.
struct ClockWatch {
    void Look() {
        const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
        if (!root || !root->teamScoreObject || !root->teamScoreObject->activeInHierarchy())
            return;
        const std::string text = ClockText(root);
        if (const size_t colon = text.find(" : "); colon != std::string::npos)
            seconds = std::max(seconds, std::atoi(text.c_str() + colon + 3));
        if (root->matchStage == CoreGame::Entity::MatchStage::None)
            beforeStage.insert(text);
        if (root->matchStage == CoreGame::Entity::MatchStage::FirstHalf && root->previousTime > 90.5f) {
            addedTime.insert(text);
            minutes.insert(root->CurrentMatchTime());
        }
        const auto score = root->teamScoreComponent;
        const std::string added = score && score->addTime ? score->addTime->text() : "";
        if (added != lastAdded && !added.empty()) {
            ++addedTexts;
            addedShown.insert(added);
        }
        lastAdded = added;
        // The added time shows whole in its box.
        if (!added.empty() && score->addTime->sceneObject()->activeInHierarchy())
            addedOverflow = std::max(addedOverflow, score->addTime->preferredWidth() -
                                                        Cast<RectTransform>(score->addTime->transform())->rect().width);
        if (root->isGameOver)
            gameOver.insert(text);
        // The goal list that follows a goal's replay lies below the clock and its added time.
        if (root->scoreBarGoal && root->scoreBarGoal->sceneObject()->activeInHierarchy()) {
            const float clockFoot =
                std::min(ScreenBox(score->time->sceneObject()).first.y, ScreenBox(score->addTimeBar).first.y);
            goalListOverClock =
                std::max(goalListOverClock, ScreenBox(root->scoreBarGoal->sceneObject()).second.y - clockFoot);
            // Once it has slid in, it hides the match behind it, as the teams' bar that it is the twin of does.
            if (goalListSince < 0)
                goalListSince = Time::time();
            if (goalListUnlikeItsPlate < 0 && Time::time() - goalListSince > 0.6f)
                goalListUnlikeItsPlate = PixelsUnlikeThePlate(root->scoreBarGoal->sceneObject());
            // Once its rows stand, it ends under the lowest of them, with no empty band of plate below.
            if (Time::time() - goalListSince > 0.6f) {
                std::optional<float> lowest;
                for (const Ref<SceneObject>& row : root->scoreBarGoal->infoBarPool)
                    if (row->activeInHierarchy())
                        lowest = std::min(lowest.value_or(1e9f), ScreenBox(row).first.y);
                if (lowest)
                    goalListPlateBelowRows = std::max(goalListPlateBelowRows,
                                                      *lowest - ScreenBox(root->scoreBarGoal->sceneObject()).first.y);
            }
        } else {
            goalListSince = -1;
        }
    }

    std::set<std::string> beforeStage, addedTime, minutes, gameOver, addedShown;
    std::string lastAdded;
    int addedTexts = 0;
    int seconds = 0; // the most that the clock's seconds read
    float goalListOverClock = -1e9f;
    float goalListSince = -1;
    int goalListUnlikeItsPlate = -1; // pixels of its plate that show something else
    float goalListPlateBelowRows = -1e9f;
    float addedOverflow = -1e9f;
};

/// Whether the goal, foul and substitution panels show the badge of the athlete's club whenever they are up, and how
/// long each stands whole, long enough to be read.
struct EventPanelWatch {
    void Look() {
        const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
        const auto model = CoreGame::UI::Models::MatchInfoModel::GetInstance();
        if (!root || !model)
            return;
        for (const auto& panel : {root->athleteGoalInfo, root->athleteFoulInfo, root->substituteInfo}) {
            if (!panel)
                continue;
            const std::string name = panel->sceneObject()->name();
            const bool whole = panel->sceneObject()->activeInHierarchy() && panel->transform()->localScale().y > 0.99f;
            if (!whole) {
                wholeSince.erase(name);
                continue;
            }
            // Each athlete that a panel names, in the order of its steps.
            const std::string shown = name + ": " + panel->playerName->text();
            if (const auto since = wholeSince.find(name); since == wholeSince.end() || since->second.first != shown)
                wholeSince[name] = {shown, Time::time()};
            longestWhole[shown] = std::max(longestWhole[shown], Time::time() - wholeSince[name].second);
            const bool home = panel->homeTeamLogoBox && panel->homeTeamLogoBox->activeInHierarchy();
            const Ref<UI::Image> logo = home ? panel->homeTeamLogo : panel->awayTeamLogo;
            const auto team = home ? model->PlayerTeam() : model->OpponentTeam();
            if (!logo || !logo->sceneObject()->activeInHierarchy() || !logo->sprite() ||
                logo->sprite() != team->GetTeamLogo())
                ++bare[name];
        }
    }

    /// The stage of each time the panel that says the formation changed came up.
    void LookAtTheFormationNotice() {
        const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
        const bool up = root && root->deployedPanel && root->deployedPanel->sceneObject()->activeInHierarchy();
        if (up && !formationNoticeUp)
            formationNotices.push_back(root->matchStage);
        formationNoticeUp = up;
    }

    std::vector<CoreGame::Entity::MatchStage> formationNotices;
    bool formationNoticeUp = false;
    std::map<std::string, std::pair<std::string, float>> wholeSince;
    std::map<std::string, float> longestWhole;
    std::map<std::string, int> bare;
};

TEST(SampleHud, TheLeagueMatchRunsThroughTheInterfaceToItsSettlement) {
    Testing::InOwnProcess([&] {
        const ConsoleCapture console;
        WriteInfoLines();
        BootSample();
        ClickOnceShown("menu_kick_off");
        ClockWatch clock;
        EventPanelWatch events;
        // Each wait of the simulation, in the order it came.
        std::vector<std::string> waits;
        ASSERT_TRUE(RunUntil(
            [&] {
                clock.Look();
                events.Look();
                events.LookAtTheFormationNotice();
                const std::string wait = DataProvider::isRunning ? "" : DataProvider::operationJson.Get();
                if (!wait.empty() && (waits.empty() || waits.back() != wait))
                    waits.push_back(wait);
                const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
                const Ref<DeadBallTimeManager> director = DeadBallTimeManager::GetInstance();
                return root && root->isGameOver && director && !director->isExecuting &&
                       director->currentMatchFrame.MatchEvent() == CoreGame::Entity::MatchEventType::GameOver;
            },
            wholeMatchLimit));
        RunFrames(30);
        clock.Look();

        EXPECT_EQ(clock.beforeStage, (std::set<std::string>{"00 : 00"}));
        EXPECT_EQ(clock.addedTime, (std::set<std::string>{"45 : 00"})) << "held while added time is played";
        EXPECT_FALSE(clock.minutes.empty()) << "the match has added time to the first half";
        for (const std::string& minute : clock.minutes)
            EXPECT_GE(minute, "45'") << minute;
        // A text set again would read the same; what shows is that it is there, once a half at most.
        EXPECT_GE(clock.addedTexts, 1);
        EXPECT_LE(clock.addedTexts, 2);
        EXPECT_GT(clock.addedOverflow, -1e8f) << "the added time was seen";
        EXPECT_LE(clock.addedOverflow, 0) << "pixels of the added time beyond its box";
        EXPECT_EQ(clock.gameOver, (std::set<std::string>{"90 : 00"}));
        EXPECT_LT(clock.seconds, 60) << "a minute's seconds";
        EXPECT_GT(clock.goalListOverClock, -1e8f) << "the goal list was seen";
        EXPECT_LE(clock.goalListOverClock, 0) << "pixels of the goal list over the clock";
        EXPECT_EQ(clock.goalListUnlikeItsPlate, 0) << "pixels of the match through the goal list";
        EXPECT_GT(clock.goalListPlateBelowRows, -1e8f) << "the goal list's rows were seen";
        EXPECT_LT(clock.goalListPlateBelowRows, 24) << "pixels of the goal list's plate below its rows";
        EXPECT_EQ(clock.addedShown, (std::set<std::string>{"+01 : 00"})) << "each half's minute of added time";
        // The goal, the booking and the substitution each show their panel with the club's badge on it, whole for a
        // second and a half at least; the substitution so shows the athlete who leaves and then the one who comes on.
        EXPECT_EQ(events.longestWhole.size(), 4u) << testing::PrintToString(events.longestWhole);
        EXPECT_EQ(std::ranges::count_if(events.longestWhole,
                                        [](const auto& shown) { return shown.first.starts_with("EventSubstitute"); }),
                  2);
        for (const auto& [shown, seconds] : events.longestWhole)
            EXPECT_GE(seconds, 1.5f) << shown;
        EXPECT_THAT(events.bare, testing::IsEmpty());
        // The formation changes once, when the substitute comes on.
        EXPECT_THAT(events.formationNotices, testing::ElementsAre(CoreGame::Entity::MatchStage::SecondHalf));

        // The presentation lets each wait go with a line that names the moment, in the order of the waits.
        std::vector<std::string> releases;
        for (const std::string& line : console.Messages())
            if (const size_t at = line.find("DataProvider continue on "); at != std::string::npos)
                releases.push_back(line.substr(at + 25));
        ASSERT_FALSE(waits.empty());
        EXPECT_GE(releases.size() + 1, waits.size()) << testing::PrintToString(releases);
        for (const std::string& moment : releases)
            EXPECT_FALSE(moment.empty() || moment.front() == ' ') << moment;
        // The match screen's last resort after five seconds, which no wait but a shot's still needs.
        EXPECT_EQ(console.Count("the match screen does"), console.Count("wait for Shoot; the match screen does"));
        EXPECT_EQ(console.Count("the simulation chooses"), 0);
        EXPECT_THAT(console.Errors(), testing::IsEmpty());
    });
}

/// The interface's root once the part of it that `part` names is on screen, within a minute; null after that.
Ref<FightMenuManager> RootOnceShown(const std::function<Ref<SceneObject>(const FightMenuManager&)>& part) {
    Ref<FightMenuManager> root;
    const bool shown = RunUntil(
        [&] {
            root = FightMenuManager::GetInstance();
            const Ref<SceneObject> shownPart = root ? part(*root) : nullptr;
            return shownPart && shownPart->activeInHierarchy();
        },
        std::chrono::minutes(1));
    return shown ? root : nullptr;
}

/// The screen as the last frame left it; kept where QX_SHOT_DIR says, for a person to look at.
Ref<Texture2D> Screen(const std::string& name) {
    const auto picture = New<Texture2D>(1280, 720);
    picture->ReadPixels(Rect(0, 0, 1280, 720), 0, 0);
    if (const char* folder = std::getenv("QX_SHOT_DIR")) {
        const Bytes png = picture->EncodeToPNG();
        WriteFile(std::filesystem::path(folder) / name, std::string(png.Items().begin(), png.Items().end()));
    }
    return picture;
}

/// Pixels of the picture within the box (x, y from the bottom, inclusive) that have the colour, give or take rounding.
int CountColour(const Ref<Texture2D>& picture, Vector2 low, Vector2 high, Color wanted) {
    int found = 0;
    for (int y = std::max(0, int(low.y)); y <= std::min(719, int(high.y)); ++y)
        for (int x = std::max(0, int(low.x)); x <= std::min(1279, int(high.x)); ++x) {
            const Color c = picture->GetPixel(x, y);
            if (std::max({std::abs(c.r - wanted.r), std::abs(c.g - wanted.g), std::abs(c.b - wanted.b)}) < 0.03f)
                ++found;
        }
    return found;
}

/// A coloured rate label that has been up long enough to have moved in.
Ref<LabelBarView> SettledRateBar(const Ref<FightMenuManager>& root, std::map<const Object*, float>& firstSeen) {
    if (!root->labelManager)
        return nullptr;
    for (int displayId = 0; displayId < 22; ++displayId) {
        const Ref<SceneObject> bar = root->labelManager->BarOf(displayId);
        const Ref<LabelBarView> view = bar ? bar->GetComponent<LabelBarView>() : nullptr;
        if (!view || !bar->activeInHierarchy() || !view->labelInfo || view->labelInfo->priority != 2 ||
            view->labelInfo->textColor == Color::white() || !view->labelInfo->athleteObj)
            continue;
        const auto [at, added] = firstSeen.emplace(view.Get(), Time::realtimeSinceStartup());
        if (Time::realtimeSinceStartup() - at->second > 0.4f)
            return view;
    }
    return nullptr;
}

// Through the real client: a pass's rate stands over the passer's head in its band's colour, and the ring under the
// ball owner lies on the pitch at his feet in its own.
TEST(SampleHud, ThePassRateShowsOverThePasserInItsColourAndTheRingLiesUnderTheOwner) {
    Testing::InOwnProcess([&] {
        BootSample();
        ClickOnceShown("menu_kick_off");
        std::map<const Object*, float> firstSeen;
        bool rateLooked = false, ringLooked = false;
        ASSERT_TRUE(RunUntil(
            [&] {
                const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
                const Ref<Camera> camera = Camera::main();
                if (!root || !camera)
                    return false;
                if (const Ref<LabelBarView> bar = rateLooked ? nullptr : SettledRateBar(root, firstSeen)) {
                    rateLooked = true;
                    const Ref<Texture2D> screen = Screen("rate_label.png");
                    const Color band = bar->labelInfo->textColor;
                    const auto [low, high] = ScreenBox(bar->textComponent->sceneObject());
                    EXPECT_GT(CountColour(screen, low, high, band), 20)
                        << bar->labelInfo->labelText << " in " << band.ToString();
                    // The bar stands on the passer's head as the camera sees it.
                    const auto athlete = bar->labelInfo->athlete;
                    const float height = athlete && athlete->Height() > 0 ? athlete->Height() / 100 : 1.8f;
                    const Vector3 head = camera->WorldToScreenPoint(
                        bar->labelInfo->athleteObj->transform()->position() + Vector3(0, height, 0));
                    const auto [barLow, barHigh] = ScreenBox(bar->sceneObject());
                    EXPECT_NEAR((barLow.x + barHigh.x) / 2, head.x, 2);
                    EXPECT_NEAR(barLow.y, head.y, 2);
                    // Elsewhere on the screen the colour is the label's alone: the pitch and kits do not carry it.
                    EXPECT_LT(CountColour(screen, Vector2(0, 0), Vector2(1279, 719), band),
                              CountColour(screen, low, high, band) + 200);
                }
                const Ref<SceneObject> ring = root->ballOwnerObj;
                if (!ringLooked && ring && ring->activeInHierarchy() && root->ballOwnerOnFieldId >= 0 &&
                    TimeLine::GetInstance()->TLMatchTime() > 3) {
                    ringLooked = true;
                    RunFrames();
                    const Ref<Texture2D> screen = Screen("owner_ring.png");
                    const Vector3 feet = camera->WorldToScreenPoint(ring->transform()->position());
                    const Color cyan(0.2f, 0.902f, 1);
                    const int near =
                        CountColour(screen, Vector2(feet.x - 40, feet.y - 25), Vector2(feet.x + 40, feet.y + 25), cyan);
                    EXPECT_GT(near, 20) << "at " << feet.ToString();
                    EXPECT_EQ(CountColour(screen, Vector2(0, 0), Vector2(1279, 719), cyan), near)
                        << "the ring is drawn only where the owner stands";
                }
                return rateLooked && ringLooked;
            },
            std::chrono::minutes(3)));
    });
}

// The staffed friendly through the real client: the user's coach's press runs down its ring with the match clock,
// over its five minutes, and the opponents' rally shows its stack of two; each announced call has its coach shout.
TEST(SampleHud, TheCoachesCallsCountDownAndStackOnTheirItems) {
    Testing::InOwnProcess([&] {
        setenv("QX_SAMPLE_KICK_OFF", "staffed", 1);
        BootSample();
        Ref<CoreGame::UI::Views::CoachSkillManager> coaches;
        ASSERT_TRUE(RunUntil(
            [&] {
                const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
                coaches = root ? root->coachSkillManager : nullptr;
                const auto theirs = coaches ? coaches->opponentCoachSkillView : nullptr;
                return theirs && theirs->layerNum == 2 && theirs->sceneObject()->activeInHierarchy();
            },
            std::chrono::minutes(2)));
        const auto mine = coaches->playerCoachSkillView;
        const auto theirs = coaches->opponentCoachSkillView;
        ASSERT_TRUE(mine && mine->countdownHandle && theirs->layerNumText);
        EXPECT_TRUE(theirs->overlayBox->activeInHierarchy());
        EXPECT_EQ(theirs->layerNumText->text(), "2");
        EXPECT_FALSE(theirs->countdownBox->activeSelf());
        EXPECT_TRUE(mine->isSkillActive);
        EXPECT_TRUE(mine->countdownBox->activeInHierarchy());
        EXPECT_FALSE(mine->overlayBox->activeSelf());
        const bool shouted =
            (coaches->leftCoachShoutView && coaches->leftCoachShoutView->sceneObject()->activeSelf()) ||
            (coaches->rightCoachShoutView && coaches->rightCoachShoutView->sceneObject()->activeSelf());
        EXPECT_TRUE(shouted);
        Screen("coach_skills.png");
        // Each bubble says its line for three seconds of game time and closes itself.
        const auto shouting = [&] {
            for (const auto& bubble : {coaches->leftCoachShoutView, coaches->rightCoachShoutView})
                if (bubble && bubble->sceneObject()->activeSelf())
                    return bubble;
            return Ref<CoreGame::UI::Views::CoachShoutView>();
        };
        if (const auto bubble = shouting()) {
            const float since = Time::time();
            ASSERT_TRUE(RunUntil([&] { return !bubble->sceneObject()->activeSelf(); }, std::chrono::seconds(30)));
            EXPECT_LE(Time::time() - since, 3.1f);
        }

        // Two clock seconds are a minute on the clock: five minutes empty the ring over ten clock seconds.
        const Ref<TimeLine> clock = TimeLine::GetInstance();
        const float fill = mine->countdownHandle->fillAmount(), at = clock->TLMatchTime();
        EXPECT_GT(fill, 0);
        EXPECT_LT(fill, 1);
        ASSERT_TRUE(RunUntil([&] { return clock->TLMatchTime() > at + 2; }));
        EXPECT_NEAR(fill - mine->countdownHandle->fillAmount(), (clock->TLMatchTime() - at) / 10, 0.02f);
        ASSERT_TRUE(RunUntil([&] { return mine->countdownTimer == nullptr; }, std::chrono::minutes(1)));
        EXPECT_FLOAT_EQ(mine->countdownHandle->fillAmount(), 0);
    });
}

// The interface sounds that the match plays are in the sample, where the interface's player finds them.
TEST(SampleHud, TheSkipWinAndLossSoundsPlay) {
    Testing::InOwnProcess([&] {
        const ConsoleCapture console;
        BootSample();
        ASSERT_TRUE(RunUntilShown("menu_kick_off"));
        for (const char* sound : {"Match/Skip.mp3", "Match/MatchWin.mp3", "Match/MatchFail.mp3"}) {
            UISoundManager::Play(sound, -1, false);
            const Ref<AudioPlayer> player = AudioManager::GetPlayer("ui");
            ASSERT_TRUE(player) << sound;
            EXPECT_TRUE(player->isPlaying()) << sound;
            player->Stop();
        }
        EXPECT_THAT(console.Errors(), testing::IsEmpty());
    });
}

// A guide's commentary page over the running match: the sample's page shows its line over the interface and its
// button closes it, which calls back once.
TEST(SampleHud, ACommentaryPageShowsItsLineAndItsButtonClosesIt) {
    Testing::InOwnProcess([&] {
        const ConsoleCapture console;
        BootSample();
        ClickOnceShown("menu_kick_off");
        const Ref<FightMenuManager> root =
            RootOnceShown([](const FightMenuManager& hud) -> Ref<SceneObject> { return hud.teamScoreObject; });
        ASSERT_TRUE(root);
        int closed = 0;
        root->ShowCommentaryPage(false, "match_skip_guide", "break_1", Action<>([&] { ++closed; }), false);
        RunFrames(3);
        const Ref<SceneObject> close = SceneObject::Find("Close");
        const Ref<SceneObject> dialog = SceneObject::Find("Dialog");
        ASSERT_TRUE(close && dialog);
        EXPECT_EQ(dialog->GetComponent<UI::Text>()->text(), LanguageConverter::GetLangValue("match_skip_guide"));
        EXPECT_NE(dialog->GetComponent<UI::Text>()->text(), "match_skip_guide") << "the sample has the line";
        const Ref<Texture2D> shown = Screen("commentary_page.png");
        const auto [low, high] = ScreenBox(close);
        EXPECT_GT(CountColour(shown, low + Vector2(8, 8), high - Vector2(8, 8), Color(0.3f, 0.75f, 0.35f, 1)), 0)
            << "the button is drawn over the match";
        close->GetComponent<UI::Button>()->onClick->Invoke();
        close->GetComponent<UI::Button>()->onClick->Invoke();
        RunFrames(2);
        EXPECT_EQ(closed, 1);
        EXPECT_FALSE(SceneObject::Find("Close")) << "the page is gone";
        EXPECT_THAT(console.Errors(), testing::IsEmpty());
    });
}

/// Pixels within the box that are far from the colour they have in the other picture.
int Changed(const Ref<Texture2D>& a, const Ref<Texture2D>& b, Vector2 low, Vector2 high) {
    int changed = 0;
    for (int y = std::max(0, int(low.y)); y <= std::min(719, int(high.y)); ++y)
        for (int x = std::max(0, int(low.x)); x <= std::min(1279, int(high.x)); ++x) {
            const Color c = a->GetPixel(x, y) - b->GetPixel(x, y);
            if (std::max({std::abs(c.r), std::abs(c.g), std::abs(c.b)}) > 0.08f)
                ++changed;
        }
    return changed;
}

// A machine that takes a third of a second for each frame, as a busy one may, plays the opening kick-off all the same:
// the teams' bar comes with the kick-off's end and slides away by itself, and the score panel comes back after it.
TEST(SampleHud, TheTeamsBarSlidesAwayFromAnOpeningPlayedInLongFrames) {
    Testing::InOwnProcess([&] {
        BootSample();
        ClickOnceShown("menu_kick_off");
        const auto longFrame = [] {
            Clock::Advance(1.0 / 3 - 1.0 / 30);
            return false;
        };
        Ref<FightMenuManager> root;
        ASSERT_TRUE(RunUntil([&] {
            longFrame();
            root = FightMenuManager::GetInstance();
            return root && root->preMatchBar && root->preMatchBar->sceneObject()->activeInHierarchy();
        }));
        const Ref<SceneObject> bar = root->preMatchBar->sceneObject();
        const float shownAt = Time::time();
        ASSERT_TRUE(RunUntil([&] { return longFrame() || !bar->activeSelf(); }, std::chrono::seconds(30)))
            << "the bar still stands " << Time::time() - shownAt << " s after it came";
        EXPECT_LT(Time::time() - shownAt, 4.0f);
        EXPECT_TRUE(RunUntil([&] { return longFrame() || root->teamScoreObject->activeInHierarchy(); }));
    });
}

// The sample's match through the real client: the pre-match bar shows both clubs in their colours and slides away,
// and the state button opens the panel of both line-ups, where the winger's buff comes and goes.
TEST(SampleHud, ThePreMatchBarAndTheStatePanelShow) {
    Testing::InOwnProcess([&] {
        const ConsoleCapture console;
        BootSample();
        ClickOnceShown("menu_kick_off");
        // The comparison of the two clubs names the match below the score panel and its clock, which show behind it.
        const Ref<FightMenuManager> compared = RootOnceShown([](const FightMenuManager& hud) -> Ref<SceneObject> {
            const auto panel = hud.preMatchPanelView;
            return panel && panel->teamMatchView ? panel->teamMatchView->sceneObject() : nullptr;
        });
        ASSERT_TRUE(compared);
        RunFrames(10);
        const auto title = DrawnBox(compared->preMatchPanelView->teamMatchView->matchName);
        EXPECT_FALSE(compared->preMatchPanelView->teamMatchView->matchName->text().empty());
        EXPECT_LT(title.second.y, ScreenBox(compared->teamScoreComponent->time->sceneObject()).first.y);
        EXPECT_LT(title.second.y, ScreenBox(compared->teamScoreObject).first.y);
        // The skip stands bright over the comparison's shade, in the colour of the line-up's own that it covers.
        const auto [skipLow, skipHigh] = ScreenBox(compared->skipButtonObject);
        const Vector2 skipSize = skipHigh - skipLow;
        const int bright =
            CountColour(Screen("pre_match_comparison.png"), skipLow, skipHigh, Color(0.85f, 0.22f, 0.12f));
        EXPECT_GT(bright, 0.6f * skipSize.x * skipSize.y);
        const Ref<FightMenuManager> root = RootOnceShown([](const FightMenuManager& hud) -> Ref<SceneObject> {
            return hud.preMatchBar ? hud.preMatchBar->sceneObject() : nullptr;
        });
        ASSERT_TRUE(root);
        const auto bar = root->preMatchBar;
        const auto model = CoreGame::UI::Models::MatchInfoModel::GetInstance();
        EXPECT_FALSE(root->skipButtonObject->activeSelf()) << "the match has started";
        RunFrames(12);
        const Ref<Texture2D> barShown = Screen("pre_match_bar.png");
        // The clubs' names stand clear of the "vs" between them, and of the badges beside them.
        const Ref<Transform> versus = bar->transform()->Find("PreBarVersus");
        ASSERT_TRUE(versus);
        const auto [versusLow, versusHigh] = DrawnBox(versus->GetComponent<UI::Text>());
        EXPECT_GT(DrawnBox(bar->homeTeamName).first.x, ScreenBox(bar->homeTeamLogo->sceneObject()).second.x);
        EXPECT_LT(DrawnBox(bar->homeTeamName).second.x + 6, versusLow.x) << bar->homeTeamName->text();
        EXPECT_GT(DrawnBox(bar->awayTeamName).first.x, versusHigh.x + 6) << bar->awayTeamName->text();
        EXPECT_LT(DrawnBox(bar->awayTeamName).second.x, ScreenBox(bar->awayTeamLogo->sceneObject()).first.x);
        EXPECT_EQ(bar->homeTeamName->text(), model->PlayerTeam()->TeamName().value_or(""));
        EXPECT_EQ(bar->awayTeamName->text(), model->OpponentTeam()->TeamName().value_or(""));
        EXPECT_EQ(bar->court->text(), model->GetStadiumName().value_or(""));
        for (const auto& [sign, team] :
             {std::pair(bar->homeSignImg, model->PlayerTeam()), std::pair(bar->awaySignImg, model->OpponentTeam())}) {
            const auto [low, high] = ScreenBox(sign->sceneObject());
            EXPECT_GT(CountColour(barShown, low + Vector2(3, 3), high - Vector2(3, 3),
                                  team->CurrentUseShirt()->MaskRedChannel()),
                      100)
                << team->TeamName().value_or("");
        }
        ASSERT_TRUE(RunUntil([&] { return !bar->sceneObject()->activeSelf(); }, std::chrono::seconds(30)))
            << "the bar slides out by itself";

        // The state panel lists the 22 who started; the winger's buff shows on his row while it lasts.
        ASSERT_TRUE(RunUntil(
            [&] { return root->note->sceneObject()->activeInHierarchy() && root->note->state->interactable(); },
            std::chrono::minutes(1)));
        root->note->state->onClick->Invoke();
        RunFrames(2);
        const auto panel = root->statePanel;
        ASSERT_TRUE(panel->sceneObject()->activeInHierarchy());
        // The marks of the day's weather and of the ground's grass, in place of the template's plate.
        for (const auto& [icon, mark] :
             {std::pair(panel->weatherIcon, "Icon_SummerSunny"), std::pair(panel->grassIcon, "Natural")}) {
            ASSERT_TRUE(icon && icon->sprite()) << mark;
            EXPECT_EQ(icon->sprite()->name(), mark);
        }
        ASSERT_EQ(panel->leftPane->childCount(), 22);
        std::vector<Ref<CoreGame::UI::Views::StateItemView>> rows;
        for (int i = 0; i < 22; ++i) {
            rows.push_back(panel->leftPane->GetChild(i)->GetComponent<CoreGame::UI::Views::StateItemView>());
            ASSERT_TRUE(rows.back());
            EXPECT_FALSE(rows.back()->playerName->text().empty()) << i;
        }
        const Ref<Texture2D> listed = Screen("state_panel.png");
        const auto [nameLow, nameHigh] = ScreenBox(rows.front()->playerName->sceneObject());
        EXPECT_GT(CountColour(listed, nameLow, nameHigh, Color::white()), 20) << "the first row's name is drawn";
        Ref<CoreGame::UI::Views::StateItemView> lifted;
        ASSERT_TRUE(RunUntil(
            [&] {
                for (const auto& row : rows)
                    if (row->valueText->text() == "10%")
                        lifted = row;
                return bool(lifted);
            },
            std::chrono::minutes(1)));
        EXPECT_TRUE(lifted->up->activeSelf());
        Screen("state_panel_buff.png");
        ASSERT_TRUE(RunUntil([&] { return lifted->valueText->text() == "0%"; }, std::chrono::minutes(1)));
        panel->mask->onClick->Invoke();
        RunFrames(2);
        EXPECT_FALSE(panel->sceneObject()->activeInHierarchy()) << "the panel's mask closes it";

        EXPECT_THAT(console.Errors(), testing::IsEmpty());
    });
}

// The plate that names the ball's owner stands clear of the match's buttons, which stay to be seen and tapped under it.
TEST(SampleHud, TheOwnersPlateLeavesTheMatchButtonsClear) {
    Testing::InOwnProcess([&] {
        BootSample();
        ClickOnceShown("menu_kick_off");
        Ref<FightMenuManager> root;
        ASSERT_TRUE(RunUntil(
            [&] {
                root = FightMenuManager::GetInstance();
                return root && root->ballOwnerInfo && root->ballOwnerInfo->sceneObject()->activeInHierarchy() &&
                       root->note && root->note->sceneObject()->activeInHierarchy();
            },
            std::chrono::minutes(1)));
        const auto [plateLow, plateHigh] = ScreenBox(root->ballOwnerInfo->sceneObject());
        const Ref<Transform> buttons = root->note->transform();
        int shown = 0;
        for (int i = 0; i < buttons->childCount(); ++i) {
            const Ref<SceneObject> button = buttons->GetChild(i)->sceneObject();
            if (!button->activeInHierarchy() || !button->GetComponent<UI::Button>())
                continue;
            ++shown;
            const auto [low, high] = ScreenBox(button);
            const bool overlaps =
                low.x < plateHigh.x && plateLow.x < high.x && low.y < plateHigh.y && plateLow.y < high.y;
            EXPECT_FALSE(overlaps) << button->name();
        }
        EXPECT_GE(shown, 5);
    });
}

// In play the score panel hides the pitch behind it, and the control menu's shown buttons stand in an even row: a
// pair that the match hides leaves no hole in it.
// The clock hangs below the score panel, over whatever the camera shows: its figures are edged in the panel's dark,
// so that they read over the pale sky of the opening shot too.
TEST(SampleHud, TheClockReadsOverTheSky) {
    Testing::InOwnProcess([&] {
        Screen::SetResolution(1280, 720, false);
        BootSample();
        ClickOnceShown("menu_kick_off");
        Ref<FightMenuManager> root;
        ASSERT_TRUE(RunUntil([&] {
            root = FightMenuManager::GetInstance();
            return root && root->teamScoreObject && root->teamScoreObject->activeInHierarchy();
        }));
        RunFrames(2);
        const auto picture = New<Texture2D>(1280, 720);
        picture->ReadPixels(Rect(0, 0, 1280, 720), 0, 0);
        const auto [low, high] = ScreenBox(root->teamScoreComponent->time->sceneObject());
        const auto isWhite = [](Color c) { return std::min({c.r, c.g, c.b}) > 0.9f; };
        const auto isDark = [](Color c) { return std::max({c.r, c.g, c.b}) < 0.3f; };
        int sky = 0, edges = 0, bare = 0;
        for (int y = int(low.y); y < int(high.y); ++y)
            for (int x = int(low.x); x < int(high.x) - 4; ++x) {
                const Color c = picture->GetPixel(x, y);
                sky += c.b > 0.75f && !isWhite(c) && !isDark(c);
                if (!isWhite(c) || isWhite(picture->GetPixel(x + 1, y)))
                    continue;
                // A figure's right-hand edge: the dark follows within three pixels.
                ++edges;
                bool edged = false;
                for (int step = 1; step <= 3; ++step)
                    edged = edged || isDark(picture->GetPixel(x + step, y));
                bare += !edged;
            }
        EXPECT_GT(sky, 200) << "the sky lies behind the clock";
        EXPECT_GT(edges, 20) << "the clock's figures";
        // The edging is four copies of the figures towards the corners, so a few pixels of a round figure's side
        // still meet the sky; without it every edge does.
        EXPECT_LT(bare * 4, edges) << bare << " edges of the figures meet the sky, of " << edges;
    });
}

TEST(SampleHud, TheScorePanelHidesThePitchAndTheMenuRowHasNoHole) {
    Testing::InOwnProcess([&] {
        Screen::SetResolution(1280, 720, false);
        BootSample();
        ClickOnceShown("menu_kick_off");
        Ref<FightMenuManager> root;
        ASSERT_TRUE(RunUntil(
            [&] {
                root = FightMenuManager::GetInstance();
                return root && root->note && root->note->sceneObject()->activeInHierarchy() &&
                       root->teamScoreObject->activeInHierarchy() &&
                       root->teamScoreObject->transform()->localScale() == Vector3::one();
            },
            std::chrono::minutes(1)));
        RunFrames(2);
        EXPECT_EQ(PixelsUnlikeThePlate(root->teamScoreObject), 0);

        std::vector<float> row;
        const Ref<Transform> buttons = root->note->transform();
        for (int i = 0; i < buttons->childCount(); ++i) {
            const Ref<SceneObject> button = buttons->GetChild(i)->sceneObject();
            if (button->activeInHierarchy() && button->GetComponent<UI::Button>())
                row.push_back(Cast<RectTransform>(button->transform())->anchoredPosition().x);
        }
        std::ranges::sort(row);
        ASSERT_GE(row.size(), 5u);
        EXPECT_FALSE(root->note->giveUp->sceneObject()->activeSelf()) << "a friendly has no end condition";
        for (size_t i = 2; i < row.size(); ++i)
            EXPECT_FLOAT_EQ(row[i] - row[i - 1], row[1] - row[0]) << "a hole before button " << i;
        EXPECT_NEAR(row.front() + row.back(), 0, 1) << "the row stands in the middle";
    });
}

// Before the friendly's kick-off, the page of the user's line-up lists his eleven by number and name, under a title
// that stands clear of the score panel: the numbers in a column of their own aligned on their right, and every name
// from one left edge beside them, also after a number of two digits.
TEST(SampleHud, TheLineUpPageListsTheElevenUnderItsTitle) {
    Testing::InOwnProcess([&] {
        BootSample();
        ClickOnceShown("menu_kick_off");
        const Ref<FightMenuManager> root = RootOnceShown([](const FightMenuManager& hud) -> Ref<SceneObject> {
            return hud.preMatchPanelView ? hud.preMatchPanelView->homeTeamFormationObj : nullptr;
        });
        ASSERT_TRUE(root);
        RunFrames(3);
        Screen("line_up.png");
        const Ref<Transform> page = root->preMatchPanelView->homeTeamFormationObj->transform();
        const Ref<Transform> names = page->Find("HomeList/HomeNames");
        const Ref<Transform> numbers = page->Find("HomeList/HomeNumbers");
        const Ref<Transform> title = page->Find("Title");
        ASSERT_TRUE(names && numbers && title);
        const auto linesOf = [](const Ref<Transform>& column) {
            const std::string list = column->sceneObject()->GetComponent<UI::Text>()->text();
            return Strings::Split(list, "\n", Strings::EmptyFields::Drop);
        };
        const std::vector<std::string> nameLines = linesOf(names), numberLines = linesOf(numbers);
        ASSERT_EQ(nameLines.size(), 11u);
        EXPECT_EQ(nameLines.front(), "R. Dravimor");
        EXPECT_EQ(nameLines.back(), "J. Jorvane");
        EXPECT_EQ(numberLines, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}));
        // Each line of a column as it stands on the screen: its height, and its left and right ends.
        struct Line {
            float y, left, right;
        };
        const auto laidOut = [](const Ref<Transform>& column) {
            const Ref<UI::Text> text = column->sceneObject()->GetComponent<UI::Text>();
            std::map<float, std::pair<float, float>, std::greater<>> rows;
            for (const Rect& cell : text->cachedTextGenerator()->Cells()) {
                const auto [at, added] = rows.try_emplace(cell.y, cell.x, cell.xMax());
                at->second = {std::min(at->second.first, cell.x), std::max(at->second.second, cell.xMax())};
            }
            const auto onScreen = [&](float x, float y) {
                return text->transform()->TransformPoint(Vector3(x, y, 0) / text->pixelsPerUnit());
            };
            std::vector<Line> lines;
            lines.reserve(rows.size());
            for (const auto& [y, span] : rows)
                lines.push_back({onScreen(span.first, y).y, onScreen(span.first, y).x, onScreen(span.second, y).x});
            return lines;
        };
        const std::vector<Line> nameRows = laidOut(names), numberRows = laidOut(numbers);
        ASSERT_EQ(nameRows.size(), 11u);
        ASSERT_EQ(numberRows.size(), 11u);
        for (size_t i = 0; i < nameRows.size(); ++i) {
            EXPECT_NEAR(nameRows[i].left, nameRows[0].left, 0.5f) << "the name of line " << i + 1;
            EXPECT_NEAR(numberRows[i].right, numberRows[0].right, 1.5f) << "the number of line " << i + 1;
            EXPECT_NEAR(numberRows[i].y, nameRows[i].y, 0.5f) << "line " << i + 1 << " stands on one height";
            EXPECT_GT(nameRows[i].left - numberRows[i].right, 10) << "a gap after the number of line " << i + 1;
        }
        // The two columns together stand in the middle under the title.
        float left = 1e9f, right = -1e9f;
        for (size_t i = 0; i < nameRows.size(); ++i)
            left = std::min(left, numberRows[i].left), right = std::max(right, nameRows[i].right);
        const auto [low, high] = ScreenBox(title->sceneObject());
        EXPECT_NEAR(left + right, low.x + high.x, 2);
        const auto [scoreLow, scoreHigh] = ScreenBox(root->teamScoreObject);
        EXPECT_LT(high.y, scoreLow.y) << "the title lies under the score panel";
        // The opening's skip and the line-up's own stand as one button: the page shows one "Skip".
        std::vector<std::pair<Vector2, Vector2>> skips;
        for (const Ref<UI::Text>& text : root->GetComponentsInChildren<UI::Text>())
            if (text->text() == "Skip")
                skips.push_back(ScreenBox(text->sceneObject()));
        ASSERT_EQ(skips.size(), 2u) << "the opening's skip and the line-up's";
        EXPECT_LT((skips[0].first - skips[1].first).magnitude(), 1.0f);
        EXPECT_LT((skips[0].second - skips[1].second).magnitude(), 1.0f);
    });
}

// The quest stage through the real client: the star of an athlete that its conditions name is drawn as a star beside
// his name, not as a square of its colour; the rings that count down the drawn shot and the drawn save stand clear of
// the match clock, which stays to be read; and the half-time panel stands over the quest's conditions, which stay on
// the screen beside it, so that both clubs' badges show on it as bright as each other, with the glow of each bar of its
// figures at the bar's end.
TEST(SampleHud, TheLabelsStarTheCountdownsAndTheHalfTimePanelShowWhole) {
    Testing::InOwnProcess([&] {
        setenv("QX_SAMPLE_KICK_OFF", "quest", 1);
        BootSample();
        std::map<const Object*, float> firstSeen;
        bool starLooked = false, shotLooked = false, halfLooked = false, foulLooked = false;
        float halfShown = -1;
        const auto clearOfTheClock = [](const Ref<FightMenuManager>& root, const Ref<SceneObject>& ring) {
            const auto [clockLow, clockHigh] = ScreenBox(root->teamScoreComponent->time->sceneObject());
            const auto [low, high] = ScreenBox(ring);
            EXPECT_FALSE(low.x < clockHigh.x && clockLow.x < high.x && low.y < clockHigh.y && clockLow.y < high.y)
                << ring->name() << " from " << low.ToString() << " to " << high.ToString();
        };
        ASSERT_TRUE(RunUntil(
            [&] {
                const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
                if (!root || !root->labelManager)
                    return false;
                for (int displayId = 0; displayId < 22 && !starLooked; ++displayId) {
                    const Ref<SceneObject> bar = root->labelManager->BarOf(displayId);
                    const Ref<LabelBarView> view = bar ? bar->GetComponent<LabelBarView>() : nullptr;
                    if (!view || !bar->activeInHierarchy() || !view->suggestedStar ||
                        !view->suggestedStar->activeInHierarchy())
                        continue;
                    const auto [at, added] = firstSeen.emplace(view.Get(), Time::realtimeSinceStartup());
                    if (Time::realtimeSinceStartup() - at->second < 0.5f)
                        continue;
                    starLooked = true;
                    const Ref<Texture2D> screen = Screen("label_star.png");
                    const auto [low, high] = ScreenBox(view->suggestedStar);
                    const float area = (high.x - low.x) * (high.y - low.y);
                    const int gold = CountColour(screen, low, high, Color(1, 0.9f, 0.2f));
                    // A five-pointed star covers under half of its square, a square all of it.
                    EXPECT_GT(gold, area * 0.15f) << view->labelInfo->labelText;
                    EXPECT_LT(gold, area * 0.6f) << view->labelInfo->labelText;
                }
                // The save's ring, laid out as the shot's, is looked at with it, as the stage's save may not come.
                const Ref<SceneObject> shot =
                    root->playerShootPanelComponent ? root->playerShootPanelComponent->countDownObj : nullptr;
                const Ref<SceneObject> save =
                    root->saveOperationComponent ? root->saveOperationComponent->countDownObj : nullptr;
                if (!shotLooked && shot && shot->activeInHierarchy() && save) {
                    shotLooked = true;
                    clearOfTheClock(root, shot);
                    clearOfTheClock(root, save);
                }
                // The booking's panel, once it stands whole, lies clear of the rows of the stage's conditions.
                const auto foul = root->athleteFoulInfo;
                if (!foulLooked && foul && foul->sceneObject()->activeInHierarchy() &&
                    foul->transform()->localScale().y > 0.99f && root->questConditions) {
                    foulLooked = true;
                    const auto [low, high] = ScreenBox(foul->sceneObject());
                    const Ref<Transform> rows = root->questConditions->transform();
                    EXPECT_GT(rows->childCount(), 0);
                    for (int i = 0; i < rows->childCount(); ++i) {
                        const auto [rowLow, rowHigh] = ScreenBox(rows->GetChild(i)->sceneObject());
                        EXPECT_FALSE(low.x < rowHigh.x && rowLow.x < high.x && low.y < rowHigh.y && rowLow.y < high.y)
                            << "the booking over the condition row " << i;
                    }
                }
                const auto half = root->matchDataPanel ? root->matchDataPanel->halfDataPanel : nullptr;
                if (!halfLooked && half && half->sceneObject()->activeInHierarchy() && half->title &&
                    half->title->playerLogo && half->title->opponentLogo) {
                    if (halfShown < 0)
                        halfShown = Time::realtimeSinceStartup();
                    // Once the panel has moved in.
                    if (Time::realtimeSinceStartup() - halfShown > 1.5f) {
                        halfLooked = true;
                        const Ref<Texture2D> screen = Screen("half_time.png");
                        // The white ring around each badge.
                        const auto ring = [&](const Ref<UI::Image>& logo) {
                            const auto [low, high] = ScreenBox(logo->sceneObject());
                            return CountColour(screen, low, high, Color(245 / 255.0f, 245 / 255.0f, 240 / 255.0f));
                        };
                        const int home = ring(half->title->playerLogo);
                        const int away = ring(half->title->opponentLogo);
                        EXPECT_GT(away, 100);
                        EXPECT_GT(home, away * 0.8f) << "the home badge is dimmed by what lies over it";
                        // The glow of each grown bar of the figures stands at its outer end, the left bar's left end.
                        int glows = 0;
                        const auto rows = half->datas;
                        EXPECT_TRUE(rows);
                        for (const auto& row :
                             {rows->shootDataView, rows->controlDataView, rows->stealDataView, rows->interceptDataView,
                              rows->foulDataView, rows->cornerDataView, rows->passDataView})
                            for (const bool left : {true, false}) {
                                const Ref<SceneObject> glow = left ? row->playerEffect : row->opponentEffect;
                                const Ref<UI::Image> bar = left ? row->playerPercent : row->opponentPercent;
                                if (!glow || !glow->activeInHierarchy())
                                    continue;
                                ++glows;
                                const auto [glowLow, glowHigh] = ScreenBox(glow);
                                const auto [barLow, barHigh] = ScreenBox(bar->sceneObject());
                                EXPECT_NEAR((glowLow.x + glowHigh.x) / 2, left ? barLow.x : barHigh.x, 1)
                                    << row->infoTitle->text() << (left ? ", the home bar" : ", the away bar");
                            }
                        EXPECT_GE(glows, 6);
                    }
                }
                return starLooked && shotLooked && halfLooked && foulLooked;
            },
            std::chrono::minutes(4)))
            << "star " << starLooked << ", countdowns " << shotLooked << ", half time " << halfLooked << ", booking "
            << foulLooked;
    });
}

// The staffed friendly, whose user plays a tactic of his own: the attack mentality's slider reaches the simulation,
// and the arrows of the tactic lie on the pitch in its tint, never farther than 38 m from the middle along it.
TEST(SampleHud, TheMentalitySliderTintsTheTacticsArrows) {
    Testing::InOwnProcess([&] {
        const ConsoleCapture console;
        setenv("QX_SAMPLE_KICK_OFF", "staffed", 1);
        BootSample();
        const Ref<FightMenuManager> root = RootOnceShown([](const FightMenuManager& hud) -> Ref<SceneObject> {
            return hud.note ? hud.note->sceneObject() : nullptr;
        });
        ASSERT_TRUE(root);
        const auto box = root->note->tacticsBox;
        const Ref<Transform> handle = box->transform()->Find("TacticsMentality");
        ASSERT_TRUE(handle);
        const auto slider = handle->GetComponent<UI::Slider>();
        const Ref<EmulatorInput> input = EmulatorInput::GetInstance();
        input->SetIsTacticsChanged(false);
        slider->value(5);
        EXPECT_TRUE(input->GetIsTacticsChanged());
        const auto arrows = root->tacticsArrow;
        ASSERT_TRUE(arrows);
        Ref<SceneObject> shown;
        List<Ref<Renderer>> group = nullptr;
        const std::array patterns{std::pair(arrows->defaultTacArrow1, arrows->deTac1RendGroup),
                                  std::pair(arrows->defaultTacArrow2, arrows->deTac2RendGroup),
                                  std::pair(arrows->defaultTacArrow3, arrows->deTac3RendGroup),
                                  std::pair(arrows->defaultTacArrow4, arrows->deTac4RendGroup),
                                  std::pair(arrows->defaultTacArrow5, arrows->deTac5RendGroup)};
        for (const auto& [arrow, renderers] : patterns)
            if (arrow->activeSelf()) {
                EXPECT_FALSE(shown) << "one pattern at a time";
                shown = arrow;
                group = renderers;
            }
        ASSERT_TRUE(shown);
        EXPECT_LE(std::abs(shown->transform()->position().z), 38.0f);
        for (const Ref<Renderer>& renderer : group)
            EXPECT_EQ(renderer->material()->GetColor("_TintColor"),
                      CoreGame::UI::Views::TacticsStadiumArrowView::MentalityColor(5));
        RunFrames(1);
        const Ref<Texture2D> withArrows = Screen("tactics_arrows.png");
        shown->SetActive(false);
        RunFrames(1);
        const Ref<Texture2D> without = Screen("tactics_arrows_hidden.png");
        shown->SetActive(true);
        EXPECT_GT(Changed(withArrows, without, Vector2(0, 0), Vector2(1279, 719)), 400) << "the arrows are drawn";
        EXPECT_THAT(console.Errors(), testing::IsEmpty());
    });
}

// The replay corner shows the client's logo over the match.
TEST(SampleHud, TheReplayCornerShowsTheLogo) {
    Testing::InOwnProcess([&] {
        BootSample();
        ClickOnceShown("menu_kick_off");
        const Ref<FightMenuManager> root =
            RootOnceShown([](const FightMenuManager& hud) -> Ref<SceneObject> { return hud.teamScoreObject; });
        ASSERT_TRUE(root);
        root->SetPanelActive(MatchConstants::CurrentUIPanel::REPLAY_LOGO_PANEL, true);
        RunFrames(2);
        ASSERT_TRUE(root->replayLogo->activeInHierarchy());
        const Ref<Texture2D> screen = Screen("replay_logo.png");
        const auto [low, high] = ScreenBox(root->gameLogo->sceneObject());
        // The badge's blue, 40, 120, 200.
        EXPECT_GT(CountColour(screen, low, high, Color(40 / 255.0f, 120 / 255.0f, 200 / 255.0f, 1)), 200);
    });
}
}
}
