/*
 * Opens a scripted commentary page during a match and, when that page reports its closing, lets
 * the match clock run again. OnCloseCommentaryPage is handed to the page's script as its callback,
 * so the clock's release and the closed mark both wait for the script to call it.
 */
#include "match/results/training_in_normal_match.h"

#include "app/binding/lua_table.h"
#include "app/components/lua_behaviour.h"
#include "match/host/clock/time_line.h"
#include "match/hud/hud_scripts.h"
#include "match/results/settlement/results_helpers.h"
#include "resources/res_manager.h"

namespace qx::CoreGame::UI::Views {

using namespace Results;
using Quarrix::VantelFramework::ResManager;

void TrainingInNormalMatch::InitView() {
    PATCHABLE();
    // Without the table the pages show their keys: the overlay logs that and goes on.
    translationTable = HudScripts::Table("data.Translation");
    isClosedCommentaryPage(false);
}

void TrainingInNormalMatch::HideOperationTips() {
    PATCHABLE();
    Show(operationTipsBox, false);
}

void TrainingInNormalMatch::ShowCommentaryPage() {
    PATCHABLE();
    const Ref<Engine::EngineObject> original = ResManager::LoadRes(CommentaryPagePath);
    const Ref<Engine::SceneObject> page =
        original ? TryCast<Engine::SceneObject>(Engine::EngineObject::Instantiate(original)) : nullptr;
    // Each step gives null when the one before gave nothing, so the single test of initView covers
    // a missing prefab, script, table or function.
    const Ref<LuaBehaviour> script = page ? page->GetComponent<LuaBehaviour>() : nullptr;
    const Ref<Vesper::LuaTable> table = script ? script->lua() : nullptr;
    const InitCommentaryPageView initView = table ? table->Get<InitCommentaryPageView>("InitView") : nullptr;
    if (!initView) {
        Log::Error("TrainingInNormalMatch: the commentary page has no InitView");
        return;
    }
    initView(table, false, "test", "", Action<>(this, &TrainingInNormalMatch::OnCloseCommentaryPage), true);
}

void TrainingInNormalMatch::OnCloseCommentaryPage() {
    PATCHABLE();
    // The exchange returns the old value, so the clock is unfrozen on the first close only; a
    // second close just marks the page closed again.
    if (!std::exchange(clockReleased, true))
        if (const Ref<TimeLine> clock = TimeLine::GetInstance())
            clock->TLUnfreeze();
    isClosedCommentaryPage(true);
}

}
