/*
 * Checks the views around a penalty shoot-out, the panel of pass targets and the cache of pooled
 * templates. The shoot-out bar is fed with records built by KickRecord, and Marks and Rounds turn
 * its slots into short strings for comparison. The notice takes its takers from static arrays in
 * DataProvider and their names from MatchUI, so its fixture fills both before the notice is
 * activated and clears them afterwards. The remaining tests replace a bridge function or load a
 * static cache, and put that shared state back before they end.
 */
#include "hud_label_fixture.h"
#include "match/host/bridge/data_provider.h"
#include "match/host/hub/game_hub.h"
#include "match/host/lua_bridge.h"
#include "match/host/records/wire.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/match_ui.h"
#include "match/hud/pass_target_views.h"
#include "match/hud/penalty_shoot_out_views.h"
#include "match/models/match_info_model.h"
#include "support/match_models.h"
#include "ui/toolkit/images/quarrix_image.h"

namespace qx::Testing {
namespace {

using CoreGame::UI::Views::MatchUI;
using CoreGame::UI::Views::PenaltyResultStateView;
using CoreGame::UI::Views::PenaltyRoundBarView;
using CoreGame::UI::Views::PenaltyShootOutBarView;
using CoreGame::UI::Views::PenaltyShootOutNotify;
using CoreGame::UI::Views::SelectedPassTarget;
using CoreGame::UI::Views::SelectedPassTargetItem;
using Score = Entity::PenaltyShootOutScore;

Entity::MatchInfo KickRecord(int round, const std::vector<Score>& marks) {
    flatbuffers::FlatBufferBuilder builder;
    std::vector<::CoreGame::Entity::PenaltyShootOutScore> raw;
    raw.reserve(marks.size());
    // The record's schema has an enum type of its own, so each mark is cast by its number; the two
    // enums must keep the same values.
    for (Score mark : marks)
        raw.push_back(static_cast<::CoreGame::Entity::PenaltyShootOutScore>(mark));
    // FlatBuffers does not allow a vector to be created while a table is being built, so this has
    // to come before the MatchInfoBuilder.
    const auto vector = builder.CreateVector(raw);
    ::CoreGame::Entity::MatchInfoBuilder info(builder);
    info.add_PenaltyShootOutRound(round);
    info.add_PenaltyShootOutScore(vector);
    return Entity::FinishRecord<Entity::MatchInfo>(builder, info.Finish());
}

Ref<PenaltyResultStateView> Slot(const Ref<SceneObject>& parent) {
    const auto slot = Child(parent, "Slot")->AddComponent<PenaltyResultStateView>();
    slot->RoundNumber = Child(slot->sceneObject(), "Round")->AddComponent<UI::Text>();
    slot->Goal = Child(slot->sceneObject(), "Goal", false);
    slot->Miss = Child(slot->sceneObject(), "Miss", false);
    return slot;
}

/// "GM-" for goal, miss, nothing of each slot of one side.
std::string Marks(const Array<Ref<PenaltyResultStateView>>& side) {
    // The goal sign is looked at first, so a slot that showed both signs would read as G.
    std::string marks;
    for (const auto& slot : side)
        marks += slot->Goal->activeSelf() ? 'G' : slot->Miss->activeSelf() ? 'M' : '-';
    return marks;
}

// A space follows every number, the last one too, which is why the expected strings end in a
// space.
std::string Rounds(const Array<Ref<PenaltyResultStateView>>& side) {
    std::string rounds;
    for (const auto& slot : side)
        rounds += slot->RoundNumber->text() + " ";
    return rounds;
}

// Five slots a side: rounds 1 to 5, then a window of the last five; the first five entries mark the user's slots,
// later ones the opponent's, and an idle entry clears a slot.
TEST(ShootOutBar, SlotsShowTheRoundWindowAndAMarkPerKick) {
    const auto bar = New<SceneObject>("Bar");
    const auto view = bar->AddComponent<PenaltyShootOutBarView>();
    view->playerRound = Array<Ref<PenaltyResultStateView>>(5);
    view->opponentRound = Array<Ref<PenaltyResultStateView>>(5);
    for (int k = 0; k < 5; ++k) {
        view->playerRound[k] = Slot(bar);
        view->opponentRound[k] = Slot(bar);
    }
    view->InitPenaltyView();
    EXPECT_EQ(Rounds(view->playerRound), "1 2 3 4 5 ");
    EXPECT_EQ(Marks(view->opponentRound), "-----");

    // Entries 0 and 1 give the user's G and M, and the idle entries 2 to 4 leave slots empty.
    // Entry 5 is the opponent's first kick.
    view->SetPenaltyShootOutData(
        KickRecord(2, {Score::Goal, Score::Miss, Score::Idle, Score::Idle, Score::Idle, Score::Goal}));
    EXPECT_EQ(Rounds(view->opponentRound), "1 2 3 4 5 ");
    EXPECT_EQ(Marks(view->playerRound), "GM---");
    EXPECT_EQ(Marks(view->opponentRound), "G----");

    // Round 7 shows the window from 7 - 4 = 3 to 7. Entry 1 is idle and clears the miss that the
    // previous record left in the user's second slot. Entry 5 marks the opponent's first slot as a
    // goal, then entry 10 overwrites it with a miss.
    std::vector<Score> eleven(11, Score::Goal);
    eleven[10] = Score::Miss;
    eleven[1] = Score::Idle;
    view->SetPenaltyShootOutData(KickRecord(7, eleven));
    EXPECT_EQ(Rounds(view->playerRound), "3 4 5 6 7 ");
    EXPECT_EQ(Marks(view->playerRound), "G-GGG");
    EXPECT_EQ(Marks(view->opponentRound), "MGGGG") << "entry 10 falls on the opponent's first slot again";
}

// The notice lists eleven rounds of takers, regular and sudden-death colours, backgrounds by parity; it starts the
// shoot-out once, 5 s of scaled time later, or at once on continue.
struct ShootOutNotice : testing::Test {
    ShootOutNotice() {
        RunMatch("build()");
        // The takers run backwards, from id 10 in the first round to id 0 in the eleventh, so a
        // view that used the round as the id would show the wrong names. The opponents all have id
        // 0, which names no athlete on their side.
        for (int i = 0; i < 11; ++i) {
            DataProvider::playerPenaltyShootOutIds[i] = 10 - i;
            DataProvider::opponentPenaltyShootOutIds[i] = 0;
        }
        const auto root = New<SceneObject>("Root");
        root->SetActive(false);
        ui = root->AddComponent<MatchUI>();
        root->SetActive(true);
        hub = New<SceneObject>("GameHub")->AddComponent<GameHub>();

        roundBar = New<SceneObject>("PenaltyRoundBar", SceneObject::AsTemplate());
        roundBar->AddComponent<RectTransform>();
        const auto round = roundBar->AddComponent<PenaltyRoundBarView>();
        round->homeNumber = Child(roundBar, "HomeNumber")->AddComponent<UI::Text>();
        round->homeAthleteName = Child(roundBar, "HomeName")->AddComponent<UI::Text>();
        round->awayNumber = Child(roundBar, "AwayNumber")->AddComponent<UI::Text>();
        round->awayAthleteName = Child(roundBar, "AwayName")->AddComponent<UI::Text>();
        round->currentRouneColor = Color(1, 1, 1, 1);
        round->nextRouneColor = Color(0.5f, 0.5f, 0.5f, 1);
        round->bgImg = roundBar->AddComponent<UI::Image>();
        round->itemBgColor = Array<Color>{Color(0, 0, 0, 1), Color(0, 0, 1, 1)};

        notice = New<SceneObject>("Notice");
        // The notice begins its work when it is activated, so it stays inactive until its list and
        // template are set, and the test decides when the countdown starts.
        notice->SetActive(false);
        notify = notice->AddComponent<PenaltyShootOutNotify>();
        notify->nameList = Child(notice, "NameList")->GetComponent<RectTransform>();
        notify->roundBar = roundBar;
    }
    // The ids are static and would reach the next test without the reset. The frames after the
    // Destroy calls let the objects go before another test makes its own.
    ~ShootOutNotice() override {
        DataProvider::Reset();
        EngineObject::Destroy(ui->sceneObject());
        EngineObject::Destroy(hub->sceneObject());
        EngineObject::Destroy(notice);
        RunFrames();
    }

