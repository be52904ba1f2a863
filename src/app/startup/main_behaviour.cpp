/*
 * Runs the start-up as a chain of routines. Start shows the splashes the first time in a process
 * and otherwise goes straight to PreStartCheck, whose AllSteps waits for the SDK, updates
 * resources, rebuilds the index and hands over to the scripts. Awake fills `dataDict`, from which
 * the loading screen takes its elements and texts. A step that fails inside ShowingErrors does not
 * raise further but sets `hasFailed`, which AllSteps tests after each such step.
 */
#include "app/startup/main_behaviour.h"

#include "app/binding/lua_env.h"
#include "app/components/lua_behaviour.h"
#include "app/events/lua_event.h"
#include "app/startup/splash_manager.h"
#include "foundation/diagnostics/profiler_utl.h"
#include "foundation/logging/log.h"
#include "foundation/platform/plat_dependant.h"
#include "platform/engine/frame/application.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/scene/routine_steps.h"
#include "resources/ondemand/split_res_manager.h"
#include "resources/res_manager.h"

namespace qx {

using namespace Engine;

namespace {

constexpr float shortestSplash = 2;
constexpr float longestSplash = 4;

/// Nobody is there to read the loading screen.
void QuitIfHeadless() {
    if (Application::isHeadless())
        Application::Quit(1);
}

std::string AskSdk() {
    return VesperExt::LuaEvent::TrigClrEvent<std::string>("SDK_READY_TO_START");
}

void KeepDistributionFonts() {
    constexpr const char* placeholder = "Assets/QuarrixRes/Common/Fonts/QuarrixPlaceHolder.otf";
    constexpr std::array files{"Assets/QuarrixRes/Common/Fonts/DistributeFontInfo.fi.txt", placeholder};
    // Without the placeholder font neither file is marked or loaded.
    if (!ResManager::TryGetAssetDesc(placeholder))
        return;
    for (const char* file : files)
        ResManager::MarkPermanent(file);
    for (const char* file : files)
        ResManager::LoadRes(file);
}

}

void QrvVantelMainBehav::Awake() {
    SplitResManager::Init();
    ProfilerUtl::Init();
    PlatDependant::Init();
    if (dynRoot) {
        // The child is read after ApplySource, which loads it. Without a child or its component
        // `dataDict` stays null, and each lookup gives null.
        dynRoot->ApplySource();
        if (const Ref<LuaBehaviour> bound = dynRoot->Child() ? dynRoot->Child()->GetComponent<LuaBehaviour>() : nullptr)
            dataDict = bound->ExpandExVal();
    }
    if (textDesc())
        textDesc()->text(GetDataStr("DescStr"));
}

void QrvVantelMainBehav::Start() {
    Time::timeScale(1);
    Screen::sleepTimeout = SleepTimeout::NeverSleep;
    Application::targetFrameRate(30);
    StartRoutine(std::exchange(firstShowSplash, false) ? ShowSplashs() : PreStartCheck());
}

Routine QrvVantelMainBehav::ShowSplashs() {
    co_yield nullptr;
    if (splashs)
        splashs->ApplySource();
    const Ref<SceneObject> child = splashs ? splashs->Child() : nullptr;
    // The splash time is kept within 2 to 4: a `countShowTime` of 1 becomes 2, and 10 becomes 4.
    // Without a manager the check starts at once.
    if (const Ref<SplashManager> manager = child ? child->GetComponent<SplashManager>() : nullptr)
        Invoke("MyWaitForSecondsRealtime", Mathf::Clamp(manager->countShowTime, shortestSplash, longestSplash));
    else
        MyWaitForSecondsRealtime();
}

void QrvVantelMainBehav::MyWaitForSecondsRealtime() {
    StartRoutine(PreStartCheck());
}

Routine QrvVantelMainBehav::PreStartCheck() {
    // Handles what ShowingErrors does not cover, such as an error in the SDK wait or in the
    // scripts' main. The bare throw passes the same exception on, and needs Catching to call this
    // while it handles that exception.
    return Catching(AllSteps(), [](const std::exception&) {
        QuitIfHeadless();
        throw;
    });
}

Routine QrvVantelMainBehav::AllSteps() {
    // Cleared because a flag left from an earlier run would stop this one after its first guarded
    // step.
    hasFailed = false;
    co_yield WaitUntilSdkIsReady();
    co_yield ResManager::MovePendingUpdate({this, &QrvVantelMainBehav::LoadingReport});
    const bool usesPacks = SplitResManager::IsSplitResApp();
    co_yield ShowingErrors(usesPacks ? ReconcilePacks() : RefreshScriptsAndBundles());
    if (hasFailed)
        co_return;
    if (usesPacks)
        ResManager::GetCachedVersion();
    co_yield ShowingErrors(RebuildIndex());
    if (hasFailed)
        co_return;

    co_yield New<WaitForEndOfFrame>();
    KeepDistributionFonts();
    LoadingReport("WaitForBiReport", nullptr);
    // Lets the message be drawn first, as the scripts' main then runs without yielding until it
    // returns.
    co_yield New<WaitForEndOfFrame>();
    LuaBehaviour::luaEnv()->DoString("require 'main'", "chunk");
}

Routine QrvVantelMainBehav::WaitUntilSdkIsReady() {
    // An empty first answer, as when nothing handles the event, counts as ready. Once the wait has
    // begun only "ready" ends it: the answers "wait", "" and "ready" pass at the third.
    if (const std::string first = AskSdk(); first.empty() || first == "ready")
        co_return;
    do
        co_yield nullptr;
    while (AskSdk() != "ready");
}

Routine QrvVantelMainBehav::RefreshScriptsAndBundles() {
    const ResManager::ProgressReport report(this, &QrvVantelMainBehav::LoadingReport);
    // Phase 0 unpacks the scripts, phase 1 updates the bundles and phase 2 is left to
    // RebuildIndex. A new phase here needs a higher amount.
    SetLoadingPhaseAmount(3);
    SetLoadingPhase(0);
    co_yield ResManager::DecompressScriptBundle("default", report);
    for (const std::string& flag : ResManager::GetDistributeFlags())
        co_yield ResManager::DecompressScriptBundle("distribute/" + flag, report);
    SetLoadingPhase(loadingPhase + 1);
    co_yield ResManager::UpdateResourceBundleLocalAll(report);
}

Routine QrvVantelMainBehav::ReconcilePacks() {
    SetLoadingPhaseAmount(2);
    SetLoadingPhase(0);
    co_yield SplitResManager::CheckUpdateResAndAppResVersion({this, &QrvVantelMainBehav::LoadingReport});
}

Routine QrvVantelMainBehav::RebuildIndex() {
    // Adding 1 fits both ways here: from 1 to 2 of three phases after the bundles, or from 0 to 1
    // of two after the packs.
    SetLoadingPhase(loadingPhase + 1);
    co_yield ResManager::SplitResIndexAsyncAll({this, &QrvVantelMainBehav::LoadingReport});
}

Routine QrvVantelMainBehav::ShowingErrors(Routine step) {
    // The captured reference keeps the component alive for the handler. The exception ends here,
    // so the caller goes on after its co_yield and has to test `hasFailed`.
    return Catching(std::move(step), [self = Ref(this)](const std::exception& error) {
        Log::Exception(error);
        self->hasFailed = true;
        QuitIfHeadless();
        self->LoadingReportError();
    });
}

}
