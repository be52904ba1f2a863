#include "match/animation/animator/action_hash_map.h"
#include "match/animation/players/blend_tree_config.h"
#include "support/startup_sample.h"
#include "support/testing.h"

namespace qx {
namespace {

using namespace Testing;

// The sample's blend-tree asset loads as the client's class, and the state table steers both copies of its state.
TEST(SampleBlendTrees, LoadWithTheirClipsAndParameters) {
    // The sample boots once in a process.
    Testing::InOwnProcess([&] {
        BootSample();
        ASSERT_TRUE(RunUntilShown("menu_kick_off"));
        const List<BlendTree> trees = BaseLayerBlendTreeLoader::GetInstance()->GetAllBlendTrees();
        ASSERT_EQ(trees.Count(), 1);
        EXPECT_EQ(trees[0].stateName, "BF01");
        EXPECT_EQ(trees[0].GetClips().Length(), 3);
        EXPECT_EQ(trees[0].GetClips()[0].threshold, -90);
        const Ref<ActionHashMap> states = ActionHashMap::GetInstance();
        EXPECT_EQ(states->GetBlendTreeParameterName(states->Hash("BF01")), "BF01Angle");
        EXPECT_EQ(states->GetBlendTreeParameterName(states->DupHash("BF01")), "BF01Angle");
    });
}

}
}
