#pragma once

#include "platform/engine/canvas/text/text.h"
#include "platform/engine/canvas/widgets/slider.h"
#include "resources/components/dynamic_load_prefab.h"

namespace qx {

/// The first scene's component: shows the splashes, brings scripts and resources up to date behind a loading screen,
/// and then runs the scripts' "main". When that fails in a headless run, the program ends with status 1.
class REFLECT QrvVantelMainBehav final : public Engine::Behaviour {
public:
    /// Load the loading screen and the splashes; either may be unset.
    Ref<DynamicLoadPrefab> dynRoot;
    Ref<DynamicLoadPrefab> splashs;

    /// The loading screen's elements, from the extra values of its script-bound component. Any may be missing.
    PROPERTY Ref<Engine::UI::Text> textLoading() const;
    PROPERTY Ref<Engine::UI::Text> textDesc() const;
    PROPERTY Ref<Engine::UI::Slider> sliderLoading() const;
    std::string GetDataStr(const std::string& key) const { return DataOf(key).ToString(); }

    Engine::Routine ShowSplashs();
    /// Starts the check, once the splashes have had their time.
    void MyWaitForSecondsRealtime();
    Engine::Routine PreStartCheck();

    /// Takes the progress reports of the resource routines.
    void LoadingReport(const std::string& key, const Value& val);
    /// Shows the error text, and has the next start count everything as out of date.
    void LoadingReportError();
    /// The bar runs over all phases; within one it shows the progress of the current part.
    void SetLoadingPhaseAmount(int cnt);
    void SetLoadingPhase(int phase);
    void SetPartAmount(float cnt);
    void SetPartProgress(float progress);

private:
    void Awake() override;
    void Start() override;

    Engine::Routine AllSteps();
    Engine::Routine WaitUntilSdkIsReady();
    Engine::Routine RefreshScriptsAndBundles();
    Engine::Routine ReconcilePacks();
    Engine::Routine RebuildIndex();
    /// Runs the step; when it raises, the error is shown and `hasFailed` set.
    Engine::Routine ShowingErrors(Engine::Routine step);

    Value DataOf(const std::string& key) const { return dataDict ? dataDict.GetOr(key, nullptr) : nullptr; }
    void ShowMessage(const char* key, bool withDescription);
    void ShowCount(const std::string& done, const std::string& whole);
    void RefreshBar();

    static inline bool firstShowSplash = true;
    Dictionary<std::string, Value> dataDict = nullptr;
    int loadingPhase = 0;
    int loadingPhaseAmount = 1;
    float partProgress = 0;
    float partAmount = 1;
    bool hasFailed = false;
};

}
