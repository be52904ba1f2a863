/*
 * Loads the object templates of the match interface by asset path and keeps them in static fields,
 * either as a bare template or wrapped in a pool. Load fills the fields once and finishes with the
 * skill icons, whose ids come from a script table. Destroy empties the same fields and clears the
 * flag, so that a later Load starts afresh. LoadRes is the one way to ResManager here, and both
 * file-local helpers go through it. A pool hands out returned objects first and instantiates its
 * template when none is left.
 */
#include "match/hud/prefab_cache.h"

#include "app/binding/lua_table.h"
#include "match/hud/hud_scripts.h"
#include "match/models/dressing/asset_finder.h"
#include "platform/engine/scene/transform.h"
#include "platform/runtime/strings.h"
#include "resources/res_manager.h"

namespace qx {

using Engine::EngineObject;
using Engine::SceneObject;

// First in, first out: after A and then B are returned, the next two calls give A and B, and a
// third makes a new instance. A new instance comes as instantiated, with no parent set and not
// hidden here, and the pool does not remember it until it is returned.
Ref<SceneObject> PrefabPool::GetObject() {
    // A returned object that was destroyed meanwhile is dropped rather than handed out.
    while (!pool.empty()) {
        // Held by value, because pop_front destroys the queue's own entry.
        const Ref<SceneObject> object = pool.front();
        pool.pop_front();
        if (object)
            return object;
    }
    // The cast turns an instance that is not a scene object into none, so callers must check the
    // result.
    return prefab ? TryCast<SceneObject>(EngineObject::Instantiate(prefab)) : nullptr;
}

// None is ignored. Return an object once per use: the queue does not look for duplicates, and an
// object queued twice would be handed to two users.
void PrefabPool::ReturnObject(const Ref<SceneObject>& obj) {
    if (obj)
        pool.push_back(obj);
}

// Calls add up: 3 and then 2 leave five more objects waiting, if each instance can be made. A
// count of zero or less makes none.
void PrefabPool::Allocate(const Ref<Engine::Transform>& parent, int count) {
    if (!prefab)
        return;
    for (int i = 0; i < count; ++i) {
        const Ref<SceneObject> object = TryCast<SceneObject>(EngineObject::Instantiate(prefab));
        // A failed instance is skipped without another try, so fewer than `count` objects may be
        // queued.
        if (!object)
            continue;
        object->transform()->SetParent(parent, false);
        // Hidden before it is queued, which matches the state in which users return their objects.
        object->SetActive(false);
        pool.push_back(object);
    }
}

namespace {

// A single template is kept only when it is a scene object.
Ref<EngineObject> Template(const std::string& path) {
    // Without a type LoadRes uses the untyped load, so the kind of asset is checked by the cast,
    // and anything else becomes none.
    return TryCast<SceneObject>(PrefabCache::LoadRes(path, nullptr));
}

// The pool is made even when the load gives none. After Load the pool fields are therefore set,
// but GetObject on such a pool gives none and Allocate does nothing.
Ref<PrefabPool> Pool(const std::string& path) {
    return New<PrefabPool>(PrefabCache::LoadRes(path, TypeOf<SceneObject>()));
}

}

// A null `type` picks the load by name alone; otherwise the type is passed on to the resource
// manager.
Ref<EngineObject> PrefabCache::LoadRes(const std::string& assetName, const Type* type) {
    if (assetName.empty())
        return nullptr;
    using Quarrix::VantelFramework::ResManager;
    return type ? ResManager::LoadRes(assetName, type) : ResManager::LoadRes(assetName);
}

void PrefabCache::Load() {
    if (IsLoaded)
        return;
    // Set before the loads, so a call to Load made while they run returns at once. It does not
    // tell whether they succeeded: a template that failed stays none until Destroy and another
    // Load.
    IsLoaded = true;
    // In one fixed order, so that the loads of every match read the same in the log.
    labelBarPool = Pool("Assets/QuarrixRes/Game/UI/Match/Overlay/LabelBar.prefab");
    // Each field filled from here on needs its entry in Destroy as well, or it would keep its
    // asset referenced after the match.
    ManualOperateButtonPool = Pool("Assets/QuarrixRes/Game/UI/Match/Overlay/ManualOperate/ManualOperateButton.prefab");
    ManualOperateAttackSkillButtonPool =
        Pool("Assets/QuarrixRes/Game/UI/Match/Overlay/ManualOperate/ManualOperateAttackSkillButton.prefab");
    BallOwnerIndicatorObj = Template("Assets/QuarrixRes/Game/UI/Match/Overlay/ManualOperate/BallOwnerIndicator.prefab");
    ManualOperateDribbleSelectorObj =
        Template("Assets/QuarrixRes/Game/UI/Match/Overlay/ManualOperate/DribbleSelector.prefab");
    ManualOperatePassTargetSelectorObj =
        Template("Assets/QuarrixRes/Game/UI/Match/Overlay/ManualOperate/PassTargetSelector.prefab");
    CatchFootPrint = Template("Assets/QuarrixRes/Game/UI/Match/Overlay/ManualOperate/CatchFootPrint.prefab");
    SelectionComment = Template("Assets/QuarrixRes/Game/UI/Match/Overlay/ManualOperate/SelectionComment.prefab");
    ManualOperatePanelObj = Template("Assets/QuarrixRes/Game/UI/Match/Overlay/ManualOperate/ManualOperatePanel.prefab");
    FightMenu = Template("Assets/QuarrixRes/Game/UI/Match/Overlay/FightMenu.prefab");
    TrainingCamp = Template("Assets/QuarrixRes/Game/UI/Match/Overlay/TrainingCampMatchView.prefab");
    TrainingInNormalMatch = Template("Assets/QuarrixRes/Game/UI/Match/Overlay/TrainingInNormalMatch.prefab");
    PassSelector2D = Template("Assets/QuarrixRes/Game/UI/Match/Overlay/ManualOperate/PassSelector2D.prefab");
    PassTargetSelector2D =
        Template("Assets/QuarrixRes/Game/UI/Match/Overlay/ManualOperate/PassTargetSelector2D.prefab");
    SkillAreaCrossLow = Template("Assets/QuarrixRes/Game/UI/Match/Overlay/ManualOperate/SkillAreaCrossLow.prefab");
    questCondition = Template("Assets/QuarrixRes/Game/UI/Match/Overlay/QuestCondition.prefab");
    settlementQuestCondition = Template("Assets/QuarrixRes/Game/UI/Match/Overlay/SettlementQuestCondition.prefab");
    DribbleJoystick = Template("Assets/QuarrixRes/Game/UI/Match/Overlay/ManualOperate/DribbleJoystick.prefab");
    CancelDribble = Template("Assets/QuarrixRes/Game/UI/Match/Overlay/ManualOperate/CancelDribble.prefab");
    SuggestedPassTarget = Template("Assets/QuarrixRes/Game/UI/Match/Overlay/SuggestedPassTarget.prefab");
    SelectedPassTarget = Template("Assets/QuarrixRes/Game/UI/Match/Overlay/SelectedPassTarget.prefab");
    TacticsMenuButton = Template("Assets/QuarrixRes/Game/UI/Match/Overlay/TacticsMenuButton.prefab");
    HighlightItem = Template("Assets/QuarrixRes/Game/UI/Match/NewFightMenu/HighlightItem.prefab");
    CoachSkill = Template("Assets/QuarrixRes/Game/UI/Match/Overlay/CoachSkill/CoachSkill.prefab");
    CoachSkillDetail = Template("Assets/QuarrixRes/Game/UI/Match/Overlay/CoachSkill/CoachSkillDetail.prefab");
    LeftCoachShout = Template("Assets/QuarrixRes/Game/UI/Match/Overlay/CoachSkill/LeftCoachShout.prefab");
    RightCoachShout = Template("Assets/QuarrixRes/Game/UI/Match/Overlay/CoachSkill/RightCoachShout.prefab");
    ChallengeFailPop = Template("Assets/QuarrixRes/Game/UI/Match/Overlay/ChallengeFailPop.prefab");
    CommentaryPage = Template("Assets/QuarrixRes/Game/UI/Scene/PlayerGuide/CommentaryPage.prefab");
    AthleteBuffItemPool = Pool("Assets/QuarrixRes/Game/UI/Match/Overlay/AthleteBuffItem.prefab");
    AthleteBuffPool = Pool("Assets/QuarrixRes/Game/UI/Match/Overlay/AthleteBuff.prefab");
    AdvicedSkillAreaPool = Pool("Assets/QuarrixRes/Game/UI/Match/Overlay/ManualOperate/AdvicedSkillArea.prefab");
    FingerClick = Template("Assets/QuarrixRes/Game/UI/Match/Overlay/FingerClick.prefab");
    FullscreenEmptyButton = Template("Assets/QuarrixRes/Game/UI/Match/Overlay/FullScreenEmptyButton.prefab");
    // This step does not check IsLoaded itself, so it can also be called alone to rebuild the
    // icons.
    LoadSkillIcon();
}

// Starts from a new dictionary each time, so icons of an earlier call do not linger. A missing
// skill table leaves it empty rather than null.
void PrefabCache::LoadSkillIcon() {
    SkillIcon = Dictionary<std::string, Ref<Engine::Sprite>>();
    const Ref<Vesper::LuaTable> skills = CoreGame::UI::Views::HudScripts::Table("data.Skills");
    if (!skills)
        return;
    // The row keys are not used, so they are taken as plain values of whatever kind the table has.
    skills->ForEach<Value, Ref<Vesper::LuaTable>>([](const Value&, const Ref<Vesper::LuaTable>& row) {
        if (!row)
            return;
        // Read as optional, so that a row without the field is skipped instead of being taken for
        // an empty id.
        const std::optional<std::string> picIndex = row->Get<std::optional<std::string>>("picIndex");
        if (!picIndex)
            return;
        // Trimmed before the lookup, so that "12" and "12 " share one entry. Readers must use the
        // trimmed id as well.
        const std::string id = std::string(Strings::Trim(*picIndex));
        // The first row with an id wins, and later ones cost no further icon lookup once it is
        // stored.
        if (id.empty() || SkillIcon.ContainsKey(id))
            return;
        // An id whose icon is not found gets no entry, so readers must allow for a missing key. A
        // later row with the same id tries the lookup again.
        if (const Ref<Engine::Sprite> icon = AssetFinderCs::GetMatchSkillIcon(id))
            SkillIcon.Set(id, icon);
    });
}

// Goes through the addresses of the static fields, so each one is set to none in place. The two
// loops differ only in the type of reference held.
void PrefabCache::Destroy() {
    for (Ref<EngineObject>* held : {&FightMenu,
                                    &BallOwnerIndicatorObj,
                                    &ManualOperateDribbleSelectorObj,
                                    &ManualOperatePassTargetSelectorObj,
                                    &CatchFootPrint,
                                    &SelectionComment,
                                    &ManualOperatePanelObj,
                                    &TrainingCamp,
                                    &TrainingInNormalMatch,
                                    &PassSelector2D,
                                    &PassTargetSelector2D,
                                    &SkillAreaCrossLow,
                                    &questCondition,
                                    &settlementQuestCondition,
                                    &DribbleJoystick,
                                    &CancelDribble,
                                    &SuggestedPassTarget,
                                    &SelectedPassTarget,
                                    &TacticsMenuButton,
                                    &HighlightItem,
                                    &CoachSkill,
                                    &CoachSkillDetail,
                                    &LeftCoachShout,
                                    &RightCoachShout,
                                    &ChallengeFailPop,
                                    &CommentaryPage,
                                    &FingerClick,
                                    &FullscreenEmptyButton})
        *held = nullptr;
    for (Ref<PrefabPool>* held : {&labelBarPool, &ManualOperateButtonPool, &ManualOperateAttackSkillButtonPool,
                                  &AthleteBuffItemPool, &AthleteBuffPool, &AdvicedSkillAreaPool})
        *held = nullptr;
    // Null, not empty: the dictionary cannot be used again until LoadSkillIcon makes a new one.
    SkillIcon = nullptr;
    // Without this the next Load would return at once and leave the fields empty.
    IsLoaded = false;
}

}
