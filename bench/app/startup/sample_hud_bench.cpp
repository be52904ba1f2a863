#include "match/host/bridge/data_provider.h"
#include "match/host/clock/time_line.h"
#include "match/host/hub/game_hub.h"
#include "match/hud/athlete_buff_views.h"
#include "match/hud/athlete_labels.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/label_bar_view.h"
#include "match/hud/match_ui.h"
#include "match/models/team/athlete.h"
#include "match/scene/players/player_manager.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/render/device/device.h"
#include "platform/engine/render/drawing.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/scene/scene_object.h"
#include "support/frames.h"
#include "support/own_process.h"
#include "support/startup_sample.h"
#include "support/timing.h"

#include <algorithm>
#include <ctime>
#include <functional>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;
using CoreGame::UI::Views::AthleteLabelData;
using CoreGame::UI::Views::FightMenuManager;
using CoreGame::UI::Views::MatchUI;

/// A frame of the sample match, drawn at 1280x720, and the device waited for.
void DrawnFrame() {
    RunFrames();
    Drawing::CatchUp();
    Device::Get().Read(*Drawing::ScreenTexture(), {0, 0, 1, 1});
}

/// The CPU time of all the client's threads, in nanoseconds. On a loaded machine the software rasterizer's threads
/// wait for their turns, which the wall clock counts and this does not.
double ProcessNanoseconds(const std::function<void()>& work) {
    timespec start{};
    timespec end{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
    work();
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &end);
    return static_cast<double>(end.tv_sec - start.tv_sec) * 1e9 + static_cast<double>(end.tv_nsec - start.tv_nsec);
}

/// Fills the interface as it is at its busiest: a bar over each of the 22 athletes, a notice rising over each, the
/// clock, the coach skills and the ball owner's marker.
void Busiest(const Ref<FightMenuManager>& root) {
    const Ref<MatchUI> ui = MatchUI::GetInstance();
    const Ref<PlayerManager> players = PlayerManager::GetInstance();
    for (int onfieldId = 0; onfieldId < 22; ++onfieldId) {
        const Ref<SceneObject> figure = players ? players->GetAthleteObject(onfieldId) : nullptr;
        const Ref<CoreGame::UI::Models::Athlete> athlete =
            ui ? ui->GetAthlete(GameHub::GetInstance()->GetAthleteId(onfieldId)) : nullptr;
        if (!figure || !athlete)
            continue;
        const Ref<AthleteLabelData> label = New<AthleteLabelData>();
        label->athlete = athlete;
        label->athleteObj = figure;
        label->labelText = athlete->DisplayName().value_or("");
        label->displayTime = 1000;
        root->DisplayLabel(label);
        if (root->athleteBuffViewManager)
            root->athleteBuffViewManager->AddBuffToAthlete(athlete, figure, List<std::string>{"+12% Pace"},
                                                           List<int>{1});
    }
    root->SetPanelActive(MatchConstants::CurrentUIPanel::TEAM_SCORE_PANEL, true);
    root->HighlightBallOwner(5);
}

void BusiestHudFrame(benchmark::State& state) {
    if (!Bench::InOwnProcess(state, __func__))
        return;
    Screen::SetResolution(1280, 720, false);
    BootSample();
    if (!RunUntilShown("menu_kick_off"))
        return state.SkipWithError("The sample did not start.");
    SceneObject::Find("menu_kick_off")->GetComponent<UI::Button>()->onClick->Invoke();
    const bool playing = RunUntil([] {
        const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
        return root && TimeLine::Exists() && TimeLine::GetInstance()->TLMatchTime() > 20;
    });
    const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
    if (!playing || !root)
        return state.SkipWithError("The sample match did not get going.");
    // Both sides draw the same still match: time stands while the frames are drawn.
    Time::timeScale(TimeLine::HELD_TIME_SCALE);
    Busiest(root);
    for (int frame = 0; frame < 30; ++frame)
        DrawnFrame();
    const int64_t warm = Object::LiveCount();
    int bars = 0;
    for (const Ref<CoreGame::UI::Views::LabelBarView>& bar :
         root->sceneObject()->GetComponentsInChildren<CoreGame::UI::Views::LabelBarView>(false))
        bars += bar->sceneObject()->activeInHierarchy() ? 1 : 0;
    Bench::ReportCount(state, "label bars shown", bars);
    const auto shown = [&] {
        root->sceneObject()->SetActive(true);
        DrawnFrame();
    };
    const auto hidden = [&] {
        root->sceneObject()->SetActive(false);
        DrawnFrame();
    };
    Bench::ReportRatio(
        state,
        {"a drawn 1280x720 frame of the sample match with the interface at its busiest (22 bars, 22 notices, clock, "
         "coach skills, marker)",
         "the same frame with the interface's root hidden", 1.25},
        1, shown, hidden);
    // The same pair in the work that all the threads did, which the machine's load moves far less.
    Bench::Fastest work;
    for (int round = 0; round < 15; ++round) {
        work.baseline = std::min(work.baseline, ProcessNanoseconds(hidden));
        work.measured = std::min(work.measured, ProcessNanoseconds(shown));
    }
    Bench::ReportRatio(
        state,
        {"the CPU time of all the client's threads for that frame", "the same with the interface's root hidden", 1.25},
        work);
    hidden();
    const int hiddenCalls = Drawing::DrawCallCount();
    shown();
    Bench::ReportCount(state, "draw calls of the interface at its busiest", Drawing::DrawCallCount() - hiddenCalls);
    root->sceneObject()->SetActive(true);
    Bench::ReportCount(state, "objects made while the warm interface drew",
                       static_cast<double>(Object::LiveCount() - warm), 0);
    Time::timeScale(1);
}
QX_BENCHMARK(BusiestHudFrame);

}
}
