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

Ref<SceneObject> PrefabPool::GetObject() {
    // A returned object that was destroyed meanwhile is dropped rather than handed out.
    while (!pool.empty()) {
        const Ref<SceneObject> object = pool.front();
        pool.pop_front();
        if (object)
            return object;
    }
    return prefab ? TryCast<SceneObject>(EngineObject::Instantiate(prefab)) : nullptr;
}

void PrefabPool::ReturnObject(const Ref<SceneObject>& obj) {
    if (obj)
        pool.push_back(obj);
}

void PrefabPool::Allocate(const Ref<Engine::Transform>& parent, int count) {
    if (!prefab)
        return;
    for (int i = 0; i < count; ++i) {
        const Ref<SceneObject> object = TryCast<SceneObject>(EngineObject::Instantiate(prefab));
        if (!object)
            continue;
        object->transform()->SetParent(parent, false);
        object->SetActive(false);
        pool.push_back(object);
    }
}

namespace {

constexpr std::string_view Match = "Assets/QuarrixRes/Game/UI/Match/";

Ref<EngineObject> Template(std::string_view path) {
    return TryCast<SceneObject>(PrefabCache::LoadRes(std::string(Match) + std::string(path), nullptr));
}

Ref<PrefabPool> Pool(std::string_view path) {
    return New<PrefabPool>(PrefabCache::LoadRes(std::string(Match) + std::string(path), TypeOf<SceneObject>()));
}

}

Ref<EngineObject> PrefabCache::LoadRes(const std::string& assetName, const Type* type) {
    if (assetName.empty())
        return nullptr;
    using Quarrix::VantelFramework::ResManager;
    return type ? ResManager::LoadRes(assetName, type) : ResManager::LoadRes(assetName);
}

void PrefabCache::Load() {
    if (IsLoaded)
        return;
    IsLoaded = true;
    FightMenu = Template("Overlay/FightMenu.prefab");
    labelBarPool = Pool("Overlay/LabelBar.prefab");
    ManualOperateButtonPool = Pool("Overlay/ManualOperate/ManualOperateButton.prefab");
    ManualOperateAttackSkillButtonPool = Pool("Overlay/ManualOperate/ManualOperateAttackSkillButton.prefab");
    BallOwnerIndicatorObj = Template("Overlay/ManualOperate/BallOwnerIndicator.prefab");
    ManualOperateDribbleSelectorObj = Template("Overlay/ManualOperate/DribbleSelector.prefab");
    ManualOperatePassTargetSelectorObj = Template("Overlay/ManualOperate/PassTargetSelector.prefab");
    CatchFootPrint = Template("Overlay/ManualOperate/CatchFootPrint.prefab");
    SelectionComment = Template("Overlay/ManualOperate/SelectionComment.prefab");
    ManualOperatePanelObj = Template("Overlay/ManualOperate/ManualOperatePanel.prefab");
    TrainingCamp = Template("Overlay/TrainingCampMatchView.prefab");
    TrainingInNormalMatch = Template("Overlay/TrainingInNormalMatch.prefab");
    PassSelector2D = Template("Overlay/ManualOperate/PassSelector2D.prefab");
    PassTargetSelector2D = Template("Overlay/ManualOperate/PassTargetSelector2D.prefab");
    SkillAreaCrossLow = Template("Overlay/ManualOperate/SkillAreaCrossLow.prefab");
    questCondition = Template("Overlay/QuestCondition.prefab");
    settlementQuestCondition = Template("Overlay/SettlementQuestCondition.prefab");
    DribbleJoystick = Template("Overlay/ManualOperate/DribbleJoystick.prefab");
    CancelDribble = Template("Overlay/ManualOperate/CancelDribble.prefab");
    SuggestedPassTarget = Template("Overlay/SuggestedPassTarget.prefab");
    SelectedPassTarget = Template("Overlay/SelectedPassTarget.prefab");
    TacticsMenuButton = Template("Overlay/TacticsMenuButton.prefab");
    HighlightItem = Template("NewFightMenu/HighlightItem.prefab");
    CoachSkill = Template("Overlay/CoachSkill/CoachSkill.prefab");
    CoachSkillDetail = Template("Overlay/CoachSkill/CoachSkillDetail.prefab");
    LeftCoachShout = Template("Overlay/CoachSkill/LeftCoachShout.prefab");
    RightCoachShout = Template("Overlay/CoachSkill/RightCoachShout.prefab");
    ChallengeFailPop = Template("Overlay/ChallengeFailPop.prefab");
    CommentaryPage =
        TryCast<SceneObject>(LoadRes("Assets/QuarrixRes/Game/UI/Scene/PlayerGuide/CommentaryPage.prefab", nullptr));
    AthleteBuffItemPool = Pool("Overlay/AthleteBuffItem.prefab");
    AthleteBuffPool = Pool("Overlay/AthleteBuff.prefab");
    AdvicedSkillAreaPool = Pool("Overlay/ManualOperate/AdvicedSkillArea.prefab");
    FingerClick = Template("Overlay/FingerClick.prefab");
    FullscreenEmptyButton = Template("Overlay/FullScreenEmptyButton.prefab");
    LoadSkillIcon();
}

void PrefabCache::LoadSkillIcon() {
    SkillIcon = Dictionary<std::string, Ref<Engine::Sprite>>();
    const Ref<Vesper::LuaTable> skills = CoreGame::UI::Views::HudScripts::Table("data.Skills");
    if (!skills)
        return;
    skills->ForEach<Value, Ref<Vesper::LuaTable>>([](const Value&, const Ref<Vesper::LuaTable>& row) {
        if (!row)
            return;
        const std::optional<std::string> picIndex = row->Get<std::optional<std::string>>("picIndex");
        if (!picIndex)
            return;
        const std::string id = std::string(Strings::Trim(*picIndex));
        if (id.empty() || SkillIcon.ContainsKey(id))
            return;
        if (const Ref<Engine::Sprite> icon = AssetFinderCs::GetMatchSkillIcon(id))
            SkillIcon.Set(id, icon);
    });
}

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
    SkillIcon = nullptr;
    IsLoaded = false;
}

}
