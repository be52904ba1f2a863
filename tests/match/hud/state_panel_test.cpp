/*
 * Checks how a state row turns buffs into text and child panels, and how the panel above finds the
 * row for an athlete. StateRow wires one StateItemView with its buff children by hand. The fixture
 * tests either add and remove BuffData on that row directly or send AthleteBuff records through
 * StatePanelView, then read the widgets back through Child and ShownBuffs. The first test needs no
 * row, since both formatters are static.
 */
#include "hud_panel_fixture.h"

#include "match/host/records/wire.h"
#include "match/hud/state/buff_item_view.h"
#include "match/hud/state/state_item_view.h"
#include "match/hud/state/state_panel_view.h"
#include "match/models/match_info_model.h"
#include "platform/engine/canvas/text/text.h"
#include "support/resources_content.h"

#include <cmath>

namespace qx {
namespace {

using namespace CoreGame::UI::Views;

// A row with four buff children: three stand for buffs, the last does not.
struct StateRow : Testing::HudPanels {
    StateRow() {
        row = MakeWith<StateItemView>("StateItem");
        row->valueText = MakeWith<Engine::UI::Text>("value", row->sceneObject());
        row->up = Make("up", row->sceneObject());
        row->down = Make("down", row->sceneObject());
        row->buffListPanel = Make("buffs", row->sceneObject());
        row->buffListPanelChildTransform = row->buffListPanel->transform();
        for (int i = 0; i < 4; ++i) {
            const auto child = Make("buff" + std::to_string(i), row->buffListPanel);
            const auto item = child->AddComponent<BuffItemView>();
            item->valueTxt = MakeWith<Engine::UI::Text>("value", child);
            item->countObj = Make("badge", child);
            item->buffCount = MakeWith<Engine::UI::Text>("count", item->countObj);
        }
        // The frame runs after the references are set, so whatever the components do in their
        // first frame finds them in place.
        Testing::RunFrames();
    }

    Ref<BuffItemView> Child(int i) const {
        return row->buffListPanelChildTransform->GetChild(i)->sceneObject()->GetComponent<BuffItemView>();
    }
    /// The values that the shown buff children show, in order.
    std::string ShownBuffs() const {
        std::string shown;
        for (int i = 0; i < 3; ++i)
            if (Child(i)->sceneObject()->activeSelf())
                shown += (shown.empty() ? "" : " ") + Child(i)->valueTxt->text();
        return shown;
    }