    Ref<MatchUI> ui;
    Ref<GameHub> hub;
    Ref<SceneObject> roundBar;
    Ref<SceneObject> notice;
    Ref<PenaltyShootOutNotify> notify;
};

TEST_F(ShootOutNotice, ElevenRoundsOfTakersAndOneStartAfterFiveSeconds) {
    notice->SetActive(true);
    RunFrames();
    ASSERT_EQ(notify->rounds.Count(), 11);
    EXPECT_EQ(notify->nameList->childCount(), 11);
    const auto model = CoreGame::UI::Models::MatchInfoModel::Built();
    for (int i = 0; i < 11; ++i) {
        const Ref<PenaltyRoundBarView> round = notify->rounds[i];
        ASSERT_TRUE(round) << i;
        EXPECT_EQ(round->homeNumber->text(), std::to_string(i + 1));
        const auto taker = ui->GetAthlete(10 - i);
        EXPECT_EQ(round->homeAthleteName->text(), taker ? taker->DisplayName().value_or("") : "");
        EXPECT_EQ(round->awayAthleteName->text(), "") << "an id naming no athlete gives an empty name";
        // Rounds 1 to 5 have the regular colour and 6 to 11 the sudden-death one. The background
        // index is the round number modulo 2, so round 1 takes entry 1 and round 2 entry 0.
        EXPECT_EQ(round->homeNumber->color(), i < 5 ? round->currentRouneColor : round->nextRouneColor) << i;
        EXPECT_EQ(round->bgImg->color(), round->itemBgColor[(i + 1) % 2]) << i;
    }
    // The loop accepts an empty name when no athlete is found, so this makes sure that at least
    // the first taker has a real one.
    EXPECT_FALSE(notify->rounds[0]->homeAthleteName->text().empty());

    const float shown = Time::time();
    // The limit of 6 s ends the loop if the notice never closes, and the check below then fails.
    // Its tolerance is one frame at 30 frames a second plus 1 ms.
    while (notice->activeSelf() && Time::time() - shown < 6)
        RunFrames();
    EXPECT_NEAR(Time::time() - shown, 5, 1.0f / 30 + 1e-3f) << "the countdown runs in scaled time";

    // Shown again, the bars are reused and continue starts at once.
    notice->SetActive(true);
    notify->OnContinueClick();
    EXPECT_FALSE(notice->activeSelf());
    EXPECT_EQ(notify->nameList->childCount(), 11);
}

// Each catcher skill gets a slot, cloned from the first; a marked id that starts with the skill marks it, and a skill
// outside its area is filled but hidden.
TEST(SelectedPassTargetPanel, SlotsAreClonedMarkedAndShownByArea) {
    const auto panelObject = New<SceneObject>("SelectedPassTarget");
    const auto panel = panelObject->AddComponent<SelectedPassTarget>();
    panel->itemParent = Child(panelObject, "Items");
    const auto first = Child(panel->itemParent, "Item");
    const auto item = first->AddComponent<SelectedPassTargetItem>();
    item->icon = first->AddComponent<UI::QuarrixImage>();
    item->selectedGlow = Child(first, "Glow");
    item->markedSign = Child(first, "Marked", false);
    RunMatch("");
    const Ref<LuaBridge> bridge = LuaBridge::GetInstance();
    // The bridge is a shared instance, so its function is kept here and put back at the end of the
    // test.
    const auto keep = bridge->IsInSkillArea;
    bridge->IsInSkillArea = [](const std::string& skillId, Vector2, int) { return skillId != "far"; };

    // The id pass1_lv3 starts with pass1 and marks slot 0. The id xpass2 contains pass2 but does
    // not start with it, so slot 2 stays unmarked.
    panel->Init(List<std::string>{"pass1", "far", "pass2"}, List<std::string>{"pass1_lv3", "xpass2"});
    const Ref<Transform> items = panel->itemParent->transform();
    ASSERT_EQ(items->childCount(), 3);
    const auto at = [&](int i) { return items->GetChild(i)->sceneObject()->GetComponent<SelectedPassTargetItem>(); };
    EXPECT_EQ(at(1)->skillId, "far");
    EXPECT_FALSE(at(1)->sceneObject()->activeSelf());
    EXPECT_TRUE(at(0)->markedSign->activeSelf());
    EXPECT_FALSE(at(0)->selectedGlow->activeSelf());
    EXPECT_FALSE(at(2)->markedSign->activeSelf()) << "only a prefix marks";
    EXPECT_TRUE(at(2)->sceneObject()->activeSelf());

    // With fewer skills than slots, the first slot is filled again with pass2 and the other two
    // are hidden, not destroyed. A null list of marked ids is accepted.
    panel->Init(List<std::string>{"pass2"}, nullptr);
    EXPECT_EQ(items->childCount(), 3);
    EXPECT_TRUE(at(0)->sceneObject()->activeSelf());
    EXPECT_FALSE(at(1)->sceneObject()->activeSelf());
    EXPECT_FALSE(at(2)->sceneObject()->activeSelf());
    bridge->IsInSkillArea = keep;
}

// Loading twice changes nothing; after Destroy every field loads afresh; pools hand out what they were given before
// they make anything, and make nothing without a template.
TEST(TemplateCache, LoadsOnceAndPoolsReuseBeforeTheyInstantiate) {
    // The cache is static, so the identity of a pool shows whether a load did anything: the second
    // Load keeps the same pool, and a Load after Destroy makes another. The Destroy further down
    // leaves the cache unloaded for other tests.
    PrefabCache::Load();
    const Ref<PrefabPool> bars = PrefabCache::labelBarPool;
    ASSERT_TRUE(bars);
    PrefabCache::Load();
    EXPECT_EQ(PrefabCache::labelBarPool, bars);
    PrefabCache::Destroy();
    EXPECT_FALSE(PrefabCache::IsLoaded);
    EXPECT_FALSE(PrefabCache::labelBarPool);
    PrefabCache::Load();
    EXPECT_NE(PrefabCache::labelBarPool, bars);
    EXPECT_EQ(PrefabCache::labelBarPool->GetObject(), nullptr) << "the test package has no templates";
    PrefabCache::Destroy();

    const auto prefab = New<SceneObject>("Thing", SceneObject::AsTemplate());
    const auto pool = New<PrefabPool>(prefab);
    const auto parent = New<SceneObject>("Parent");
    // Allocate makes its objects ahead of time, inactive and under the given parent. GetObject
    // hands them out as they are, so the caller has to activate them and move them where they
    // belong.
    pool->Allocate(parent->transform(), 3);
    EXPECT_EQ(parent->transform()->childCount(), 3);
    std::vector<Ref<SceneObject>> taken;
    taken.reserve(3);
    for (int i = 0; i < 3; ++i)
        taken.push_back(pool->GetObject());
    for (const auto& object : taken) {
        EXPECT_EQ(object->transform()->parent(), parent->transform()) << "warm objects are handed out";
        EXPECT_FALSE(object->activeSelf());
    }
    // An object must be returned once for each time it was taken. Returned twice, it waits in the
    // pool twice and goes to two takers.
    pool->ReturnObject(taken[0]);
    pool->ReturnObject(taken[0]);
    EXPECT_EQ(pool->GetObject(), taken[0]);
    EXPECT_EQ(pool->GetObject(), taken[0]) << "no test for an object queued twice";
    // The three warm objects and the two returned entries have all been taken, so the pool is
    // empty and this call has to clone the template. The clone does not get the parent that was
    // given to Allocate.
    const Ref<SceneObject> made = pool->GetObject();
    ASSERT_TRUE(made);
    EXPECT_NE(made->transform()->parent(), parent->transform()) << "a cold pool instantiates";
    EXPECT_EQ(New<PrefabPool>(nullptr)->GetObject(), nullptr);
}

}
}
