/*
 * Connects the match interface to the Lua functions in the script table of luaMatchUI. A call
 * fetches the table, looks the function up by name and runs it through CallScript, which logs an
 * exception instead of passing it on. A missing table or function makes the call do nothing. The
 * dialog methods choose a key, either fixed or from the match's base info, and the gallery request
 * gets its answer back through a static callback and flag.
 */
#include "app/components/lua_behaviour.h"
#include "foundation/logging/log.h"
#include "match/hud/match_ui.h"
#include "match/models/match_base_info.h"
#include "match/models/match_info_model.h"
#include "platform/engine/frame/debug.h"
#include "platform/runtime/threads/kept.h"

namespace qx::CoreGame::UI::Views {

using Models::MatchInfoModel;

namespace {

// Takes a pointer to the getter, so the unlock dialogs share one chain of null tests. An absent
// model, base info or key gives an empty string, and the dialog function is still called with it.
std::string KeyOfBaseInfo(std::optional<std::string> (Models::MatchBaseInfo::*key)() const) {
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    const Ref<Models::MatchBaseInfo> baseInfo = model ? model->MatchBaseInfo() : nullptr;
    return baseInfo ? ((*baseInfo).*key)().value_or("") : "";
}

}

Ref<Vesper::LuaTable> MatchUI::ScriptTable() const {
    return luaMatchUI ? luaMatchUI->lua() : nullptr;
}

// The insert succeeds only the first time a given text is seen, so a step repeated throughout a
// match logs one warning per missing thing.
void MatchUI::LogMissingOnce(std::string_view what) {
    if (loggedMissing.insert(std::string(what)).second)
        Log::Warning("The match interface has no {}; that step is skipped.", what);
}

// Runs the call before returning, which is why callers may capture their locals by reference. Only
// exceptions derived from std::exception are caught; anything else passes through.
void MatchUI::CallScript(std::string_view function, const std::function<void()>& call) {
    // A script that fails leaves the match going: the rest of the step, and any release of the simulation, run.
    try {
        call();
    } catch (const std::exception& error) {
        Log::Error("The match interface's {} failed: {}", function, error.what());
    }
}

void MatchUI::CallUpdateStatisticsData(const Entity::MatchKeyFrame& frame) {
    const Ref<Vesper::LuaTable> table = ScriptTable();
    if (!table)
        return;
    if (const auto update = table->Get<UpdateStatisticsData>("UpdateStatisticsData"))
        CallScript("UpdateStatisticsData", [&] { update(table, frame); });
}

// The table goes in as the first argument, the way Lua's colon call supplies self. The name must
// match the script's spelling exactly, including case.
void MatchUI::CallTableMethod(std::string_view function) {
    const Ref<Vesper::LuaTable> table = ScriptTable();
    if (!table)
        return;
    if (const auto method = table->Get<LuaBehaviourFunc>(std::string(function)))
        CallScript(function, [&] { method(table); });
}

void MatchUI::OnShowMatchTips() {
    PATCHABLE();
    CallTableMethod("onShowMatchTips");
}

void MatchUI::OnHideMatchTips() {
    PATCHABLE();
    CallTableMethod("onHideMatchTips");
}

void MatchUI::ShowDialogByTranslateKey(const std::string& dialogTranslateKey) {
    PATCHABLE(dialogTranslateKey);
    const Ref<Vesper::LuaTable> table = ScriptTable();
    if (!table)
        return;
    if (const auto show = table->Get<ShowDialogByTranslateKeyHandler>("ShowDialogByTranslateKey"))
        CallScript("ShowDialogByTranslateKey", [&] { show(table, dialogTranslateKey); });
}

// The script function has a capital L in Language, unlike this method, so the lookup name must not
// be copied from the method's.
void MatchUI::ShowDialogBylanguageKey(const std::string& dialogContentKey) {
    PATCHABLE(dialogContentKey);
    const Ref<Vesper::LuaTable> table = ScriptTable();
    if (!table)
        return;
    if (const auto show = table->Get<ShowDialogByLanguageKeyHandler>("ShowDialogByLanguageKey"))
        CallScript("ShowDialogByLanguageKey", [&] { show(table, dialogContentKey); });
}

void MatchUI::OnShowOpenAutoDialog() {
    PATCHABLE();
    ShowDialogByTranslateKey(KeyOfBaseInfo(&Models::MatchBaseInfo::AutoMatchUnlockedDescKey));
}

void MatchUI::OnShowOpenSkipDialog() {
    PATCHABLE();
    ShowDialogByTranslateKey(KeyOfBaseInfo(&Models::MatchBaseInfo::SkipMatchUnlockedDescKey));
}

void MatchUI::OnShowOpenAccelerateDialog() {
    PATCHABLE();
    ShowDialogByTranslateKey(KeyOfBaseInfo(&Models::MatchBaseInfo::AccelerationUnlockedDescKey));
}

void MatchUI::OnShowOpenTacticsDialog() {
    PATCHABLE();
    ShowDialogByTranslateKey(KeyOfBaseInfo(&Models::MatchBaseInfo::TacticsUnlockedDescKey));
}

void MatchUI::OnShowOpenChangeDialog() {
    PATCHABLE();
    ShowDialogByTranslateKey(KeyOfBaseInfo(&Models::MatchBaseInfo::ChangeAthleteUnlockedDescKey));
}

void MatchUI::OnShowOpenGiveUpDialog() {
    PATCHABLE();
    ShowDialogByTranslateKey(KeyOfBaseInfo(&Models::MatchBaseInfo::GiveUpMatchUnlockedDescKey));
}

void MatchUI::OnShowLadderRuleDialog() {
    PATCHABLE();
    ShowDialogBylanguageKey("ladderRule");
}

void MatchUI::OnShowArenaRuleDialog() {
    PATCHABLE();
    ShowDialogBylanguageKey("arenaRule");
}

void MatchUI::OnShowGuildWarRuleDialog() {
    PATCHABLE();
    ShowDialogBylanguageKey("guildWarRule");
}

void MatchUI::OnShowSkippedRecordInfoDialog() {
    PATCHABLE();
    ShowDialogBylanguageKey("skipRecordInfo");
}

void MatchUI::OnShowSimulatedRecordInfoDialog() {
    PATCHABLE();
    ShowDialogBylanguageKey("simulateRecordInfo");
}

void MatchUI::OnShowNoRecordInfoDialog() {
    PATCHABLE();
    ShowDialogBylanguageKey("noRecordInfo");
}

bool MatchUI::CheckAndRequestGalleryAuthorization() {
    PATCHABLE();
    Engine::Debug::LogError("CheckAndRequestGalleryAuthorization start");
    const Ref<Vesper::LuaTable> table = ScriptTable();
    const auto request =
        table ? table->Get<CheckAndRequestGalleryAuthorizationHandler>("CheckAndRequestGalleryAuthorization")
              : CheckAndRequestGalleryAuthorizationHandler();
    if (!request)
        return false;
    // The callback can only set the flag, so it is cleared before the request; otherwise an
    // earlier grant would answer for this one.
    galleryAuthorizationGranted = false;
    Engine::Debug::LogError("call lua start");
    // One delegate for the process, so that the scripts may keep it and compare it.
    GalleryAuthorizationHandler& callback = Kept<GalleryAuthorizationHandler>();
    if (!callback)
        callback = GalleryAuthorizationHandler(&MatchUI::GalleryAuthorizationCallback);
    CallScript("CheckAndRequestGalleryAuthorization", [&] { request(table, callback); });
    Engine::Debug::LogError("call lua complete");
    // Holds true only if the script ran the callback before its function returned. A script that
    // threw before calling back leaves it false.
    return galleryAuthorizationGranted;
}

void MatchUI::GalleryAuthorizationCallback() {
    PATCHABLE_STATIC();
    Engine::Debug::LogError("GalleryAuthorizationCallback callback");
    galleryAuthorizationGranted = true;
}

}
