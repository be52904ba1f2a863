/*
 * Plays the training camp overlay from its first stage to its settlement page by feeding it key
 * frames, as a match would. Prefabs are JSON strings and script modules are placed as Lua source,
 * so the fixture needs no real assets. The constructor builds the scene and SetUp starts the view,
 * which leaves the derived fixture a moment in between to take something away. From there
 * OnMatchEvent moves the stages on, ShowOperationTips moves the steps, and animation ends are
 * called by hand. The pages change the global time scale, so the fixture resets it.
 */
#include "match/host/records/wire.h"
#include "match/results/training/training_camp_settlement_page_view.h"
#include "match/results/training/training_camp_stage_box_view.h"
#include "match/results/training/training_camp_stage_line_view.h"
#include "match/results/training/training_camp_stage_page_view.h"
#include "match/results/training_camp_match_view.h"
#include "match/results/training_in_normal_match.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/canvas/layout/grid_layout_group.h"
#include "results_rig.h"
#include "support/resources_content.h"

namespace qx {
namespace {

using namespace CoreGame::UI::Views;
using namespace Testing::Results;
using CoreGame::Entity::MatchEventType;
using Engine::Time;
namespace Entity = CoreGame::Entity;
using Testing::RunFrames;

constexpr const char* overlay = "bundled/Game/UI/Match/Overlay/";

// The name and text go into the JSON unescaped, so they must not contain quotes or backslashes.
std::string Text(const std::string& name, const std::string& text = "") {
    return R"({"name": ")" + name +
           R"(", "components": [{"type": "Engine.RectTransform"}, {"type": "Engine.UI.Text", "text": ")" + text +
           R"("}]})";
}

std::string Plain(const std::string& name) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "Engine.RectTransform"}]})";
}

std::string Button(const std::string& name) {
    return R"({"name": ")" + name +
           R"(", "components": [{"type": "Engine.RectTransform"}, {"type": "Engine.UI.Button"}]})";
}

// Keys are the paths under which the overlay loads its prefabs. A field value such as "#Done"
// refers to the child named "Done" in the same prefab, so a child and its reference have to be
// renamed together. The component type names must match the classes, as the objects are made from
// them.
Testing::ContentFiles Templates() {
    const std::string o = overlay;
    return {
        {o + "TrainingCampStageLine.prefab",
         R"({"name": "Line", "components": [{"type": "Engine.RectTransform"},
             {"type": "CoreGame.UI.Views.TrainingCampStageLineView", "completedLine": "#Done",
              "uncompletedLine": "#Open", "rewardBoxParent": "#Reward"}],
             "children": [)" +
             Plain("Done") + "," + Plain("Open") + "," + Plain("Reward") + "]}"},
        {o + "TrainingCampStageBox.prefab",
         R"({"name": "Box", "components": [{"type": "Engine.RectTransform"},
             {"type": "CoreGame.UI.Views.TrainingCampStageBoxView", "title": "#Title", "completeState": "#Complete",
              "unreachState": "#Unreach", "selectState": "#Select"}],
             "children": [)" +
             Text("Title") + "," + Plain("Complete") + "," + Plain("Unreach") + "," + Plain("Select") + "]}"},
        {o + "TrainingCampRewardBox.prefab",
         R"({"name": "Reward", "components": [{"type": "Engine.RectTransform"},
             {"type": "LuaBehaviour", "InitLuaPath": "test.RewardBox"}]})"},
        {o + "TrainingCampStagePage.prefab",
         R"({"name": "StagePage", "components": [{"type": "Engine.RectTransform"},
             {"type": "CoreGame.UI.Views.TrainingCampStagePageView", "title": "#Title", "target": "#Target",
              "trainingContent": "#Content", "continueBtn": "#Continue"}],
             "children": [)" +
             Text("Title") + "," + Text("Target") + "," + Text("Content") + "," + Button("Continue") + "]}"},
        {o + "TrainingCampSettlementPage.prefab",
         R"({"name": "SettlementPage", "components": [{"type": "Engine.RectTransform"},
             {"type": "CoreGame.UI.Views.TrainingCampSettlementPageView", "stageLineParent": "#Lines",
              "stageBoxParent": "#Boxes", "continueBtn": "#Continue"}],
             "children": [{"name": "Lines", "components": [{"type": "Engine.RectTransform"}, {"type": "Engine.UI.GridLayoutGroup"}]},
                          {"name": "Boxes", "components": [{"type": "Engine.RectTransform"}, {"type": "Engine.UI.GridLayoutGroup"}]},
                          )" +
             Button("Continue") + "]}"},
    };
}

