/*
 * Checks how label requests become bars over athletes: which are shown, queued, merged or dropped,
 * for how long, and where they stand on the screen. Requests go through the manager, which keeps
 * one bar and one queue per display id; an athlete's names and rates use the on-field id, and
 * skills use that id plus 22. Timing is observed by running frames until a bar's text changes, so
 * the expected durations carry a frame of tolerance. Two later tests build the layer themselves,
 * one of them because its script tables must exist first.
 */
#include "hud_label_fixture.h"
#include "match/hud/label_bar_view.h"
#include "support/uiworld_scripts.h"

namespace qx::Testing {
namespace {

// Slack for the timing checks: a bar's end is seen between runs of frames, so a measured time can
// overshoot the exact one.
constexpr float Frame = 1.0f / 30;

// Inheriting the layer gives each test a new manager and bar pool, and the layer's destructor puts
// the time scale back to 1.
struct LabelQueue : testing::Test, LabelLayer {};

// A rate label (2, replacing equals) takes the name slot from a name at once and drops the waiting names; its own
// equal follows at once too. The replaced name's callback still runs at the end of its own time.
TEST_F(LabelQueue, PrioritiesDecideWhatWaitsWhatReplacesAndWhatIsDropped) {
    const auto athlete = Athlete(3);
    int calls = 0;
    const auto first = Request(athlete, "Name", 0, false, 1.2f);
    first->callbackFunc = [&] { ++calls; };
    manager->DisplayLabel(first);
    manager->DisplayLabel(Request(athlete, "Waiting name", 0, false, 1.2f));
    EXPECT_EQ(Shown(3), "Name");
    ASSERT_EQ(manager->QueueOf(3).Count(), 1) << "an equal priority without replacing waits";

    // Priority 2 beats the shown 0, so the bar changes without waiting for the 1.2 s to pass, and
    // the queue goes from one entry to none.
    manager->DisplayLabel(Request(athlete, "70%", 2, true, 1));
    EXPECT_EQ(Shown(3), "70%");
    EXPECT_EQ(manager->QueueOf(3).Count(), 0) << "the waiting name is outranked";
    manager->DisplayLabel(Request(athlete, "80%", 2, true, 1));
    EXPECT_EQ(Shown(3), "80%");

    manager->DisplayLabel(Request(athlete, "Late name", 0, false, 1.2f));
    EXPECT_EQ(manager->QueueOf(3).Count(), 1) << "a lower name waits for the rate";
    // The wait outlasts both the first name's 1.2 s and the second rate's 1 s. The late name has
    // then been up for roughly 0.2 s of its own 1.2 s, so it is still readable.
    RunSeconds(1.2 + Frame);
    EXPECT_EQ(calls, 1) << "the replaced bar's callback runs in its own time";
    EXPECT_EQ(Shown(3), "Late name");
    EXPECT_EQ(manager->BarOf(3 + 22), nullptr) << "names never touch the skill slot";
    EXPECT_EQ(PrefabCache::labelBarPool->count(), 11 - 1) << "replaced bars went back to the pool";
}

// Display times count real seconds, shortened above time scale 1 and never stretched below it.
TEST_F(LabelQueue, DisplayTimesAreRealSecondsAtEveryTimeScale) {
    const auto athlete = Athlete(5);
    // The time is divided by the scale above 1: a 1 s request lasts 1 / 2 = 0.5 s at scale 2. At
    // scale 0.5 it stays 1 s instead of growing to 2 s.
    for (const auto& [scale, expected] : {std::pair{2.0f, 0.5f}, {0.5f, 1.0f}, {1.0f, 1.0f}}) {
        Time::timeScale(scale);
        manager->DisplayLabel(Request(athlete, "Rate", 2, true, 1));
        EXPECT_NEAR(RealSecondsWhile(5, "Rate"), expected, Frame + 1e-3f) << "time scale " << scale;
    }
    Time::timeScale(1);
    // The requested 0.3 s is raised to the minimum of 0.6 s. The scale is 1 again here, so no
    // division mixes into the result.
    const auto shortOne = Request(athlete, "Short", 2, true, 0.3f);
    manager->DisplayLabel(shortOne);
    EXPECT_NEAR(RealSecondsWhile(5, "Short"), 0.6f, Frame + 1e-3f) << "below the short time the bar stays that long";
}

// A second skill during the first one's short part ends it 0.6 s after it started; one after that waits.
TEST_F(LabelQueue, AWaitingSkillEndsASkillBarAfterItsShortPart) {
    const auto athlete = Athlete(2);
    const auto icon = New<Sprite>();
    // The icon table must hold the sprite before the request is displayed, because the bar finds
    // it through the request's iconName.
    PrefabCache::SkillIcon = Dictionary<std::string, Ref<Sprite>>();
    PrefabCache::SkillIcon.Set("S1", icon);
    // Skills of priority 3 that do not replace their equals: a second one has to queue, which is
    // what can shorten the bar in front of it.
    const auto skill = [&](const std::string& text) {
        const auto label = Request(athlete, text, 3, false, 1, 1);
        label->iconName = "S1";
        label->iconValue = "+5";
        return label;
    };
    manager->DisplayLabel(skill("First"));
    // Type 1 puts the request in the skill slot, 2 + 22 = 24, apart from the same athlete's names
    // at 2.
    const Ref<LabelBarView> bar = manager->BarOf(24)->GetComponent<LabelBarView>();
    EXPECT_TRUE(bar->skillBar->activeSelf());
    EXPECT_EQ(bar->skillIcon->sprite(), icon);
    EXPECT_TRUE(bar->skillBarEffect->activeSelf()) << "an unmarked skill flashes";
    RunSeconds(0.3);
    manager->DisplayLabel(skill("Second"));
    // 0.3 s have already passed when the second skill arrives, so about 0.3 s more complete the
    // short part of 0.6 s.
    EXPECT_NEAR(RealSecondsWhile(24, "First") + 0.3f, 0.6f, Frame + 1e-3f);
    EXPECT_EQ(Shown(24), "Second");
    RunSeconds(0.7);
    manager->DisplayLabel(skill("Third"));
    // At 0.7 s the second bar is past 0.6 s and can no longer be cut short, so it runs the
    // remaining 0.3 s of its full second.
    EXPECT_NEAR(RealSecondsWhile(24, "Second") + 0.7f, 1.0f, Frame + 1e-3f) << "past its short part a bar stays";
}

// Removing takes the bar away at once and drops the queue; the bar's callback still runs when its time is up.
TEST_F(LabelQueue, RemovingABarDropsItsQueueButKeepsItsCallback) {
    const auto athlete = Athlete(7);
    int calls = 0;
    const auto shown = Request(athlete, "Shown", 0, false, 1);
    shown->callbackFunc = [&] { ++calls; };
    manager->DisplayLabel(shown);
    manager->DisplayLabel(Request(athlete, "A", 0, false, 1));
    manager->DisplayLabel(Request(athlete, "B", 0, false, 1));
    // The bar is fetched before the removal, since afterwards the manager gives null for this id
    // and the object's inactive state could not be checked.
    const Ref<SceneObject> bar = manager->BarOf(7);
    manager->RemoveLabel(7);
    EXPECT_EQ(manager->BarOf(7), nullptr);
    EXPECT_FALSE(bar->activeSelf());
    EXPECT_EQ(manager->QueueOf(7).Count(), 0);
    manager->RemoveLabel(9) /* nothing shown there */;
    RunSeconds(1 + Frame);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(manager->BarOf(7), nullptr) << "the dropped requests never show";
}

// A bar follows its athlete at head height; a suggested target merges into its shown name bar.
TEST_F(LabelQueue, BarsStandOverTheirAthleteAndSuggestionsMergeIntoThem) {
    const auto athlete = Athlete(4, {1, 0, 0});
    // A display time of 100 s keeps the bar from expiring while its position and the merge are
    // checked.
    manager->DisplayLabel(Request(athlete, "Name", 0, false, 100));
    RunFrames();
    const Ref<SceneObject> bar = manager->BarOf(4);
    // A height of 180 cm puts the head at y = 1.8. Viewport coordinates run from 0 to 1 across the
    // screen, so multiplying by 1280 and 720 gives positions in the layer's area.
    const Vector3 head = camera->WorldToViewportPoint({1, 1.8f, 0});
    const Vector2 at = Cast<RectTransform>(bar->transform())->anchoredPosition();
    EXPECT_NEAR(at.x, head.x * 1280, 0.5f);
    EXPECT_NEAR(at.y, head.y * 720, 0.5f);

    const auto suggested = Request(athlete, "Name", 0, false, 100);
    suggested->isSuggestedPassTarget = true;
    suggested->triangleVisible = true;
    suggested->callTheBallCondition = "open";
    manager->DisplayLabel(suggested);
    EXPECT_EQ(manager->BarOf(4), bar) << "merged, not a bar of its own";
    EXPECT_EQ(manager->QueueOf(4).Count(), 0);
    ASSERT_EQ(manager->SuggestedLabels().size(), 1u);
    const Ref<LabelBarView> view = bar->GetComponent<LabelBarView>();
    EXPECT_TRUE(view->triangleSign->activeSelf());
    EXPECT_EQ(view->labelInfo->callTheBallMessage, "open") << "an unknown condition gives itself";

    // Clearing resets the suggestion flag on the label info the bar already holds, and hides the
    // triangle with it.
    manager->ClearSelectedAndSuggested();
    EXPECT_TRUE(manager->SuggestedLabels().empty());
    EXPECT_FALSE(view->triangleSign->activeSelf());
    EXPECT_FALSE(view->labelInfo->isSuggestedPassTarget);
}

// The choice depends on the name alone, so no label layer is needed. Names that select neither
// numbered state, the empty one among them, take the plain LabelBar state.
TEST(LabelBar, TheIconsSpriteNameChoosesTheMoveIn) {
    EXPECT_EQ(LabelBarView::MoveInStateFor("V_skill_Brunvik1"), "Base Layer.LabelBar02");
    EXPECT_EQ(LabelBarView::MoveInStateFor("skill_Brunvik1"), "Base Layer.LabelBar03");
    EXPECT_EQ(LabelBarView::MoveInStateFor("skill_v"), "Base Layer.LabelBar");
    EXPECT_EQ(LabelBarView::MoveInStateFor(""), "Base Layer.LabelBar");
}

// The messages come from the two script tables; a card id without messages takes "default", and without that the
// card id itself.
TEST(CallForTheBall, MessagesFallBackToDefaultThenToTheCardId) {
    PlaceScript("data.Translation", "return {call_a = 'Here!', call_b = 'To me!'}");
    PlaceScript("data.CallForTheBall", R"(return {
        {condition = "open", playerID = "c7", t_text = "call_a"},
        {condition = "open", playerID = "default", t_text = "call_b"},
        {condition = "far", playerID = "c9", t_text = "call_a"}})");
    // The layer is built after the scripts are placed, because the manager reads its messages as
    // it wakes; as a base class it would have been built too early.
    LabelLayer layer;
    // The four lookups go from most to least specific: c7 has its own row, c8 uses the default row
    // for "open", "far" has a row for c9 but no default and gives the card id, and "near" has no
    // row and gives the condition itself.
    EXPECT_EQ(layer.manager->RandomCallTheBallMessage("c7", "open"), "Here!");
    EXPECT_EQ(layer.manager->RandomCallTheBallMessage("c8", "open"), "To me!");
    EXPECT_EQ(layer.manager->RandomCallTheBallMessage("c8", "far"), "c8");
    EXPECT_EQ(layer.manager->RandomCallTheBallMessage("c8", "near"), "near");
}

// Stretched labels span from the followed point up to their height; kept labels stop inside the screen.
TEST(ScreenLabels, WorldHeightAndKeepingOnScreen) {
    LabelLayer fixture;
    const auto near = New<SceneObject>("Near");
    const auto far = New<SceneObject>("Far");
    // The camera is at z = -10, so this point is 40 m away against 10 m for the near one. The same
    // 1.8 m then covers about a quarter of the height, which is below the third tested later.
    far->transform()->position({0, 0, 30});
    const auto tall = Child(fixture.hud, "Tall");
    const auto small = Child(fixture.hud, "Small");
    fixture.layer->AddLabel(tall, near, {}, {0, 5}, false, false, 0, nullptr, 1.8f);
    fixture.layer->AddLabel(small, far, {}, {0, 5}, false, false, 0, nullptr, 1.8f);
    const auto kept = Child(fixture.hud, "Kept");
    const auto aside = New<SceneObject>("Aside");
    // 100 m to the left is far outside the view, so the kept label must stop at the margin: 0.02 *
    // 1280 = 25.6.
    aside->transform()->position({-100, 0, 0});
    fixture.layer->AddLabel(kept, aside, {}, {}, true, false, 0, nullptr, 0);
    fixture.layer->LateUpdate();
    const auto rectOf = [](const Ref<SceneObject>& o) { return Cast<RectTransform>(o->transform()); };
    const float top = fixture.camera->WorldToViewportPoint({0, 1.8f, 0}).y * 720;
    const float bottom = fixture.camera->WorldToViewportPoint({0, 0, 0}).y * 720;
    EXPECT_NEAR(rectOf(tall)->anchoredPosition().y, bottom + 5, 0.01f);
    EXPECT_NEAR(rectOf(tall)->sizeDelta().y, top - bottom, 0.01f);
    EXPECT_LT(rectOf(small)->sizeDelta().y, rectOf(tall)->sizeDelta().y / 3);
    EXPECT_NEAR(rectOf(kept)->anchoredPosition().x, 0.02f * 1280, 0.01f);

    // The tall label is now registered twice, following both objects, which makes four
    // registrations. Removing it by label leaves two, and removing by the followed far object then
    // takes the small one and leaves the kept one.
    fixture.layer->AddLabel(tall, far, {}, {}, false, false, 0, nullptr, 0);
    fixture.layer->RemoveLabel(tall);
    EXPECT_FALSE(tall->activeSelf());
    EXPECT_EQ(fixture.layer->labelCount(), 2) << "both registrations of the object go";
    fixture.layer->RemoveAllLabel(far);
    EXPECT_FALSE(small->activeSelf());
    EXPECT_EQ(fixture.layer->labelCount(), 1);
}

}
}
