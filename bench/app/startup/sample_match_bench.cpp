#include "match/host/bridge/core_game_controller.h"
#include "match/host/bridge/data_provider.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/scene/scene_object.h"
#include "support/frames.h"
#include "support/own_process.h"
#include "support/startup_sample.h"
#include "support/timing.h"

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;

/// The sample's friendly, from the click on kick-off until its game over, in fixed steps of 1/30 s, as
/// `--headless --fixed-step` runs it: its wall time against the match's length in real time.
void SampleMatchAgainstItsLength(benchmark::State& state) {
    if (!Bench::InOwnProcess(state, __func__))
        return;
    BootSample();
    if (!RunUntilShown("menu_kick_off"))
        return state.SkipWithError("The sample did not start.");
    SceneObject::Find("menu_kick_off")->GetComponent<UI::Button>()->onClick->Invoke();
    const int firstFrame = Time::frameCount();
    // Kick-off takes the menu away; the match is over when it comes back. Frames run back to back, with no pause.
    constexpr int mostFrames = 90 * 60 * 30;
    const auto runUntil = [&](const auto& condition) {
        while (!condition() && Time::frameCount() - firstFrame < mostFrames)
            RunFrames();
    };
    // The match has ended when the simulation waits at its game over and the clock has shown all it sent.
    const auto isOver = [] {
        const std::string operation = DataProvider::operationJson;
        return operation.find("GameOver") != std::string::npos &&
               DataProvider::publishedMatchTime >= DataProvider::latestTime;
    };
    double wall = 0;
    for ([[maybe_unused]] auto _ : state)
        wall = Bench::Nanoseconds([&] {
            runUntil([] { return !SceneObject::Find("menu_kick_off"); });
            runUntil(isOver);
        });
    const int frames = Time::frameCount() - firstFrame;
    if (!isOver())
        return state.SkipWithError("The match did not end.");
    // The settlement covers the end of the match, and its continue leaves as a user would.
    if (!RunUntilShown("BtnGameOverContinue"))
        return state.SkipWithError("The settlement's continue button did not show.");
    SceneObject::Find("BtnGameOverContinue")->GetComponent<UI::Button>()->onClick->Invoke();
    const auto isBack = [] { return SceneObject::Find("menu_kick_off") && !CoreGame::CoreGameController::IsAlive(); };
    runUntil(isBack);
    if (!isBack())
        return state.SkipWithError("The menu did not show again after the match.");
    const double length = frames / 30.0 * 1e9;
    Bench::Report(state, {.what = "a whole sample match, headless in fixed steps",
                          .against = "its length in real time",
                          .limit = 0.01,
                          .value = wall / length,
                          .measured = wall / frames,
                          .baseline = length / frames});
    Bench::ReportCount(state, "frames of the sample match", frames);
}
QX_BENCHMARK(SampleMatchAgainstItsLength);

}
}
