/*
 * Checks the display of the coaches' skills, with one item for the user's side and one for the
 * opponent's. Cast records go to the manager, which passes them to that side's item; the item then
 * runs a countdown or shows the number of layers, and a triggered cast also brings up a shout
 * bubble. The manager builds its views from static templates, so the fixture fills these before
 * Init and empties them at the end. A match description with coaches has to be in place before the
 * manager starts.
 */
#include "hud_panel_fixture.h"

#include "match/host/records/wire.h"
#include "match/hud/coach/coach_shout_view.h"
#include "match/hud/coach/coach_skill_detail_view.h"
#include "match/hud/coach/coach_skill_manager.h"
#include "match/hud/coach/coach_skill_view.h"
#include "match/hud/prefab_cache.h"
#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/text/text.h"
#include "ui/toolkit/images/quarrix_image.h"

namespace qx {
namespace {

using namespace CoreGame::UI::Views;
using Testing::RunFrames;

// The user's coach has a countdown skill of 5 minutes, the opponent's a stacking one.
constexpr std::string_view WithCoaches = R"(
    package.loaded["data.Coach"] = {["1"] = {t_name = "Coach One", picIndex = "1"}, ["2"] = {t_name = "Coach Two"}}
    package.loaded["data.CoachSkill"] = {
        Clock = {countdown = 1, superposition = 0, isRepeatedly = 0, t_skillName = "Clock"},
        Stack = {countdown = 0, superposition = 1, isRepeatedly = 1, t_skillName = "Stack"},
    }
    description.player.mainCoach = {chid = 1, skill = {sid = "Clock", lvl = 1, static = {effect3 = {5}}}}
    description.opponent.mainCoach = {chid = 2, skill = {sid = "Stack", lvl = 1}}
)";

// Packs a cast as a wire record. The record takes the trigger flag before the layer count, the
// reverse of this function's parameters.
Entity::CoachSkillFrame SkillCast(float time, int layerNum, bool isTrigger = false) {
    flatbuffers::FlatBufferBuilder builder;
    return Entity::FinishRecord<Entity::CoachSkillFrame>(
        builder, ::CoreGame::Entity::CreateCoachSkillFrame(builder, time, 0, isTrigger, layerNum));
}

struct CoachSkills : Testing::HudPanels {
    ~CoachSkills() override {
        // The templates are static and would otherwise keep this test's objects for the next one.
        PrefabCache::CoachSkill = PrefabCache::CoachSkillDetail = nullptr;
        PrefabCache::LeftCoachShout = PrefabCache::RightCoachShout = nullptr;
    }

    void Templates() {
        const auto item = Make("CoachSkill");
        item->AddComponent<Engine::RectTransform>();
        const auto view = item->AddComponent<CoachSkillView>();
        view->skillIcon = MakeWith<Engine::UI::QuarrixImage>("icon", item);
        view->countdownBox = Make("countdown", item);
        view->countdownHandle = MakeWith<Engine::UI::Image>("ring", view->countdownBox);
        view->overlayBox = Make("overlay", item);
        view->layerNumText = MakeWith<Engine::UI::Text>("layers", view->overlayBox);
        PrefabCache::CoachSkill = item;
        const auto detail = Make("CoachSkillDetail");
        detail->AddComponent<CoachSkillDetailView>();
        PrefabCache::CoachSkillDetail = detail;
        // The loop goes over the addresses of the two static slots, so that each gets a bubble
        // object of its own.
        for (auto* bubble : {&PrefabCache::LeftCoachShout, &PrefabCache::RightCoachShout}) {
            const auto shout = Make("Shout");
            shout->AddComponent<CoachShoutView>()->shoutContent = MakeWith<Engine::UI::Text>("line", shout);
            *bubble = shout;
        }
    }

    void StartManager() {
        Templates();
        manager = MakeWith<CoachSkillManager>("CoachSkills");
        // Init needs the templates, so they are made first; the frames after it let the new views
        // start.
        manager->Init();
        RunFrames();
    }

