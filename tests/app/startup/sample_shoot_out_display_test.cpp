#include "match/cutscenes/director/dead_ball_time_manager.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/penalty_shoot_out_views.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/scene/scene_object.h"
#include "support/frames.h"
#include "support/startup_sample.h"

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;
using CoreGame::UI::Views::FightMenuManager;
using CoreGame::UI::Views::PenaltyResultStateView;
using CoreGame::UI::Views::PenaltyShootOutNotify;

/// "G", "M" or "-" for each slot of one side of the bar.
std::string Marks(const Array<Ref<PenaltyResultStateView>>& side) {
    std::string marks;
    for (const auto& slot : side)
        marks += !slot ? '?' : slot->Goal->activeSelf() ? 'G' : slot->Miss->activeSelf() ? 'M' : '-';
    return marks;
}

// The cup match's notice lists all eleven rounds of takers by name, and the bar marks every kick: the user's side
// scores four of four, the opponents two of three before the fourth round decides it.
TEST(SampleShootOutDisplay, TheCupMatchListsElevenRoundsAndMarksEachKick) {
    Testing::InOwnProcess([&] {
        setenv("QX_SAMPLE_KICK_OFF", "cup", 1);
        BootSample();
        Ref<PenaltyShootOutNotify> notice;
        ASSERT_TRUE(RunUntil(
            [&] {
                const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
                notice = root && root->penaltyList ? root->penaltyList->GetComponent<PenaltyShootOutNotify>() : nullptr;
                return notice && notice->rounds && notice->rounds.Count() == 11 && notice->rounds[10];
            },
            std::chrono::minutes(3)));
        for (int i = 0; i < 11; ++i) {
            EXPECT_EQ(notice->rounds[i]->homeNumber->text(), std::to_string(i + 1));
            EXPECT_FALSE(notice->rounds[i]->homeAthleteName->text().empty()) << "round " << i + 1;
            EXPECT_FALSE(notice->rounds[i]->awayAthleteName->text().empty()) << "round " << i + 1;
        }
        std::string player, opponent;
        ASSERT_TRUE(RunUntil(
            [&] {
                const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
                const Ref<DeadBallTimeManager> director = DeadBallTimeManager::GetInstance();
                if (root && root->penaltyShootOutBarSpt) {
                    player = Marks(root->penaltyShootOutBarSpt->playerRound);
                    opponent = Marks(root->penaltyShootOutBarSpt->opponentRound);
                }
                return director &&
                       director->currentMatchFrame.MatchEvent() == CoreGame::Entity::MatchEventType::GameOver;
            },
            wholeMatchLimit));
        EXPECT_EQ(player, "GGGG-");
        EXPECT_EQ(opponent, "GMG--");
    });
}

}
}
