/*
 * Checks the tactics menu, the stadium arrows and the formation panel together with the shared
 * match models and the emulator input, which carries a choice to the simulation. TacticsPanels
 * describes the match in script tables, caches a button template and clears the input; a test then
 * clicks widgets or calls a view and compares models, input and view. A tactic chosen in the menu
 * changes models and input at once, while a saved formation reaches the models only when the
 * deployed callback runs.
 */
#include "hud_panel_fixture.h"

#include "app/components/lua_behaviour.h"
#include "match/cutscenes/camera/camera_ctrl.h"
#include "match/host/emulator_input.h"
#include "match/host/records/wire.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/menu/formation_panel_view.h"
#include "match/hud/menu/tactics_box_view.h"
#include "match/hud/menu/tactics_menu_button_view.h"
#include "match/hud/menu/tactics_stadium_arrow_view.h"
#include "match/hud/prefab_cache.h"
#include "match/models/match_info_model.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/mesh_renderer.h"
#include "support/uiworld_scripts.h"

#include <cmath>

namespace qx {
namespace {

using CoreGame::UI::Models::MatchInfoModel;
using namespace CoreGame::UI::Views;
using Engine::UI::Button;
using Testing::RunFrames;
using Testing::RunUi;

// The user's own tactics 7 (in use) and 8, and the presets: 1 and 2 for anyone, 9 for the computer alone.
constexpr std::string_view WithTactics = R"(
    description.player.tactics = {useId = 7, list = {
        ["7"] = {customize = 1, name = "High press", passTactic = 2, attackRhythm = 2, attackMentality = 4},
        ["8"] = {customize = 1, name = "", t_name = "tactic_counter", passTactic = 5, cooperatingDefense = 3,
                 attackMentality = 1},
        ["1"] = {customize = 0, name = "not mine"},
    }}
    package.loaded["data.FormationModels"] = {
        ["1"] = {customize = 0, isAiTactic = 0, t_name = "tactic_balanced", attackMentality = 3},
        ["9"] = {customize = 0, isAiTactic = 1, t_name = "tactic_park_the_bus"},
    }
    package.loaded["data.Translation"] = {tactic_counter = "Counter", tactic_balanced = "Balanced"}
)";

// Tactic 8 is labelled with the translation of its t_name. Entry 1 in the user's own list has
// customize 0 and is passed over, so the button for 1 shows the preset's Balanced; preset 9 is
// marked isAiTactic and gets no button.
struct TacticsPanels : Testing::HudPanels {
    TacticsPanels() {
        Describe(WithTactics);
        // The menu's buttons come from this cached template, so it carries what the tests later
        // ask of a button: the click, the label and the two looks, current and normal.
        const auto buttonTemplate = Make("TacticsMenuButton");
        buttonTemplate->AddComponent<Button>();
        const auto view = buttonTemplate->AddComponent<TacticsMenuButtonView>();
        view->currentGo = Make("current", buttonTemplate);
        view->normalGo = Make("normal", buttonTemplate);
        view->nameNormal = MakeWith<Engine::UI::Text>("name", buttonTemplate);
        PrefabCache::TacticsMenuButton = buttonTemplate;
        EmulatorInput::GetInstance()->SetIsTacticsChanged(false);
    }
    ~TacticsPanels() override {
        // The cache is static and would otherwise hand the next test a template from a scene that
        // is gone.
        PrefabCache::TacticsMenuButton = nullptr;
        // The mailbox lives for the process.
        const Ref<EmulatorInput> input = EmulatorInput::GetInstance();
        input->SetIsTacticsChanged(false);
        input->SetIsFormationChanged(false);
        input->SetTacticsJson("");
        input->SetFormationJson("");
    }

    // Wired while inactive, then switched on and given frames, so the box fills its menu with its
    // references in place. The match must be described beforehand, since the buttons are made
    // during this start.
    Ref<TacticsBoxView> StartBox() {
        const auto object = Make("TacticsBox");
        object->SetActive(false);
        const auto box = object->AddComponent<TacticsBoxView>();
        box->menuButtonParent = Make("buttons", object)->transform();
        box->rectTransform = Make("list", object)->transform();
        box->currentTacticsName = MakeWith<Engine::UI::Text>("currentName", object);
        box->changeTactics = MakeWith<Button>("change", object);
        object->SetActive(true);
        RunFrames();
        return box;
    }

