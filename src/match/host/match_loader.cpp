/*
 * Turns a match description into a ready model and input, then hands over to the loading scene.
 * The choice between the main and the guide simulation is made first, because later module lookups
 * depend on it. A training camp builds its own description and goes through the same start, and a
 * retry refills the input through the same function.
 */
#include "match/host/match_loader.h"

#include "app/binding/lua_table_utils.h"
#include "app/binding/ui_world.h"
#include "foundation/diagnostics/profiler_utl.h"
#include "foundation/logging/log.h"
#include "match/host/bridge/core_game_controller.h"
#include "match/host/bridge/data_provider.h"
#include "match/host/emulator_input.h"
#include "match/models/match_info_model.h"
#include "match/models/script_data.h"
#include "match/scene/audio/music_manager.h"
#include "platform/engine/scene/waits.h"
#include "platform/runtime/threads/threads.h"
#include "script/binding/hosts/vantel_lua.h"

namespace qx {

namespace {

using CoreGame::UI::Models::MatchInfoModel;

constexpr const char* loadingScene = "Assets/QuarrixRes/Game/UI/Match/Loading/MatchLoading.vantel";
constexpr const char* trainingOpponentKit = "Middle01Gray";

// Only the value 1 selects the guide. A value that cannot be read is logged and the main
// simulation is used, so a match still starts.
bool AsksForGuideCore(const Vesper::LuaTable& description) {
    bool isGuide = false;
    try {
        isGuide = description.GetInPath<int>("baseInfo.isRunGuideCore") == 1;
    } catch (const Exception&) {
        Log::Error("MatchLoader StartMatch LuaTable [baseInfo.isRunGuideCore] is Null !!!!");
    }
    Log::Warning("MatchLoader StartMatch On Run ====>>> {}", isGuide ? " [ GuideCore ] " : " [ MainCore ] ");
    return isGuide;
}

// A weather that is absent or unknown to the config is not published, and "currentWeather" keeps
// its former value.
void PublishWeather(const MatchInfoModel& model) {
    const auto baseInfo = model.MatchBaseInfo();
    const auto weather = model.IsUseWeatherGrassTech() ? baseInfo->WeatherTech() : baseInfo->Weather();
    const auto config = CoreGame::UI::Models::DataModule("coregame.WeatherConfig");
    if (weather && config->ContainsKey(*weather))
        config->Set("currentWeather", *weather);
}

}

void MatchLoader::StartMatch(const Ref<Vesper::LuaTable>& data, bool isStartTrainingCamp) {
    MainThread::Require("Starting a match");
    // Tested before anything is changed, so a refused start leaves the model and the flags
    // untouched.
    if (CoreGame::CoreGameController::IsAlive())
        throw InvalidOperationException("The previous match's simulation has not ended yet.");
    ProfilerUtl::BeginSample("StartMatch");
    // Must be set before InitEmulatorInput, which takes its initializer module from the selected
    // simulation. Without a description the main one is used.
    isRunGuideCore = data && AsksForGuideCore(*data);
    isTrainingCamp = isStartTrainingCamp;
    DataProvider::Reset();
    MusicManager::Stop();

    const Ref<MatchInfoModel> model = MatchInfoModel::GetInstance();
    if (data)
        model->InitWithProtocol(data);
    else
        model->InitWithSimulationData();
    InitEmulatorInput();
    PublishWeather(*model);
    ProfilerUtl::EndSample("StartMatch");
    VantelLua::StartCoroutine(LoadLoadingScene());
}

void MatchLoader::StartTrainingCampMatch(const std::string& scenesInfoName,
                                         const std::optional<std::string>& trainingBaseTableName, bool hasReward,
                                         int isRunGuideCore) {
    // With 1, a scene name "X" is read from "guideEmulator.X"; any other value reads "emulator.X".
    // The same number goes into the description below, from which StartMatch selects the
    // simulation, so modules and simulation agree.
    const std::string prefix = isRunGuideCore == 1 ? "guideEmulator." : "emulator.";
    const auto description = LuaTableUtils::GetVesperTable(prefix + "TrainingCampInitializer");
    description->SetInPath("baseInfo.trainingCampScenesInfo", LuaTableUtils::GetVesperTable(prefix + scenesInfoName));
    description->SetInPath("baseInfo.trainingCampHasReward", hasReward);
    description->SetInPath("baseInfo.trainingBaseTableName", Value::From(trainingBaseTableName));
    // The cast keeps just the low bits of the tick count, the part that differs from one start to
    // the next. The seed may be negative.
    description->SetInPath("baseInfo.randSeed", static_cast<int>(DateTime::Now().Ticks));
    description->SetInPath("baseInfo.isRunGuideCore", isRunGuideCore);
    // Both shirts get the same kit, so the opponents look alike whichever of the two is worn.
    description->SetInPath("opponent.homeShirtID", trainingOpponentKit);
    description->SetInPath("opponent.awayShirtID", trainingOpponentKit);
    StartMatch(description, true);
}

// Needs a model that is already filled, as both texts are made from it.
void MatchLoader::InitEmulatorInput() {
    const Ref<MatchInfoModel> model = MatchInfoModel::GetInstance();
    const auto getInitializer = GetCoreVesperTable("emulator.InitializerFilter")->Get<GetInitializer>("getInitializer");
    const Ref<EmulatorInput> input = EmulatorInput::GetInstance();
    input->SetInitializerJson(ToJson(getInitializer(model->InitializerInfoTable())));
    input->SetFormationJson(ToJson(model->GetPlayerFormationInfo()->ToLuaTable()));
    // Cleared after the formation is stored: it is the starting one, not a change made during
    // play.
    input->SetIsFormationChanged(false);
    input->SetIsTacticsChanged(false);
}

Engine::Routine MatchLoader::LoadLoadingScene() {
    ProfilerUtl::BeginSample("LoadLoadingScene");
    co_yield New<Engine::WaitForEndOfFrame>();
    // Looked up after the wait, from the menus' world. The profiler sample ends before the call,
    // so the scene load is not counted in it.
    const auto loadScene = Vesper::UiWorld::Env()->Global()->GetInPath<LoadScene>("res.LoadScene");
    ProfilerUtl::EndSample("LoadLoadingScene");
    loadScene.Raise(loadingScene);
}

}
