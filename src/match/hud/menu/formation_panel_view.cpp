/*
 * Hosts the scripted formation page and carries its result into the match. Init hands the page the
 * team and match type, and the two buttons lead to Back or Save. Save reads the table the page
 * returns, queues it as JSON for the emulator input, and leaves a callback that updates the models
 * after deployment. Init has to run before the cached model is used.
 */
#include "match/hud/menu/formation_panel_view.h"

#include "app/components/lua_behaviour.h"
#include "foundation/logging/glog.h"
#include "match/host/emulator_input.h"
#include "match/host/match_loader.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/hud_view_helpers.h"
#include "match/models/match_info_model.h"
#include "platform/engine/canvas/widgets/button.h"

namespace qx::CoreGame::UI::Views {

using namespace HudView;
using Models::MatchInfoModel;
using Vesper::LuaTable;

namespace {

constexpr const char* KeyPlayers[] = {"captain", "cornerKicker", "penaltyKicker", "freeKickShooter", "freeKickPasser"};

// A missing function comes back as an empty handler with a warning, so callers must test the
// result before calling it.
template <class Handler>
Handler PageFunction(const Ref<LuaBehaviour>& page, std::string_view name) {
    Handler handler = LuaBehaviour::FindHandler<Handler>(page, name);
    if (!handler)
        WarnOnce("The formation page has no function " + std::string(name));
    return handler;
}

}

void FormationPanelView::Start() {
    PATCHABLE();
    BindAll();
}

void FormationPanelView::Init() {
    PATCHABLE();
    matchInfoModel = MatchInfoModel::GetInstance();
    fightMenuManager = FightMenuManager::GetInstance();
    const auto initView = PageFunction<LuaBehaviourInitFormationView>(MatchFormationView, "InitView");
    if (!initView)
        return;
    const Ref<Models::Team> team = matchInfoModel->PlayerTeam();
    LuaBehaviour::CallHandler(MatchFormationView, initView, team ? team->TeamInfoTable() : nullptr,
                              matchInfoModel->MatchBaseInfo()->MatchType().value_or(""));
}

void FormationPanelView::Refresh() {
    PATCHABLE();
    const auto refresh = PageFunction<LuaBehaviourRefreshFormationView>(MatchFormationView, "RefreshPage");
    if (refresh)
        LuaBehaviour::CallHandler(MatchFormationView, refresh);
}

void FormationPanelView::BindAll() {
    PATCHABLE();
    const Weak<FormationPanelView> weak(this);
    // Listeners hold weak handles, so a button does not keep the panel alive.
    if (BackBtn)
        BackBtn->onClick->AddListener(Action<>([weak] {
            if (const Ref<FormationPanelView> self = weak.Lock())
                self->Back();
        }));
    if (SaveBtn)
        SaveBtn->onClick->AddListener(Action<>([weak] {
            if (const Ref<FormationPanelView> self = weak.Lock())
                self->Save();
        }));
}

void FormationPanelView::Back() {
    PATCHABLE();
    sceneObject()->SetActive(false);
    // Falls back to the instance when Init has not cached a manager. The note menu returns only
    // while it is interactable.
    const Ref<FightMenuManager> root = fightMenuManager ? fightMenuManager : FightMenuManager::GetInstance();
    if (root && root->noteMenuInteractable)
        root->SetPanelActive(MatchConstants::CurrentUIPanel::NOTE_MENU_PANEL, true);
}

void FormationPanelView::Save() {
    PATCHABLE();
    const auto save = PageFunction<LuaBehaviourSaveFormation>(MatchFormationView, "SaveFormation");
    if (!save || !MatchFormationView || !MatchFormationView->lua())
        return;
    const Ref<LuaTable> saved = save(MatchFormationView->lua());
    if (!saved) {
        WarnOnce("The formation page saved no formation");
        Back();
        return;
    }
    const int formationId = saved->Get<int>("formation");
    List<int> roles;
    if (const Ref<LuaTable> athletes = saved->Get<Ref<LuaTable>>("athletes"))
        for (int i = 1; i <= athletes->Length(); ++i)
            if (const Ref<LuaTable> athlete = athletes->Get<Ref<LuaTable>>(i))
                roles.Add(athlete->Get<int>("role"));
    const Ref<LuaTable> keyPlayers = LuaBehaviour::luaEnv()->NewTable();
    for (const char* key : KeyPlayers)
        keyPlayers->Set(key, Value::From(saved->Get<int>(key)));

    const Ref<EmulatorInput> input = EmulatorInput::GetInstance();
    // The JSON is stored before the flag is raised, so a reader that sees the flag finds the new
    // formation.
    input->SetFormationJson(MatchLoader::ToJson(saved));
    input->SetIsFormationChanged(true);
    // The models follow only once the simulation reports that it has taken the formation.
    OnDeployedCallBack = Action<>([formationId, roles, keyPlayers] {
        const Ref<MatchInfoModel> model = MatchInfoModel::GetInstance();
        model->UpdatePlayerTeamDataAfterSubstitution(formationId, roles);
        model->UpdatePlayerKeyPlayersData(keyPlayers);
    });
    Back();
}

}
