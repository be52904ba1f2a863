/*
 * Plays a pre-match panel, built from bare objects, through three runs and counts the events with
 * which it hands over to the match. The first run is skipped, the second plays to its end and the
 * third is skipped again. Both event counters run on across the runs, so the expected totals go 1,
 * 2, 3. A match whose start type is MatchInfo offers no skip button and ends the test after the
 * first comparison.
 */
#include "hud_label_fixture.h"
#include "match/hud/pre_match_panels.h"
#include "match/models/match_info_model.h"
#include "platform/engine/canvas/widgets/button.h"
#include "support/match_models.h"

namespace qx::Testing {
namespace {

using CoreGame::UI::Views::PreMatchPanelView;
using CoreGame::UI::Views::PreMatchTeamMatchPanelView;
using CoreGame::UI::Views::TeamInfoItemView;

// The comparison shows after 0.5 s for 3.5 s, with both teams' names and powers; the formation stage follows with
// the skip button, and a skip hides every part and starts the match once.
TEST(PreMatchPanel, TheComparisonThenTheFormationsUntilSkipStartsTheMatchOnce) {
    // The match has to be built first, because the model fetched on the next line is the built one
    // that supplies the expected names and powers.
    RunMatch("build()");
    const auto model = CoreGame::UI::Models::MatchInfoModel::Built();
    const auto panelObject = New<SceneObject>("PreMatch");
    // Kept inactive until the parts and event handlers are in place, so that the presentation
    // cannot begin with missing references.
    panelObject->SetActive(false);
    const auto panel = panelObject->AddComponent<PreMatchPanelView>();
    const auto comparison = Child(panelObject, "TeamMatch");
    panel->teamMatchView = comparison->AddComponent<PreMatchTeamMatchPanelView>();
    const auto team = [&](const std::string& name) {
        const auto item = Child(comparison, name)->AddComponent<TeamInfoItemView>();
        item->teamName = Child(item->sceneObject(), "Name")->AddComponent<UI::Text>();
        item->teamPower = Child(item->sceneObject(), "Power")->AddComponent<UI::Text>();
        item->ladderInfoPanel = Child(item->sceneObject(), "Ladder");
        return item;
    };
    panel->teamMatchView->homeTeam = team("Home");
    panel->teamMatchView->awayTeam = team("Away");
    panel->formationObj = Child(panelObject, "Formations", false);
    panel->homeTeamFormationObj = Child(panel->formationObj, "Home", false);
    panel->awayTeamFormationObj = Child(panel->formationObj, "Away", false);
    panel->buttonBox = Child(panelObject, "Buttons", false);
    panel->skipButton = Child(panel->buttonBox, "Skip")->AddComponent<UI::Button>();
    // Later checks use the sum of the two, because a run may hand over by either event but must do
    // so just once.
    int starts = 0, openings = 0;
    panel->StartMatchEvent += [&] { ++starts; };
    panel->StartPreMatchAnimation += [&] { ++openings; };
    panelObject->SetActive(true);
    RunFrames();

    EXPECT_FALSE(comparison->activeSelf());
    RunSeconds(0.5);
    EXPECT_TRUE(comparison->activeSelf());
    RunFrames();
    EXPECT_EQ(panel->teamMatchView->homeTeam->teamName->text(), model->PlayerTeam()->TeamName().value_or(""));
    EXPECT_EQ(panel->teamMatchView->awayTeam->teamPower->text(), std::to_string(model->OpponentTeam()->Power()));
    EXPECT_FALSE(panel->teamMatchView->homeTeam->ladderInfoPanel->activeSelf());
    // One frame of a thirtieth of a second has already passed since the comparison appeared, so it
    // is taken off the 3.5 s.
    RunSeconds(3.5 - 1.0 / 30);
    EXPECT_FALSE(comparison->activeSelf());
    EXPECT_TRUE(panel->formationObj->activeSelf());
    if (model->GetMatchStartType() == MatchConstants::MatchStartType::MatchInfo) {
        EXPECT_EQ(starts, 1) << "a match with quest conditions starts after the comparison";
        return;
    }
    EXPECT_TRUE(panel->buttonBox->activeSelf());
    panel->skipButton->onClick->Invoke();
    EXPECT_EQ(starts, 1);
    EXPECT_FALSE(panel->buttonBox->activeSelf());
    EXPECT_FALSE(panel->formationObj->activeSelf());
    EXPECT_FALSE(panel->homeTeamFormationObj->activeSelf());
    panelObject->SetActive(false);
    // Long enough for the rest of the presentation to have run, had hiding the panel not stopped
    // it.
    RunSeconds(5);
    EXPECT_EQ(starts + openings, 1) << "the hidden panel's routine raises nothing more";

    // A retried match shows the panel again and initialises it: the presentation plays again and hands over once.
    panelObject->SetActive(true);
    panel->InitView();
    RunSeconds(0.5);
    EXPECT_TRUE(comparison->activeSelf());
    // Nobody presses skip in this run, so the presentation must reach its own end and raise the
    // second handover.
    RunSeconds(12);
    EXPECT_EQ(starts + openings, 2);
    EXPECT_FALSE(panel->buttonBox->activeSelf());
    // The next one offers the skip button again, whatever the last run hid.
    panelObject->SetActive(false);
    panelObject->SetActive(true);
    panel->InitView();
    // The 0.5 s delay and the 3.5 s comparison add up to these 4 s, after which the skip button is
    // due.
    RunSeconds(4);
    // Checked through the hierarchy because the box around the button was hidden by the earlier
    // runs, and the button's own flag would not reveal that.
    EXPECT_TRUE(panel->skipButton->sceneObject()->activeInHierarchy());
    panel->skipButton->onClick->Invoke();
    EXPECT_EQ(starts + openings, 3);
}

}
}