Entity::MatchKeyFrame KeyFrame(MatchEventType type, const char* sceneId = nullptr) {
    flatbuffers::FlatBufferBuilder builder;
    // FlatBuffers cannot nest a string inside a table under construction, so the id is made first.
    // Without a sceneId the offset stays zero and the field is left out of the record, which
    // differs from an empty id.
    const auto id = sceneId ? builder.CreateString(sceneId) : flatbuffers::Offset<flatbuffers::String>();
    const auto info = Entity::Wire::CreateMatchInfo(builder);
    return Entity::FinishRecord<Entity::MatchKeyFrame>(
        builder, Entity::Wire::CreateMatchKeyFrame(builder, 0, static_cast<Entity::Wire::MatchEventType>(type), info, 0,
                                                   false, id));
}

struct TrainingCamp : testing::Test {
    // This is a raw string that does not go through fmt, so the braces are plain Lua: a list of
    // three empty tables, which makes three stages. The table name "TestTraining" is looked up as
    // the module data.TestTraining.
    static constexpr const char* description = R"(
        description.baseInfo.trainingCampScenesInfo = {{}, {}, {}}
        description.baseInfo.trainingCampHasReward = true
        description.baseInfo.trainingBaseTableName = "TestTraining")";

    TrainingCamp() {
        // Content and modules are put in place before anything asks for them; InitView, called
        // later from SetUp, loads both.
        Testing::UseContent(Templates());
        // The module notes what it was called with in "seen", so a test can read from Lua what the
        // C++ side passed to the reward box.
        Testing::PlaceScript("test.RewardBox", R"(
            local M = {}
            function M.InitView(self, cardId, pos) M.seen = cardId .. " " .. pos.x .. " " .. pos.y end
            return M)");
        // Rows are keyed by strings, not numbers. They get sparser on purpose: the first has a
        // title, the second only a description, the third only a name. Every text is the key
        // "match_friendly", which the translation table turns into "Friendly match".
        Testing::PlaceScript("data.TestTraining", R"(return {
            ["1"] = {t_name = "match_friendly", t_desc1_title = "match_friendly", t_desc1 = "match_friendly", pos = 1},
            ["2"] = {t_name = "match_friendly", t_desc1 = "match_friendly", pos = 0},
            ["3"] = {t_name = "match_friendly"}})");
        BuildModel(description);
        // The reward box's script component asks the scripts for its metatable.
        Testing::RunUi("behaviour = behaviour or {getmt = function(m) return function(_, k) return m[k] end end}");
        root = Node(nullptr, "TrainingCampMatchView");
        view = root->AddComponent<TrainingCampMatchView>();
        view->animator = root->AddComponent<Engine::Animator>();
        view->stageLineParent = Part<Engine::UI::GridLayoutGroup>(root, "lines");
        view->stageBoxParent = Part<Engine::UI::GridLayoutGroup>(root, "boxes");
        // The tips box starts directly under the root, outside both of its possible parents, so a
        // test can see the view move it.
        view->operationTipsBox = Node(root, "tips");
        view->operationTitle = Part<Engine::UI::Text>(view->operationTipsBox, "title");
        view->operationTitleBg = Part<Engine::UI::Image>(view->operationTipsBox, "titleBg");
        view->operationTips = Part<Engine::UI::Text>(view->operationTipsBox, "text");
        view->topOperationTipsParent = Node(root, "top")->transform();
        view->bottomOperationTipsParent = Node(root, "bottom")->transform();
        RunFrames();
    }
    // InitView is not called in the constructor, because GoogleTest runs SetUp only after the
    // derived fixture is complete. That lets TrainingCampWithout change the model or the scripts
    // first and then call this.
    void SetUp() override { view->InitView(); }
    ~TrainingCamp() override {
        Engine::EngineObject::Destroy(root);
        RunFrames();
        Time::timeScale(1);
    }

    /// Each box as "u" (unreached), "c" (current) or "d" (done).
    std::string Boxes() const {
        std::string marks;
        // The order of the questions matters: unreached wins over selected, and a box that is
        // neither counts as done without a look at its completeState. "cuu" is therefore a camp at
        // its first stage.
        for (const Ref<TrainingCampStageBoxView>& box : view->stageBoxViewList)
            marks += box->unreachState->activeSelf() ? 'u' : box->selectState->activeSelf() ? 'c' : 'd';
        return marks;
    }

    Ref<SceneObject> root;
    Ref<TrainingCampMatchView> view;
};

