/*
 * Builds the stadium's weather, goal nets and crowd once in Start, then passes later calls on to
 * them. Awake registers the instance that GetInstance hands out, and OnDestroy takes it back. Each
 * forwarding method tests its helper first, so a call that arrives before Start, or for a crowd
 * that was not asked for, simply does nothing.
 */
#include "match/scene/stadium/stadium_manager.h"

#include "foundation/diagnostics/functions_switcher.h"
#include "foundation/quality/quality_manager.h"
#include "match/host/singletons.h"
#include "match/models/match_info_model.h"
#include "match/scene/stadium/spectators.h"

namespace qx {

using namespace Engine;
using CoreGame::UI::Models::MatchInfoModel;

Ref<StadiumManager> StadiumManager::GetInstance() {
    return SceneRegistration<StadiumManager>::Get();
}

void StadiumManager::Awake() {
    SceneRegistration<StadiumManager>::Set(this);
}

void StadiumManager::OnDestroy() {
    SceneRegistration<StadiumManager>::Clear(this);
}

void StadiumManager::Start() {
    const Ref<MatchInfoModel> model = MatchInfoModel::GetInstance();
    matchBaseInfo = model ? model->MatchBaseInfo() : nullptr;
    // Without match info the weather gets a null config; InitWeather then returns at once and the
    // scene keeps its own light, sky and pitch.
    weather =
        New<WeatherManager>(matchBaseInfo ? matchBaseInfo->WeatherInfo() : nullptr, mainLight, pitchRender, bloomScript,
                            lightMapRoot, effectTransformRoot, ballRenderer, flagRenderers, ownDynamicSloganRenderer);
    nets = New<GoalNetManager>(goalNet1, goalNet2, goalNet1SkinMesh, goalNet2SkinMesh);
    weather->InitWeather();
    nets->InitGoalNet();
    // The flag is read only here, so turning it off later does not remove a crowd already made.
    if (isShowSpectators) {
        spectators = New<SpectatorsManager>();
        spectators->InitSpectators(QualityManager::GetLevel(), transform());
    }
    if (FunctionsSwitcher::CONFIG__DEBUG_MATCH_SCENE && debugToolsCanvas)
        debugToolsCanvas->SetActive(true);
}

void StadiumManager::EnableGoalNet() {
    if (!nets)
        return;
    nets->EnableGoalNet();
    StartRoutine(nets->GoalNetFadding());
}

void StadiumManager::DisableGoalNet() {
    if (nets)
        nets->DisableGoalNet();
}

void StadiumManager::TransparentizeGoalNet() {
    if (nets)
        nets->SetAlpha(GoalNetManager::FadedAlpha);
}

void StadiumManager::UndoTransparentizeGoalNet() {
    if (nets)
        nets->SetAlpha(1);
}

bool StadiumManager::CheckGoalNetIsTransparent() {
    // Before the nets exist the answer is false, the same as for opaque nets.
    return nets && nets->IsTransparent();
}

void StadiumManager::OnGoal(const std::string& side) {
    if (spectators)
        spectators->OnGoal(side);
}

void StadiumManager::OnMatchEvent() {
    if (spectators)
        spectators->OnMatchEvent();
}

void StadiumManager::PlaySpectatorsCalmAnimation() {
    if (spectators)
        spectators->PlaySpectatorsCalmAnimation();
}

}