    Ref<StateItemView> row;
};

TEST(StatePanelTexts, ValuesRoundHalvesToEven) {
    // FormatValue takes hundredths of a percent: -260 is -2.6% and rounds to -3, while 250 is 2.5%
    // and goes to the even 2. The plus goes with values above zero, so 0 reads "-0%", and NaN
    // gives an empty text.
    for (const auto& [value, text] :
         std::vector<std::pair<float, std::string>>{{1500, "+15%"}, {-260, "-3%"}, {250, "+2%"}, {0, "-0%"}, {NAN, ""}})
        EXPECT_EQ(BuffItemView::FormatValue(value), text) << value;
    // FormatTotal takes a fraction instead and drops the sign: -0.125 is -12.5%, and the half goes
    // to 12.
    EXPECT_EQ(StateItemView::FormatTotal(0.05f + 0.10f), "15%");
    EXPECT_EQ(StateItemView::FormatTotal(-0.125f), "12%");
}

TEST_F(StateRow, BuffsAddUpAndARemovalMovesTheLaterOnesDown) {
    row->Init(CoreGame::UI::Models::MatchInfoModel::GetInstance()->PlayerTeam()->GetInitAthletesData()[0]);
    row->AddBuff(New<BuffData>("speed", 0.05f, 1));
    row->AddBuff(New<BuffData>("power", 0.10f, 1));
    EXPECT_EQ(row->valueText->text(), "15%");
    EXPECT_EQ(row->valueText->color(), Engine::Color::green());
    EXPECT_TRUE(row->up->activeSelf());
    EXPECT_FALSE(Child(0)->countObj->activeSelf());

    // A second buff of the same skill makes no new entry. It raises the count of the one there,
    // and the badge shows from two on.
    row->AddBuff(New<BuffData>("speed", 0.05f, 1));
    EXPECT_TRUE(Child(0)->countObj->activeSelf());
    EXPECT_EQ(Child(0)->buffCount->text(), "2");
    row->AddBuff(New<BuffData>("tired", -300, 1));
    row->AddBuff(New<BuffData>("fourth", 800, 1));
    // The children read hundredths of a percent, so 0.05 and 0.10 round to 0 but keep their plus,
    // and -300 gives "-3%".
    EXPECT_EQ(ShownBuffs(), "+0% +0% -3%") << "the fourth entry has no child";
    EXPECT_EQ(row->buffList.Count(), 4);

    // The first entry goes: every later one shows one child earlier, the fourth now too.
    row->RemoveBuff(New<BuffData>("power", 0.10f, 1));
    // "power" was in child 1, so "speed" stays in child 0, "tired" moves to child 1 and "fourth"
    // gets child 2, with 800 shown as "+8%".
    EXPECT_EQ(ShownBuffs(), "+0% -3% +8%");
    row->RemoveBuff(New<BuffData>("tired", -300, 1));
    EXPECT_EQ(ShownBuffs(), "+0% +8%");
    // Blanking child 0 exposes an update that lands in the wrong child: "fourth" now sits in child
    // 1, so this text must stay empty.
    Child(0)->valueTxt->text("");
    row->AddBuff(New<BuffData>("fourth", 800, 1));
    EXPECT_EQ(Child(1)->buffCount->text(), "2") << "updates reach the child that shows the entry";
    EXPECT_EQ(Child(0)->valueTxt->text(), "");

    // A skill that the row does not hold leaves the list as it is.
    row->RemoveBuff(New<BuffData>("unknown", 1, 1));
    EXPECT_EQ(row->buffList.Count(), 2);
}

Entity::AthleteBuff BuffRecord(int athleteId, const char* skill, float value, int state) {
    flatbuffers::FlatBufferBuilder builder;
    // The string is made before the table builder opens, because FlatBuffers does not allow a
    // string to be created inside an open table.
    const auto skillId = builder.CreateString(skill);
    ::CoreGame::Entity::AthleteBuffBuilder buff(builder);
    buff.add_AthleteId(athleteId);
    buff.add_Value(value);
    buff.add_State(state);
    buff.add_SkillId(skillId);
    return Entity::FinishRecord<Entity::AthleteBuff>(builder, buff.Finish());
}

// A buff record reaches the row of its athlete; an id of no athlete changes nothing.
TEST_F(StateRow, ThePanelRoutesBuffRecordsToTheRowOfTheirAthlete) {
    const auto athlete = CoreGame::UI::Models::MatchInfoModel::GetInstance()->OpponentTeam()->GetInitAthletesData()[3];
    row->Init(athlete);
    const auto panel = MakeWith<StatePanelView>("StatePanel");
    // The map is keyed by on-field slot, while the records carry the athlete's id, so the panel
    // has to get from one to the other.
    panel->stateItemScriptMap.Set(athlete->OnfieldId(), row);
    panel->OnAthleteBuff(BuffRecord(athlete->Id(), "speed", 0.2f, 0));
    panel->OnAthleteBuff(BuffRecord(0, "speed", 0.2f, 0));
    EXPECT_EQ(row->valueText->text(), "20%");
    // State 1 takes away the buff that state 0 added.
    panel->OnAthleteBuff(BuffRecord(athlete->Id(), "speed", 0.2f, 1));
    EXPECT_EQ(row->valueText->text(), "0%");
    EXPECT_EQ(row->buffList.Count(), 0);
}

// The panel makes a row per athlete of both teams from its template; after a substitution the newcomer takes the row
// of the slot, and an athlete that a row shows keeps it.
TEST_F(StateRow, ASubstituteTakesTheRowOfItsSlot) {
    Testing::UseContent({{"bundled/Game/UI/Match/Overlay/StateItem.prefab", R"({
        "name": "StateItem",
        "components": [{"type": "CoreGame.UI.Views.StateItemView", "playerName": "#name"}],
        "children": [{"name": "name", "components": [{"type": "Engine.UI.Text"}]}]
    })"}});
    const auto panel = MakeWith<StatePanelView>("StatePanel");
    panel->leftPane = Make("rows", panel->sceneObject())->transform();
    panel->InitPlayersPanel();
    EXPECT_EQ(panel->stateItemScriptMap.Count(), 22);
    EXPECT_EQ(panel->leftPane->childCount(), 22);

    const auto model = CoreGame::UI::Models::MatchInfoModel::GetInstance();
    const auto first = model->PlayerTeam()->GetInitAthletesData()[0];
    const int slot = first->OnfieldId();
    // This local hides the fixture's row. It is fetched before the substitution, so the later
    // checks show that the same row object was refilled.
    const auto row = panel->stateItemScriptMap[slot];
    EXPECT_EQ(row->playerName->text(), first->DisplayName().value_or(""));
    // The first substitute takes the first athlete's role.
    List<int> roles{0, 4, 11, 12, 14, 15, 21, 22, 24, 25, 26, 2, 0, 0};
    // A 0 in roles means off the field. Entry 0 is 0, so the first athlete leaves; entry 11 is 2,
    // so the twelfth, whose id is 12, comes on. The model must change before the panel reads it.
    model->UpdatePlayerTeamDataAfterSubstitution(442, roles);
    panel->UpdatePlayerState();
    const auto newcomer = model->GetAthleteById(12);
    EXPECT_EQ(row->athleteId, 12);
    EXPECT_EQ(row->playerName->text(), newcomer->DisplayName().value_or(""));
}

}
}