TEST_F(TrainingCamp, SetsUpALineAStageAndTheRewardAtTheEnd) {
    EXPECT_EQ(view->stageLineViewList.Count(), 3);
    EXPECT_EQ(view->stageBoxViewList.Count(), 3);
    EXPECT_EQ(Boxes(), "cuu");
    EXPECT_EQ(view->stageBoxViewList[0]->title->text(), "Friendly match");
    // No line is in progress yet, since the first stage has none leading to it.
    EXPECT_FALSE(view->nowStageLineView);
    ASSERT_TRUE(view->rewardBoxObj);
    // The reward hangs on the third line, the one after the last box, which is why the overlay has
    // as many lines as boxes.
    EXPECT_EQ(view->rewardBoxObj->transform()->parent(), view->stageLineViewList[2]->rewardBoxParent);
    // Card 1 at position 0, 0, as the placed module wrote it down.
    EXPECT_EQ(Testing::RunUi("return require('test.RewardBox').seen").As<std::string>(), "1 0 0");
}

TEST_F(TrainingCamp, TheStagePageStopsTimeAndARepeatedSceneFailsWhileANewOnePasses) {
    view->OnMatchEvent(KeyFrame(MatchEventType::NormalPlayOn));
    ASSERT_TRUE(view->stagePageView);
    EXPECT_EQ(Time::timeScale(), 0);
    EXPECT_TRUE(view->stagePageView->sceneObject()->activeSelf());
    // The click alone does not finish the page. The end of its closing animation is reported by
    // hand here, and then the page hides and time runs again, at 1.25 rather than 1.
    view->stagePageView->continueBtn->onClick->Invoke();
    view->stagePageView->OnAnimationEnd(3);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.25f);
    EXPECT_FALSE(view->stagePageView->sceneObject()->activeSelf());

    // The first scene id only begins the stage. A second frame with the same id means the scene
    // was started over, so the attempt counts as failed and the steps go back to 0.
    view->OnMatchEvent(KeyFrame(MatchEventType::TrainingCampNormalPlayOn, "A"));
    EXPECT_TRUE(view->isTrainingSuccess);
    view->ShowOperationTips();
    EXPECT_EQ(view->nowStepIndex, 1);
    view->OnMatchEvent(KeyFrame(MatchEventType::TrainingCampNormalPlayOn, "A"));
    EXPECT_FALSE(view->isTrainingSuccess);
    EXPECT_EQ(view->nowStepIndex, 0);
    // After a failure, normal play shows no page.
    Time::timeScale(1);
    view->OnMatchEvent(KeyFrame(MatchEventType::NormalPlayOn));
    EXPECT_FALSE(view->stagePageView->sceneObject()->activeSelf());
    EXPECT_EQ(view->nowStageIndex, 1);

    // A different id means the scene before it was passed. After A, A and B the index is 2, not 3,
    // because the repeated A moved nothing on.
    view->OnMatchEvent(KeyFrame(MatchEventType::TrainingCampNormalPlayOn, "B"));
    EXPECT_EQ(view->nowStageIndex, 2);
    // The first box is done, but no box is current yet. The second waits for the next normal play
    // and for the end of its line's animation.
    EXPECT_EQ(Boxes(), "duu");
    view->OnMatchEvent(KeyFrame(MatchEventType::NormalPlayOn));
    // The next stage opens: its line fills and then its box becomes the current one.
    ASSERT_TRUE(view->nowStageLineView);
    EXPECT_EQ(view->nowStageLineView, view->stageLineViewList[0]);
    // The line at index 0 joins the first two boxes, and its end turns "duu" into "dcu".
    view->nowStageLineView->OnAnimEnd();
    EXPECT_EQ(Boxes(), "dcu");
}