    // Child order is menu order, which tests rely on to tell the user's tactics from the presets.
    // Each child is expected to carry the view, as callers use the references unchecked.
    static std::vector<Ref<TacticsMenuButtonView>> Buttons(const Ref<TacticsBoxView>& box) {
        std::vector<Ref<TacticsMenuButtonView>> buttons;
        buttons.reserve(box->menuButtonParent->childCount());
        for (int i = 0; i < box->menuButtonParent->childCount(); ++i)
            buttons.push_back(box->menuButtonParent->GetChild(i)->sceneObject()->GetComponent<TacticsMenuButtonView>());
        return buttons;
    }

    static int UseId() { return MatchInfoModel::GetInstance()->PlayerTeam()->TacticsList()->Get<int>("useId"); }
};

TEST_F(TacticsPanels, TheMenuListsOwnTacticsThenPresetsAndAChoiceReachesTheSimulation) {
    const auto box = StartBox();
    const auto buttons = Buttons(box);
    std::vector<std::string> shown;
    shown.reserve(buttons.size());
    for (const auto& button : buttons)
        shown.push_back(button->Key() + ":" + button->nameNormal->text() + (button->IsCurrent() ? "*" : ""));
    // The user's tactics come from a Lua table with string keys, whose order is not fixed, so only
    // that leading pair is sorted; the preset behind them must already be in its place.
    std::ranges::sort(shown.begin(), shown.begin() + 2);
    EXPECT_EQ(shown, (std::vector<std::string>{"7:High press*", "8:Counter", "1:Balanced"}));
    EXPECT_EQ(box->currentTacticsName->text(), "High press");

    const Ref<Engine::SceneObject> list = box->rectTransform->sceneObject();
    // Closed by hand, so that the click has to open it; choosing a tactic then closes it again.
    list->SetActive(false);
    box->changeTactics->onClick->Invoke();
    ASSERT_TRUE(list->activeSelf());
    const auto& balanced = buttons.back();
    balanced->sceneObject()->GetComponent<Button>()->onClick->Invoke();
    EXPECT_EQ(UseId(), 1);
    EXPECT_TRUE(EmulatorInput::GetInstance()->GetIsTacticsChanged());
    EXPECT_NE(EmulatorInput::GetInstance()->GetTacticsJson().find("tactic_balanced"), std::string::npos);
    EXPECT_FALSE(list->activeSelf());
    // Goes through every button, since the old choice must lose its mark as the new one gains it.
    for (const auto& button : buttons)
        EXPECT_EQ(button->IsCurrent(), button == balanced) << button->Key();
    EXPECT_TRUE(balanced->currentGo->activeSelf());
    EXPECT_FALSE(balanced->normalGo->activeSelf());

    // A retried match starts from the tactic of the start again, and the simulation is not told.
    EmulatorInput::GetInstance()->SetIsTacticsChanged(false);
    // The changed flag was cleared just above, so a reset that reported itself like a click would
    // raise it again and be noticed.
    box->ResetView();
    EXPECT_EQ(UseId(), 7);
    EXPECT_FALSE(EmulatorInput::GetInstance()->GetIsTacticsChanged());
    EXPECT_EQ(MatchInfoModel::GetInstance()->PlayerTeam()->Tactics()->Get<std::string>("name"), "High press");
}

// Fields that are not added read as their FlatBuffers defaults, so the side is the one thing this
// record states.
Entity::MatchInfo OnNorth(bool isPlayerOnNorth) {
    flatbuffers::FlatBufferBuilder builder;
    ::CoreGame::Entity::MatchInfoBuilder info(builder);
    info.add_IsPlayerOnNorth(isPlayerOnNorth);
    return Entity::FinishRecord<Entity::MatchInfo>(builder, info.Finish());
}

// The arrows of the tactic in use stand where the camera looks, but never beyond 38 along the pitch, point towards
// the user's attack and take the attack mentality's tint.
TEST_F(TacticsPanels, TheArrowsFollowTheTacticAndStayOnThePitch) {
    const auto view = MakeWith<TacticsStadiumArrowView>("Arrows");
    std::vector<Ref<Engine::MeshRenderer>> renderers;
    // One arrow per pattern, each with its own material, so a tint on one cannot show up on
    // another. The length of 2 along z tells a flipped arrow, -2, from one reset to unit size.
    for (int pattern = 1; pattern <= 5; ++pattern) {
        const auto arrow = Make("arrow" + std::to_string(pattern), view->sceneObject());
        arrow->SetActive(false);
        arrow->transform()->localScale(Engine::Vector3(1, 1, 2));
        const auto renderer = arrow->AddComponent<Engine::MeshRenderer>();
        renderer->sharedMaterial(New<Engine::Material>());
        renderers.push_back(renderer);
        const List<Ref<Engine::Renderer>> group{renderer};
        (pattern == 1   ? view->defaultTacArrow1
         : pattern == 2 ? view->defaultTacArrow2
         : pattern == 3 ? view->defaultTacArrow3
         : pattern == 4 ? view->defaultTacArrow4
                        : view->defaultTacArrow5) = arrow;
        (pattern == 1   ? view->deTac1RendGroup
         : pattern == 2 ? view->deTac2RendGroup
         : pattern == 3 ? view->deTac3RendGroup
         : pattern == 4 ? view->deTac4RendGroup
                        : view->deTac5RendGroup) = group;
    }
    RunFrames();

    // Tactic 7: pass 2 and rhythm 2 make pattern 3; mentality 4 its tint.
    view->ShowTacticsArrow();
    const Ref<Engine::SceneObject> three = view->defaultTacArrow3;
    EXPECT_TRUE(three->activeSelf());
    EXPECT_FALSE(view->defaultTacArrow1->activeSelf());
    EXPECT_FLOAT_EQ(three->transform()->localScale().z, 2);
    EXPECT_FLOAT_EQ(three->transform()->position().z, 0) << "without a match camera the arrow stays";
    const auto camera = MakeWith<CameraCtrl>("MatchCamera");
    // 60 and -50 are cut to 38 and -38, while 12.5 passes unchanged. Only z follows the camera:
    // lookAt has x = 3, yet the arrow stays at x = 0.
    for (const float lookAt : {60.0f, -50.0f, 12.5f}) {
        camera->lookAt = Engine::Vector3(3, 0, lookAt);
        view->ShowTacticsArrow();
        EXPECT_FLOAT_EQ(three->transform()->position().z, std::clamp(lookAt, -38.0f, 38.0f));
        EXPECT_FLOAT_EQ(three->transform()->position().x, 0);
    }
    const Engine::Vector4 tint = renderers[2]->material()->GetVector("_TintColor");
    EXPECT_NEAR(tint.x, 1, 1e-6);
    EXPECT_NEAR(tint.y, 155 / 255.0f, 1e-6);
    EXPECT_NEAR(tint.w, 90 / 255.0f, 1e-6);

    // Tactic 8 on the north side: pattern 5, pointing the other way.
    hub->matchInfo = OnNorth(true);
    // Switches the tactic in the models directly, without the menu. The next call must then hide
    // the arrow of pattern 3 as well as show that of pattern 5.
    MatchInfoModel::GetInstance()->UpdatePlayerTacticsData(
        MatchInfoModel::GetInstance()->PlayerTeam()->TacticsList()->GetInPath<Ref<Vesper::LuaTable>>("list.8"));
    view->ShowTacticsArrow();
    EXPECT_FALSE(three->activeSelf());
    EXPECT_TRUE(view->defaultTacArrow5->activeSelf());
    EXPECT_FLOAT_EQ(view->defaultTacArrow5->transform()->localScale().z, -2);
    EXPECT_NEAR(renderers[4]->material()->GetVector("_TintColor").y, 1, 1e-6);

    EXPECT_EQ(TacticsStadiumArrowView::CustomPattern(5, 1, 2, 1), 4);
    // This call and the next differ only in the second argument, 3 against 4, and that alone moves
    // the result from pattern 1 to 2.
    EXPECT_EQ(TacticsStadiumArrowView::CustomPattern(3, 3, 3, 1), 1);
    EXPECT_EQ(TacticsStadiumArrowView::CustomPattern(3, 4, 3, 1), 2);
}

// The page's formation goes to the simulation at once; the models take it only when the simulation reports the
// substitution.
TEST_F(TacticsPanels, ASavedFormationReachesTheSimulationAndTheModelsOnlyAtTheReport) {
    // The page notes the calls on itself, so the test can read back the match type and the number
    // of refreshes. Its save returns 14 athletes: 11 with a role and three with role 0.
    const Ref<Vesper::LuaTable> page = RunUi(R"(
        local roles = {}
        for i = 1, 14 do roles[i] = {role = ({1, 3, 11, 12, 14, 15, 21, 22, 24, 25, 26, 0, 0, 0})[i]} end
        return {
            InitView = function(self, team, matchType) self.initialised = matchType end,
            RefreshPage = function(self) self.refreshed = (self.refreshed or 0) + 1 end,
            SaveFormation = function(self)
                return {formation = 433, athletes = roles, captain = 5, cornerKicker = 6, penaltyKicker = 7,
                        freeKickShooter = 8, freeKickPasser = 9}
            end,
        }
    )")
                                           .As<Ref<Vesper::LuaTable>>();
    const auto object = Make("Formation");
    object->SetActive(false);
    const auto panel = object->AddComponent<FormationPanelView>();
    panel->MatchFormationView = object->AddComponent<LuaBehaviour>();
    panel->MatchFormationView->lua(page);
    panel->SaveBtn = MakeWith<Button>("save", object);
    object->SetActive(true);
    RunFrames();
    panel->Init();
    panel->Refresh();
    EXPECT_EQ(page->Get<std::string>("initialised"), "friend");
    EXPECT_EQ(page->Get<int>("refreshed"), 1);

    const Ref<EmulatorInput> input = EmulatorInput::GetInstance();
    input->SetIsFormationChanged(false);
    panel->SaveBtn->onClick->Invoke();
    EXPECT_TRUE(input->GetIsFormationChanged());
    EXPECT_NE(input->GetFormatonJson().find("433"), std::string::npos);
    EXPECT_FALSE(object->activeSelf()) << "saving closes the panel";
    const auto team = MatchInfoModel::GetInstance()->PlayerTeam();
    // 442 and 12 come from the described match; the saved 433 and 5 must not be seen yet.
    EXPECT_EQ(team->Formation(), 442);
    EXPECT_EQ(team->Captain(), 12);

    // The test itself makes the call that the simulation's report would make. The assertion ends
    // the test before an unset callback could be run.
    ASSERT_TRUE(panel->OnDeployedCallBack);
    panel->OnDeployedCallBack();
    EXPECT_EQ(team->Formation(), 433);
    EXPECT_EQ(team->Captain(), 5);
}

// The sample's staffed friendly: its own tactic in use first, then every preset but the computer's, and a formation
// page whose save swaps the first forward with the first substitute.
TEST_F(TacticsPanels, TheSampleOffersItsTacticsAndItsFormationPage) {
    // The constructor placed its own tables under these names. With the entries gone, the next
    // require loads the modules instead of finding those tables.
    RunUi("package.loaded['data.FormationModels'], package.loaded['data.Translation'] = nil, nil");
    Describe("description = Sample.describeStaffed()");
    const auto box = StartBox();
    std::vector<std::string> shown;
    for (const auto& button : Buttons(box))
        shown.push_back(button->Key() + (button->IsCurrent() ? "*" : ""));
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown.front(), "11*");
    EXPECT_EQ(std::ranges::count(shown, std::string("9")), 0) << "the computer's own tactic is not offered";
    EXPECT_EQ(box->currentTacticsName->text(), "Our press");

    const auto object = Make("Formation");
    object->SetActive(false);
    const auto panel = object->AddComponent<FormationPanelView>();
    panel->MatchFormationView = object->AddComponent<LuaBehaviour>();
    // The new table finds its methods in the module through __index, while fields set on it stay
    // its own, so the loaded module is not changed by them.
    panel->MatchFormationView->lua(
        RunUi("return setmetatable({}, {__index = require 'ui.match.MatchFormation'})").As<Ref<Vesper::LuaTable>>());
    object->SetActive(true);
    RunFrames();
    panel->Init();
    // Called directly, as no save button is wired here. The test passes no line-up, so the swap
    // comes from the page's script.
    panel->Save();
    ASSERT_TRUE(panel->OnDeployedCallBack);
    panel->OnDeployedCallBack();
    const auto team = MatchInfoModel::GetInstance()->PlayerTeam();
    EXPECT_EQ(team->GetInitAthletesData()[0]->Name().value_or(""), "Kelmor");
}

}
}