    Ref<CoachSkillManager> manager;
};

TEST_F(CoachSkills, WithoutSkillsTheManagerHides) {
    StartManager();
    EXPECT_FALSE(manager->sceneObject()->activeSelf());
    EXPECT_FALSE(manager->IsCoachSkillExist());
    // Without skills the cast has no item to go to, and even a triggered one must pass without an
    // error.
    manager->OnPlayerCoachSkillCast(SkillCast(0, 1, true));
}

// The countdown counts two clock seconds a minute from the cast's time, and restarts only when the layers grow.
TEST_F(CoachSkills, ACountdownRunsFromTheCastAndRestartsOnlyWhenTheLayersGrow) {
    // The description comes first because the manager decides from it whether there are skills to
    // show.
    Describe(WithCoaches);
    StartManager();
    ASSERT_TRUE(manager->IsCoachSkillExist());
    const Ref<CoachSkillView> item = manager->playerCoachSkillView;
    const Ref<Engine::SceneObject> opponentItem = manager->opponentCoachSkillView->sceneObject();
    EXPECT_FALSE(item->sceneObject()->activeSelf()) << "the items wait for the score panel";
    manager->SetCoachSkillViewActive(true);
    EXPECT_TRUE(opponentItem->activeSelf());
    EXPECT_EQ(Cast<Engine::RectTransform>(opponentItem->transform())->anchoredPosition(), Engine::Vector2(447, -150));

    // The clock stands at 0: a cast 4 s ago of 10 s leaves 6 s.
    manager->OnPlayerCoachSkillCast(SkillCast(-4, 1));
    ASSERT_TRUE(item->countdownTimer);
    // The skill lasts 5 minutes at two clock seconds a minute, so 10 s.
    EXPECT_FLOAT_EQ(item->countdownTimer->duration, 10);
    // The cast sets the timer; the remaining time and the ring are brought up to date here. The
    // end lies at -4 + 10 = 6, and 6 of 10 seconds fill 0.6 of the ring.
    manager->UpdateSkill();
    EXPECT_FLOAT_EQ(item->countdownTimer->lastTime, 6);
    EXPECT_FLOAT_EQ(item->countdownHandle->fillAmount(), 0.6f);
    EXPECT_TRUE(item->countdownBox->activeSelf());
    EXPECT_EQ(item->skillIcon->color(), Engine::Color::white());

    // The layer count stays at 1. A restart from this cast's time would show 10 s left.
    manager->OnPlayerCoachSkillCast(SkillCast(0, 1));
    manager->UpdateSkill();
    EXPECT_FLOAT_EQ(item->countdownTimer->lastTime, 6) << "the same layer keeps the running countdown";

    // A cast with no layers ends the countdown at once: its box is hidden and the icon changes
    // from white to a tint.
    manager->OnPlayerCoachSkillCast(SkillCast(0, 0));
    EXPECT_FALSE(item->countdownBox->activeSelf());
    EXPECT_EQ(item->skillIcon->color(), Engine::Color(0, 1, 1));

    // A retried match replays the same records: each item starts as before its first cast.
    manager->OnPlayerCoachSkillCast(SkillCast(-4, 1));
    // The reset puts the layer count back to 0. If it stayed at 1, the next cast would not count
    // as growth and would start no countdown.
    manager->ResetOnGameRetry();
    EXPECT_FALSE(item->countdownTimer);
    EXPECT_EQ(item->layerNum, 0);
    EXPECT_FALSE(item->countdownBox->activeSelf());
    manager->OnPlayerCoachSkillCast(SkillCast(-2, 1));
    ASSERT_TRUE(item->countdownTimer) << "the first cast of the retry counts down again";
    // The new countdown runs from its own cast: -2 + 10 = 8.
    EXPECT_FLOAT_EQ(item->countdownTimer->endTime, 8);
}

TEST_F(CoachSkills, AStackingSkillShowsItsLayersAndATriggeredCastShouts) {
    Describe(WithCoaches);
    StartManager();
    const Ref<CoachSkillView> item = manager->opponentCoachSkillView;
    // A single layer shows no number; the overlay is for two or more, as the next casts show by
    // going up to 2 and back to 1.
    manager->OnOpponentCoachSkillCast(SkillCast(0, 1, true));
    EXPECT_FALSE(item->overlayBox->activeSelf());
    // The opponent shouts from the left while the user's team plays in the south.
    EXPECT_TRUE(manager->leftCoachShoutView->sceneObject()->activeSelf());
    EXPECT_FALSE(manager->rightCoachShoutView->sceneObject()->activeSelf());
    manager->OnOpponentCoachSkillCast(SkillCast(1, 2));
    EXPECT_TRUE(item->overlayBox->activeSelf());
    EXPECT_EQ(item->layerNumText->text(), "2");
    manager->OnOpponentCoachSkillCast(SkillCast(2, 1));
    EXPECT_FALSE(item->overlayBox->activeSelf());
}

}
}