TEST_F(TrainingCamp, TipsFollowTheStepsAndGameOverOpensTheSettlementPage) {
    view->ShowOperationTips();
    // A second call while the tips are still showing does not count as a step; the index stays at
    // 1 until HideOperationTips has run.
    view->ShowOperationTips();
    EXPECT_EQ(view->nowStepIndex, 1);
    EXPECT_EQ(view->operationTips->text(), "Friendly match");
    EXPECT_TRUE(view->operationTitleBg->enabled());
    EXPECT_EQ(view->operationTipsBox->transform()->parent(), view->topOperationTipsParent);
    view->HideOperationTips();
    EXPECT_FALSE(view->operationTipsBox->activeSelf());
    view->ShowOperationTips();
    // Step 2 has no title: the background goes and the old title stays.
    EXPECT_FALSE(view->operationTitleBg->enabled());
    EXPECT_EQ(view->operationTitle->text(), "Friendly match");

    view->OnMatchEvent(KeyFrame(MatchEventType::GameOver));
    const Ref<TrainingCampSettlementPageView> page = root->GetComponentInChildren<TrainingCampSettlementPageView>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->stageBoxViewList.Count(), 3);
    // Two lines for three boxes: this page only joins the boxes and has no line after the last
    // one, unlike the overlay.
    EXPECT_EQ(page->stageLineViewList.Count(), 2);
    // All boxes show as complete at the end of the game, even though this test passed no stage.
    for (const Ref<TrainingCampStageBoxView>& box : page->stageBoxViewList)
        EXPECT_TRUE(box->completeState->activeSelf());
}

// What a case takes away before the overlay sets up: a module that the scripts no longer find, or the base table's
// name in the match's description. Either way the error is logged once and the stages play on with what is left.
struct Missing {
    // Becomes the last part of the test's name, so it must be unique among the cases and made of
    // characters that GoogleTest accepts there.
    const char* name;
    // Null in the case that edits the description instead; each case sets either this or edit.
    const char* module;
    // Lua that is added after the fixture's description, so its assignment overrides the one made
    // there.
    const char* edit;
    const char* logged;
    // Empty where the title cannot be looked up, which takes both the base table and the
    // translations. The guide manager has no part in it, so that case keeps "Friendly match".
    const char* boxTitle;
};

// GoogleTest finds this by argument-dependent lookup. Without it a failing case would be printed
// as the bytes of the struct.
void PrintTo(const Missing& missing, std::ostream* out) {
    *out << missing.name;
}

struct TrainingCampWithout : TrainingCamp, testing::WithParamInterface<Missing> {
    void SetUp() override {
        // The base constructor has already built a model, and this one replaces it. No separator
        // is needed: the closing quote of "TestTraining" ends that Lua statement.
        if (GetParam().edit)
            BuildModel(std::string(description) + GetParam().edit);
        // A module that is already loaded would be returned by `require` without asking any
        // loader, so its entry is cleared first. For other names the new loader returns nothing
        // and the search goes on to the next one. It is a global so that the destructor can find
        // it again.
        if (GetParam().module)
            // Ahead of every other loader, so that `require` fails as for a module that is not there.
            Testing::RunUi(R"(
                local name = ...
                package.loaded[name] = nil
                hideModule = function(wanted)
                    if wanted == name then error("module '" .. wanted .. "' not found", 0) end
                end
                table.insert(package.loaders, 1, hideModule))",
                           {Value(GetParam().module)});
        EXPECT_NO_THROW(TrainingCamp::SetUp());
    }
    // Runs before the base destructor and takes the loader out, so that later tests in the process
    // can load the module again. In the case without a module hideModule is nil, no loader equals
    // it, and nothing is removed. The loop stops after the removal because the list has shifted
    // under it.
    ~TrainingCampWithout() override {
        Testing::RunUi(R"(
            for i, loader in ipairs(package.loaders) do
                if loader == hideModule then table.remove(package.loaders, i) break end
            end
            hideModule = nil)");
    }

    // Comparing with a string_view compares the characters, not the pointers, and a case without a
    // module hides nothing.
    bool Hides(std::string_view module) const { return GetParam().module && GetParam().module == module; }

    // Constructed after the TrainingCamp part and before SetUp, so it is already listening when
    // InitView logs the error.
    Testing::ConsoleCapture console;
};

