/*
 * Checks the short notices that rise over athletes when a skill affects them. They come in two
 * ways: ShowBuff takes a skill the interface shows, and OnAthleteBuff takes a record sent by the
 * simulation. The manager picks the athletes from the skill's table row and gives each a view from
 * one pool; the view queues its texts and, as frames run, starts them one after another with items
 * from a second pool. Until a frame runs everything stays pending, which several tests rely on
 * when they count.
 */
#include "hud_label_fixture.h"
#include "match/host/hub/game_hub.h"
#include "match/host/records/wire.h"
#include "match/hud/athlete_buff_views.h"
#include "match/hud/fight_menu_manager.h"
#include "match/hud/match_ui.h"
#include "match/models/match_info_model.h"
#include "match/models/team/team.h"
#include "platform/engine/canvas/surface/canvas.h"
#include "platform/engine/canvas/surface/canvas_group.h"
#include "support/match_models.h"
#include "support/screen_pixels.h"
#include "ui/toolkit/images/quarrix_image.h"

namespace qx::Testing {
namespace {

using CoreGame::UI::Views::AthleteBuffItemView;
using CoreGame::UI::Views::AthleteBuffView;
using CoreGame::UI::Views::AthleteBuffViewManager;
using CoreGame::UI::Views::AthleteSkillData;
using CoreGame::UI::Views::FightMenuManager;
using CoreGame::UI::Views::MatchUI;
using Models = CoreGame::UI::Models::MatchInfoModel;

// Packs one buff into a flat buffer, the form in which the simulation's records arrive, and
// returns the finished record. The tests vary the skill and the time, which together with the
// caster decide whether a record is a repeat.
Entity::AthleteBuff BuffRecord(int athleteId, int casterOnfieldId, const char* skillId, float time, int plus = 0) {
    flatbuffers::FlatBufferBuilder builder;
    const auto record = ::CoreGame::Entity::CreateAthleteBuffDirect(builder, time, 1, athleteId, casterOnfieldId, 5, 0,
                                                                    skillId, nullptr, plus);
    return Entity::FinishRecord<Entity::AthleteBuff>(builder, record);
}

/// The sample's model, a hub that knows three bodies of each side, the interface root with a small skill table, and
/// a notice manager with pools of small templates.
struct BuffNotices : testing::Test, LabelLayer {
    BuffNotices() {
        // The script has to build the match first, because the model is read from its result on
        // the next line.
        RunMatch("build()");
        model = Models::Built();
        hub = New<SceneObject>("GameHub")->AddComponent<GameHub>();
        for (int slot : {0, 1, 2, 11, 12, 13}) {
            const auto body = New<SceneObject>("Body");
            // The sides stand in two rows, three bodies each: slot 0 is at x = -2, slot 1 at 0 and
            // slot 2 at 2, and slots 11 to 13 repeat this at z = 5.
            body->transform()->position({static_cast<float>(slot % 11) * 2 - 2, 0, slot < 11 ? 0.0f : 5.0f});
            hub->RegisterPlayer(slot, body->transform(), nullptr, nullptr);
        }
        const auto root = New<SceneObject>("Root");
        // The root stays inactive while its components are added and linked, so that none of them
        // wakes before the menu is set.
        root->SetActive(false);
        ui = root->AddComponent<MatchUI>();
        menu = root->AddComponent<FightMenuManager>();
        ui->fightMenuManager = menu;
        root->SetActive(true);
        RunFrames();
        // The buffToMan values cover three target rules: 2 reaches the caster's whole side, 1 the
        // caster alone, and 4 leaves the targets to the simulation's records. The buffPicture list
        // gives the arrows in the order of the texts, 1 for up and 2 for down.
        menu->SkillsTable = UiTable(R"({
            team = {buffToMan = 2, skillType = 1, t_buffDesc = "team_desc", buffPicture = {1, 2}},
            sim = {buffToMan = 4, skillType = 1, t_buffDesc = "sim_desc", buffPicture = {2}},
            three = {buffToMan = 1, skillType = 1, t_buffDesc = "three_desc", buffPicture = {1}},
            simBase = {buffToMan = 4, skillType = 2, plusType = 1, skillBaseID = "three", t_buffDesc = "sim_desc"}})");
        // A text splits at every "#": the first gives two notices, the last gives three with an
        // empty one in the middle.
        menu->translation =
            UiTable(R"({team_desc = "Pace up#Stamina down", sim_desc = "Marked", three_desc = "A##C"})");

        const auto view = New<SceneObject>("AthleteBuff", SceneObject::AsTemplate());
        view->AddComponent<RectTransform>()->pivot({0.5f, 0});
        view->AddComponent<AthleteBuffView>();
        // The pools are static, so each test puts in new ones and the counts it checks start from
        // nothing.
        PrefabCache::AthleteBuffPool = New<PrefabPool>(view);
        const auto item = New<SceneObject>("AthleteBuffItem", SceneObject::AsTemplate());
        const auto itemRect = item->AddComponent<RectTransform>();
        // The height of 30 is also the distance a notice has to rise before the next one may
        // start.
        itemRect->sizeDelta({200, 30});
        itemRect->pivot({0.5f, 0});
        const auto itemView = item->AddComponent<AthleteBuffItemView>();
        itemView->rectTrans = itemRect;
        itemView->canvasGroup = item->AddComponent<CanvasGroup>();
        itemView->buffText = Child(item, "Text")->AddComponent<UI::Text>();
        itemView->upArrow = Child(item, "Up", false)->AddComponent<UI::QuarrixImage>();
        itemView->downArrow = Child(item, "Down", false)->AddComponent<UI::QuarrixImage>();
        PrefabCache::AthleteBuffItemPool = New<PrefabPool>(item);

        const auto notices = New<SceneObject>("Notices");
        // Inactive for the same reason as the root: the label layer has to be in place before the
        // manager wakes.
        notices->SetActive(false);
        notices->AddComponent<RectTransform>();
        buffs = notices->AddComponent<AthleteBuffViewManager>();
        buffs->athleteLabels = layer;
        notices->SetActive(true);
    }
    // Destroying the scene objects takes their components along, the menu with the interface root
    // it sits on.
    ~BuffNotices() override {
        EngineObject::Destroy(ui->sceneObject());
        EngineObject::Destroy(hub->sceneObject());
        EngineObject::Destroy(buffs->sceneObject());
    }

