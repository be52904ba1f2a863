/*
 * Puts tutorial material over the match screen: two training overlays, and commentary pages that
 * explain a control and carry a close callback which can point the guide arrow at its button.
 * Pages are opened through OpenCommentaryPage, which hands the text, the audio name and the
 * callback to the page's Lua script. The one-time tips depend on state kept in the menu manager:
 * each tip has a flag that blocks it once shown, and the skip tip also needs SetIsGoal to have
 * recorded a goal.
 */
#include "app/binding/lua_table.h"
#include "app/components/lua_behaviour.h"
#include "foundation/language/language_converter.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/hud_scripts.h"
#include "match/hud/menu/note_panel_view.h"
#include "match/hud/prefab_cache.h"
#include "match/models/match_base_info.h"
#include "match/models/match_info_model.h"
#include "match/results/training_camp_match_view.h"
#include "match/results/training_in_normal_match.h"
#include "platform/engine/canvas/rect_transform.h"
#include "resources/res_manager.h"

namespace qx::CoreGame::UI::Views {

using namespace Engine;
using Quarrix::VantelFramework::ResManager;

namespace {

constexpr const char* SkipGuidePagePath = "Assets/QuarrixRes/Game/UI/Scene/PlayerGuide/CommentaryPage.prefab";

// A copy of the template at the scene's root, with its script's "InitView" called; the page then belongs to the
// script.
void OpenCommentaryPage(const Ref<EngineObject>& prefab, bool isShowGuideOnClose, const std::string& text,
                        const std::string& audioName, const Action<>& closeCallback, bool isDisableTypewriter) {
    // Each step passes an empty result on to the next, so a null template, one that is not a scene
    // object, or a page without a script or an "InitView" ends without the call.
    const Ref<SceneObject> page = prefab ? TryCast<SceneObject>(EngineObject::Instantiate(prefab)) : nullptr;
    const Ref<LuaBehaviour> script = page ? page->GetComponent<LuaBehaviour>() : nullptr;
    const Ref<Vesper::LuaTable> table = script ? script->lua() : nullptr;
    const auto initView = table ? table->Get<TrainingCampMatchView::InitCommentaryPageView>("InitView") : nullptr;
    if (initView)
        initView(table, isShowGuideOnClose, text, audioName, closeCallback, isDisableTypewriter);
}

// The control menu's guide arrow at one button, while the menu lives.
Action<> GuideArrow(const Ref<NotePanelView>& note, void (NotePanelView::*tip)()) {
    // The callback is handed to a page's script and may run after the menu has gone. A strong
    // reference would keep the menu alive until then; the weak one turns a late call into nothing.
    const Weak<NotePanelView> weak(note);
    return Action<>([weak, tip] {
        if (const Ref<NotePanelView> menu = weak.Lock())
            ((*menu).*tip)();
    });
}

}

void FightMenuManager::InitTrainingCampView() {
    PATCHABLE();
    if (!PrefabCache::TrainingCamp || !trainingCampParent)
        return;
    const Ref<SceneObject> overlay = TryCast<SceneObject>(
        EngineObject::Instantiate(PrefabCache::TrainingCamp, Ref<Transform>(trainingCampParent), false));
    // An overlay without the view component leaves the field null, and IsClosedCommentaryPage then
    // treats the page as closed.
    trainingCampMatchView = overlay ? overlay->GetComponent<TrainingCampMatchView>() : nullptr;
    if (trainingCampMatchView)
        trainingCampMatchView->InitView();
}

// Hangs under the same parent as the training camp overlay, and likewise does nothing while the
// template or the parent is missing.
void FightMenuManager::InitTrainingInNormalMatch() {
    PATCHABLE();
    if (!PrefabCache::TrainingInNormalMatch || !trainingCampParent)
        return;
    const Ref<SceneObject> overlay = TryCast<SceneObject>(
        EngineObject::Instantiate(PrefabCache::TrainingInNormalMatch, Ref<Transform>(trainingCampParent), false));
    trainingInNormalMatch = overlay ? overlay->GetComponent<TrainingInNormalMatch>() : nullptr;
    if (trainingInNormalMatch)
        trainingInNormalMatch->InitView();
}

void FightMenuManager::ClearTrainingInNormalMatch() {
    PATCHABLE();
    // Destroys the whole overlay object, not just the script component on it.
    if (trainingInNormalMatch)
        EngineObject::Destroy(trainingInNormalMatch->sceneObject());
}

// Only a training camp match whose overlay was built can answer false. Everything else counts as
// closed, so a caller waiting for the page is not held up where there is none.
bool FightMenuManager::IsClosedCommentaryPage() {
    PATCHABLE();
    const Ref<Models::MatchInfoModel> model = HudScripts::Described(matchInfoModel);
    if (model && model->IsTrainingCampMatch() && trainingCampMatchView)
        return trainingCampMatchView->isClosedCommentaryPage();
    return true;
}

// Both ways to the skip tip test this flag, so it has to be set before they are called.
void FightMenuManager::SetIsGoal(bool goal) {
    PATCHABLE(goal);
    isGoal = goal;
}

void FightMenuManager::OnNormalPlayOnAfterMakeAGoal() {
    PATCHABLE();
    if (hasShowSkipGuide || !isGoal)
        return;
    // The stage comes from the scripts. With no stage configured, or another one being played, the
    // method leaves before the one-time flag is set, so a later call can still open the guide.
    const auto stageId = HudScripts::GuideStageId("skipGuideStageId");
    if (!stageId || *stageId != currentMatchStageId)
        return;
    // The ShowSkipTip case below tests the same flag, so whichever path comes first uses up the
    // tip for both.
    hasShowSkipGuide = true;
    OpenCommentaryPage(ResManager::LoadRes(SkipGuidePagePath), false,
                       LanguageConverter::GetLangValue("match_skip_guide"), "break_1",
                       GuideArrow(note, &NotePanelView::TipToSkip), false);
}

// The dialog text arrives as a language key and is translated here, while the audio name is passed
// on as it is.
void FightMenuManager::ShowCommentaryPage(bool isShowGuideOnClose, const std::string& dialogTextKey,
                                          const std::string& audioName, const CloseCallback& closeCallback,
                                          bool isDisableTypewriter) {
    PATCHABLE(isShowGuideOnClose, dialogTextKey, audioName, closeCallback, isDisableTypewriter);
    OpenCommentaryPage(PrefabCache::CommentaryPage, isShowGuideOnClose, LanguageConverter::GetLangValue(dialogTextKey),
                       audioName, closeCallback, isDisableTypewriter);
}

void FightMenuManager::ShowCommentaryPage(CommentaryType type) {
    PATCHABLE(type);
    const Ref<Models::MatchInfoModel> model = HudScripts::Described(matchInfoModel);
    const Ref<Models::MatchBaseInfo> info = model ? model->MatchBaseInfo() : nullptr;
    if (!info)
        return;
    switch (type) {
    case CommentaryType::ShowAccelerateTip:
        // The flag is set only after the match info has agreed, so a refusal now does not spend
        // the tip.
        if (hasShowAccelerateGuide || !info->NeedShowAccelerateTip())
            return;
        hasShowAccelerateGuide = true;
        ShowCommentaryPage(false, "match_accelerate_guide_ww", "break_1",
                           GuideArrow(note, &NotePanelView::TipToAccelerate), false);
        return;
    case CommentaryType::ShowSkipTip:
        if (hasShowSkipGuide || !isGoal || !info->NeedShowSkipTip())
            return;
        hasShowSkipGuide = true;
        // The skip control is made visible before the page opens, so that it is already up when
        // the close callback tips to it.
        if (note)
            note->SetSkipVisible();
        ShowCommentaryPage(false, "match_skip_guide_ww", "break_1", GuideArrow(note, &NotePanelView::TipToSkip), false);
        return;
    case CommentaryType::ShowChangeTip:
        if (hasShowChangeGuide || !info->NeedShowChangeTip())
            return;
        hasShowChangeGuide = true;
        ShowCommentaryPage(false, "match_change_guide_ww", "break_1", GuideArrow(note, &NotePanelView::TipToChange),
                           false);
        return;
    }
}

}