TEST_P(TrainingCampWithout, LogsItOnceAndPlaysTheStagesToTheSettlement) {
    EXPECT_EQ(console.Count(GetParam().logged), 1) << testing::PrintToString(console.Messages());
    // Two cases lose the base table, one by its module and one by its name, while the two checks
    // below have a single cause each.
    EXPECT_EQ(bool(view->trainingBaseTable), !Hides("data.TestTraining") && !GetParam().edit);
    EXPECT_EQ(bool(view->translationTable), !Hides("data.Translation"));
    EXPECT_EQ(bool(view->guideManager), !Hides("ui.controllers.playerGuide.GuideManager"));
    ASSERT_EQ(view->stageBoxViewList.Count(), 3);
    EXPECT_EQ(Boxes(), "cuu");
    EXPECT_EQ(view->stageBoxViewList[0]->title->text(), GetParam().boxTitle);
    EXPECT_TRUE(view->rewardBoxObj);

    view->OnMatchEvent(KeyFrame(MatchEventType::NormalPlayOn));
    ASSERT_TRUE(view->stagePageView);
    EXPECT_EQ(view->stagePageView->title->text(), GetParam().boxTitle);
    view->stagePageView->continueBtn->onClick->Invoke();
    view->stagePageView->OnAnimationEnd(3);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.25f);
    view->ShowOperationTips();
    EXPECT_EQ(view->operationTips->text(), GetParam().boxTitle);
    view->OnMatchEvent(KeyFrame(MatchEventType::TrainingCampNormalPlayOn, "A"));
    // A begins the first stage and B, being a new id, passes it, so the index reaches 2 just as it
    // does with everything in place.
    view->OnMatchEvent(KeyFrame(MatchEventType::TrainingCampNormalPlayOn, "B"));
    EXPECT_EQ(view->nowStageIndex, 2);
    EXPECT_EQ(Boxes(), "duu");

    view->OnMatchEvent(KeyFrame(MatchEventType::GameOver));
    const Ref<TrainingCampSettlementPageView> page = root->GetComponentInChildren<TrainingCampSettlementPageView>();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->stageBoxViewList.Count(), 3);
}

// The empty first argument leaves the suite without a prefix, and the function at the end names
// each case after its Missing entry instead of its index.
INSTANTIATE_TEST_SUITE_P(
    , TrainingCampWithout,
    testing::Values(Missing{"BaseTableName", nullptr, "description.baseInfo.trainingBaseTableName = nil",
                            "names no training base table", ""},
                    Missing{"BaseTable", "data.TestTraining", nullptr, "module 'data.TestTraining' not found", ""},
                    Missing{"Translation", "data.Translation", nullptr, "module 'data.Translation' not found", ""},
                    Missing{"GuideManager", "ui.controllers.playerGuide.GuideManager", nullptr,
                            "module 'ui.controllers.playerGuide.GuideManager' not found", "Friendly match"}),
    [](const testing::TestParamInfo<Missing>& info) { return std::string(info.param.name); });

// The tutorial pages of a normal match, like the training camp's overlay, go on without a translation table.
TEST(TrainingInNormalMatch, WithoutTheTranslationTableGoesOn) {
    const Testing::ConsoleCapture console;
    // This loader is anonymous and is later removed by its position, so nothing may put another
    // loader in front of it before then.
    Testing::RunUi(R"(
        package.loaded["data.Translation"] = nil
        table.insert(package.loaders, 1, function(wanted)
            if wanted == "data.Translation" then error("module 'data.Translation' not found", 0) end
        end))");
    const Ref<TrainingInNormalMatch> page = New<Engine::SceneObject>("Tips")->AddComponent<TrainingInNormalMatch>();
    // Set to true beforehand so that the value false after InitView can only come from InitView
    // itself.
    page->isClosedCommentaryPage(true);
    EXPECT_NO_THROW(page->InitView());
    EXPECT_FALSE(page->translationTable);
    EXPECT_FALSE(page->isClosedCommentaryPage()) << "the rest of the set-up ran";
    // Here the missing table is passed over silently, while the training camp's overlay logs an
    // error for it.
    EXPECT_TRUE(console.Errors().empty()) << testing::PrintToString(console.Errors());
    Testing::RunUi("table.remove(package.loaders, 1)");
    Engine::EngineObject::Destroy(page->sceneObject());
    RunFrames();
}

}
}