    /// The user's athlete in an on-field slot.
    Ref<CoreGame::UI::Models::Athlete> OnField(int slot) const {
        // Slots below 11 are looked up in the user's team and the others in the opponent's. The
        // result is null when no athlete holds the slot.
        for (const auto& athlete : (slot < 11 ? model->PlayerTeam() : model->OpponentTeam())->Athletes())
            if (athlete->OnfieldId() == slot)
                return athlete;
        return nullptr;
    }

    Ref<Models> model;
    Ref<GameHub> hub;
    Ref<MatchUI> ui;
    Ref<FightMenuManager> menu;
    Ref<AthleteBuffViewManager> buffs;
};

// A team skill's two notices go to each athlete of the caster's side on the pitch: the first rises 0.2 s late, the
// second once the first has risen by its own height, each with its arrow; the views go back to their pool at the end.
TEST_F(BuffNotices, ATeamSkillQueuesItsNoticesOnEveryAthleteOfTheSide) {
    const auto caster = OnField(1);
    ASSERT_TRUE(caster);
    const auto skill = New<AthleteSkillData>();
    skill->athlete = caster;
    skill->athleteObj = hub->GetPlayerTransformByOnFieldId(1)->sceneObject();
    skill->skillId = "team";
    buffs->ShowBuff(skill);
    for (int slot : {0, 1, 2}) {
        ASSERT_TRUE(buffs->ViewOf(slot)) << slot;
        // No frame has run since the call, so both notices are still in the queue.
        EXPECT_EQ(buffs->ViewOf(slot)->pendingCount(), 2);
    }
    EXPECT_FALSE(buffs->ViewOf(11)) << "the other side gets none";
    const Ref<AthleteBuffView> view = buffs->ViewOf(0);
    const auto viewRect = Cast<RectTransform>(view->transform());
    EXPECT_GT(viewRect->sizeDelta().y, 60) << "the view is stretched to the athlete's height";

    RunFrames();
    ASSERT_EQ(view->runningCount(), 1);
    const Ref<AthleteBuffItemView> first = view->GetComponentInChildren<AthleteBuffItemView>();
    EXPECT_EQ(first->buffText->text(), "Pace up");
    EXPECT_TRUE(first->upArrow->sceneObject()->activeSelf());
    EXPECT_FALSE(first->downArrow->sceneObject()->activeSelf());
    EXPECT_EQ(first->transform()->localScale().x, 0) << "hidden for the delay";
    RunSeconds(0.2 + 1.0 / 30);
    EXPECT_EQ(first->transform()->localScale().x, 1);

    const float riseStart = Time::time();
    // The loop gives up after two seconds, so a second notice that never starts fails the checks
    // below instead of hanging the test.
    while (view->runningCount() < 2 && Time::time() - riseStart < 2)
        RunFrames();
    // The notice climbs by its anchor, a fraction of the view's height, so the product is the
    // distance risen in the view's own units.
    const float risen = first->rectTrans->anchorMin().y * viewRect->rect().height;
    EXPECT_GT(risen, 30) << "the second waits until the first has risen by its height";
    // The start is noticed on the first frame past 30. At one view height a second and 30 frames a
    // second, the overshoot is at most a thirtieth of the height, with 1 more for rounding.
    EXPECT_LT(risen, 30 + viewRect->rect().height / 30 + 1);
    RunSeconds(2.5);
    EXPECT_FALSE(buffs->ViewOf(0)) << "done views leave";
    // One view for each of the three athletes; the items below are 3 x 2 = 6, because a second
    // notice starts while the first is still shown.
    EXPECT_EQ(PrefabCache::AthleteBuffPool->count(), 3);
    EXPECT_EQ(PrefabCache::AthleteBuffItemPool->count(), 6) << "two notices of each athlete overlap";

    // A second burst is served from the warm pools alone.
    buffs->ShowBuff(skill);
    RunFrames();
    // All three returned views are out again, so this burst took them from the pool.
    EXPECT_EQ(PrefabCache::AthleteBuffPool->count(), 0);
    RunSeconds(3);
    EXPECT_EQ(PrefabCache::AthleteBuffPool->count(), 3);
    EXPECT_EQ(PrefabCache::AthleteBuffItemPool->count(), 6) << "nothing more was made";
}

// Records the simulation sends: a repeat (same caster, skill and time) is dropped until a retry empties the filter;
// another time counts again; a caster's own record and a left state give nothing.
TEST_F(BuffNotices, RepeatedSimulationRecordsAreDroppedUntilARetry) {
    const auto target = OnField(2);
    ASSERT_TRUE(target);
    const int id = target->Id();
    // Counts a missing view as nothing pending. No frame runs in this test, so the number can only
    // grow and every accepted record shows as one more.
    const auto pending = [&] { return buffs->ViewOf(2) ? buffs->ViewOf(2)->pendingCount() : 0; };
    buffs->OnAthleteBuff(BuffRecord(id, 12, "sim", 10));
    EXPECT_EQ(pending(), 1);
    buffs->OnAthleteBuff(BuffRecord(id, 12, "sim", 10));
    EXPECT_EQ(pending(), 1);
    buffs->OnAthleteBuff(BuffRecord(id, 12, "sim", 11));
    EXPECT_EQ(pending(), 2);
    buffs->ClearRepeatFilter();
    buffs->OnAthleteBuff(BuffRecord(id, 12, "sim", 11));
    EXPECT_EQ(pending(), 3) << "a retried match replays the same records";
    // The time is new, so the repeat filter cannot be what drops this record; the skill's target
    // rule is.
    buffs->OnAthleteBuff(BuffRecord(id, 12, "team", 12));
    EXPECT_EQ(pending(), 3) << "a skill whose targets the interface decides";
    // All accepted notices are still waiting, so no item has been made for the view.
    EXPECT_EQ(buffs->ViewOf(2)->GetComponentInChildren<AthleteBuffItemView>(), nullptr);
}

// An emulator skill shown by the interface gives only its base row's notices, of the base row's kind; texts split at
// every "#" and take arrows only as far as the picture list goes.
TEST_F(BuffNotices, AnEmulatorSkillShownByItsLabelGivesItsBaseRowsNotices) {
    const auto caster = OnField(0);
    const auto skill = New<AthleteSkillData>();
    skill->athlete = caster;
    skill->athleteObj = hub->GetPlayerTransformByOnFieldId(0)->sceneObject();
    skill->skillId = "sim";
    buffs->ShowBuff(skill);
    EXPECT_FALSE(buffs->ViewOf(0)) << "skill type 1 of the simulation's own kind";
    // This row's own text would give the single notice "Marked". Its base row "three" gives "A##C"
    // and the rule that reaches the caster alone, which is how the checks below tell the two rows
    // apart.
    skill->skillId = "simBase";
    buffs->ShowBuff(skill);
    ASSERT_TRUE(buffs->ViewOf(0));
    EXPECT_EQ(buffs->ViewOf(0)->pendingCount(), 3) << "\"A##C\" is three notices";
    EXPECT_FALSE(buffs->ViewOf(1)) << "the base row's kind is the caster alone";
    const Ref<AthleteBuffView> view = buffs->ViewOf(0);
    // A notice that has just started is the last child of the view, so that child is read for its
    // text and arrow.
    const auto newest = [&] {
        const Ref<Transform> t = view->transform();
        return t->GetChild(t->childCount() - 1)->sceneObject()->GetComponent<AthleteBuffItemView>();
    };
    std::vector<std::pair<std::string, int>> started;
    for (int frame = 0; frame < 300 && started.size() < 3; ++frame) {
        RunFrames();
        const int before = static_cast<int>(started.size());
        // Three less the pending count is how many have started. When pending drops from 3 to 2,
        // that is 1 against 0 recorded, so a new one is noted.
        if (3 - view->pendingCount() > before) {
            const auto item = newest();
            // The arrow is noted as 1 for up, 2 for down and 0 for none.
            started.emplace_back(item->buffText->text(), item->upArrow->sceneObject()->activeSelf()     ? 1
                                                         : item->downArrow->sceneObject()->activeSelf() ? 2
                                                                                                        : 0);
        }
    }
    using Notice = std::pair<std::string, int>;
    // The base row lists one picture, so the first notice has an arrow and the other two go
    // without.
    EXPECT_EQ(started, (std::vector<Notice>{{"A", 1}, {"", 0}, {"C", 0}}));
}

// Drawn: a green notice stands at the athlete's feet when it starts and has risen towards its head half a second later.
TEST_F(BuffNotices, ARisingNoticeIsDrawnOverItsAthlete) {
    const auto canvas = buffs->sceneObject()->AddComponent<Canvas>();
    const auto notices = Cast<RectTransform>(buffs->transform());
    // The notice area gets the size of the screen with its origin in the lower left corner, so a
    // viewport position times 1280 or 720 is a pixel.
    notices->anchorMin({0, 0});
    notices->anchorMax({0, 0});
    notices->pivot({0, 0});
    notices->sizeDelta({1280, 720});
    const Ref<SceneObject> itemTemplate = Cast<SceneObject>(PrefabCache::AthleteBuffItemPool->GetObject());
    // The item goes back before it is painted, so the pool hands this same instance to the first
    // notice.
    PrefabCache::AthleteBuffItemPool->ReturnObject(itemTemplate);
    itemTemplate->AddComponent<UI::Image>()->color(Color(0, 1, 0, 1));
    const Ref<AthleteBuffItemView> item = itemTemplate->GetComponent<AthleteBuffItemView>();
    // The text and arrows get the background's green, so a pixel check cannot fail because one of
    // them covers the spot.
    for (const Ref<UI::Graphic>& part :
         {Ref<UI::Graphic>(item->buffText), Ref<UI::Graphic>(item->upArrow), Ref<UI::Graphic>(item->downArrow)})
        part->color(Color(0, 1, 0, 1));
    const auto skill = New<AthleteSkillData>();
    skill->athlete = OnField(1);
    skill->athleteObj = hub->GetPlayerTransformByOnFieldId(1)->sceneObject();
    skill->skillId = "three";
    buffs->ShowBuff(skill);
    const Ref<AthleteBuffView> view = buffs->ViewOf(1);
    ASSERT_TRUE(view);
    Cast<RectTransform>(view->transform())->anchorMin({0, 0});
    Cast<RectTransform>(view->transform())->anchorMax({0, 0});
    const Vector3 feet = camera->WorldToViewportPoint(hub->GetPlayerTransformByOnFieldId(1)->position());
    const Vector3 head =
        camera->WorldToViewportPoint(hub->GetPlayerTransformByOnFieldId(1)->position() + Vector3(0, 1.8f, 0));
    const int x = static_cast<int>(feet.x * 1280);
    // Two frames past the delay of 0.2 s, when the notice is visible but has hardly moved.
    RunSeconds(0.2 + 2.0 / 30);
    // The item's pivot is at its bottom edge, so 10 pixels above the feet lies inside its height
    // of 30.
    EXPECT_TRUE(HasPixel(x, static_cast<int>(feet.y * 720) + 10, Color(0, 1, 0, 1))) << "at the feet";
    RunSeconds(0.5);
    // The climb from feet to head takes one second, so half a second later the bottom edge is half
    // way between them.
    const int risen = static_cast<int>((feet.y + (head.y - feet.y) * 0.5f) * 720) + 10;
    EXPECT_TRUE(HasPixel(x, risen, Color(0, 1, 0, 1))) << "half way up";
    EXPECT_FALSE(HasPixel(x, static_cast<int>(feet.y * 720) + 5, Color(0, 1, 0, 1))) << "and gone from the feet";
    (void)canvas;
}

}
}
