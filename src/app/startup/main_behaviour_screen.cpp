/*
 * Turns the progress reports of the resource routines into the texts and the bar of the loading
 * screen. LoadingReport chooses by key: messages go to ShowMessage, while amounts and progress go
 * through SetPartAmount and SetPartProgress, which end in RefreshBar. The elements are looked up
 * on each use and passed over when missing, so the start-up goes on without them.
 */
#include "app/startup/main_behaviour.h"
#include "foundation/helpers/scene_helpers.h"
#include "resources/res_manager.h"
#include "script/dynamic/model/dynamic_helper.h"

#include <fmt/format.h>

// The loading screen.
namespace qx {

using namespace Engine;

namespace {

void Show(const Ref<Component>& element, bool isShown = true) {
    if (element)
        VantelGameObjectExtension::FastSetActive(element->sceneObject(), isShown);
}

/// The game's fonts cannot be loaded yet, so a loading text without one of its own takes the system's.
void SupplyFont(const Ref<UI::Text>& loading, const Ref<UI::Text>& description) {
    // Each report comes here, but once the loading text has the new font this test returns early,
    // so the font is made only once.
    if (!loading || loading->font() != Font::defaultFont())
        return;
    const Ref<Font> font = New<Font>();
    font->name("Arial");
    for (const Ref<UI::Text>& text : {loading, description}) {
        if (text) {
            text->font(font);
            text->fontStyle(FontStyle::Bold);
        }
    }
}

}

Ref<UI::Text> QrvVantelMainBehav::textLoading() const {
    return TryCast<UI::Text>(DataOf("loadingText1"));
}

Ref<UI::Text> QrvVantelMainBehav::textDesc() const {
    return TryCast<UI::Text>(DataOf("loadingText2"));
}

Ref<UI::Slider> QrvVantelMainBehav::sliderLoading() const {
    return TryCast<UI::Slider>(DataOf("loadingSlider"));
}

void QrvVantelMainBehav::LoadingReport(const std::string& key, const Value& val) {
    SupplyFont(textLoading(), textDesc());
    // This shows only the bar's parent; the bar itself is turned on by the keys for a first load,
    // a pending update or a run.
    if (sliderLoading())
        Show(sliderLoading()->transform()->parent());

    if (key == "Error") {
        ShowMessage("ErrorStr", true);
    } else if (key == "FirstLoad" || key == "PendingUpdate") {
        ShowMessage(key == "FirstLoad" ? "FirstLoadStr" : "PendingUpdateStr", true);
        Show(sliderLoading());
    } else if (key == "WaitForBiReport") {
        ShowMessage("WaitForBiReportStr", false);
    } else if (key == "Count") {
        // "Count" opens a part and "Progress" moves it on by one, whatever its value. After a
        // count of 8, three such reports give 3/8.
        SetPartAmount(static_cast<float>(DynamicHelper::ConvertType<int>(val)));
        ShowCount("0", val.ToString());
    } else if (key == "Progress") {
        SetPartProgress(partProgress + 1);
        ShowCount(Value(partProgress).ToString(), Value(partAmount).ToString());
    } else if (key == "Run") {
        ShowMessage("WaitForBiReportStr", true);
        Show(sliderLoading());
        // The value is a fraction: 0.25 becomes 25 of 100. The amount has to be set first, since
        // setting it puts the progress back to 0.
        SetPartAmount(100);
        SetPartProgress(DynamicHelper::ConvertType<float>(val) * 100);
    }
}

void QrvVantelMainBehav::LoadingReportError() {
    LoadingReport("Error", nullptr);
    ResManager::ResetCacheVersion();
}

void QrvVantelMainBehav::SetLoadingPhaseAmount(int cnt) {
    loadingPhaseAmount = std::max(cnt, 1);
    RefreshBar();
}

void QrvVantelMainBehav::SetLoadingPhase(int phase) {
    loadingPhase = phase;
    if (sliderLoading())
        SetPartProgress(0);
}

void QrvVantelMainBehav::SetPartAmount(float cnt) {
    // RefreshBar divides by this, so a count of 0 or less becomes 1.
    partAmount = cnt > 0 ? cnt : 1;
    SetPartProgress(0);
}

void QrvVantelMainBehav::SetPartProgress(float progress) {
    partProgress = progress;
    RefreshBar();
}

void QrvVantelMainBehav::ShowMessage(const char* key, bool withDescription) {
    Show(textLoading());
    Show(textDesc(), withDescription);
    if (textLoading())
        textLoading()->text(GetDataStr(key));
}

void QrvVantelMainBehav::ShowCount(const std::string& done, const std::string& whole) {
    // Phases count from 0 but are shown from 1, so phase 1 of three reads 2/3.
    if (textLoading())
        textLoading()->text(fmt::format("{} {}/{}, {} {}/{}.", GetDataStr("ProgressStr"), done, whole,
                                        GetDataStr("PhaseStr"), loadingPhase + 1, loadingPhaseAmount));
}

void QrvVantelMainBehav::RefreshBar() {
    if (const Ref<UI::Slider> bar = sliderLoading()) {
        bar->maxValue(static_cast<float>(loadingPhaseAmount));
        // Each phase takes one unit of the bar: phase 1 with 3 of 8 done gives 1.375, out of 3 for
        // three phases.
        bar->value(static_cast<float>(loadingPhase) + partProgress / partAmount);
    }
}

}
