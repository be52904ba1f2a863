/*
 * Drives a note panel assembled in code through clicks and set-up calls, then checks which buttons
 * show, what the match model and the hub hold, and how fast the clock runs. A test that needs a
 * particular match calls Describe before Start, since the panel's set-up works from that
 * description. Calls to MatchUI are caught by name with Record and compared as an ordered list.
 * The model, the time line and the time scale are reached through global access, so a test that
 * starts the panel repeatedly has to clear up between runs.
 */
#include "hud_panel_fixture.h"

#include "match/host/emulator_input.h"
#include "match/hud/menu/note_panel_view.h"
#include "match/models/match_info_model.h"
#include "match/scene/audio/audio_manager.h"
#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/canvas/widgets/button.h"

namespace qx {
namespace {

using CoreGame::UI::Models::MatchInfoModel;
using CoreGame::UI::Views::MatchUI;
using CoreGame::UI::Views::NotePanelView;
using Engine::UI::Button;
using Testing::RunFrames;

/// A control menu with every button of its template, started over the fixture's match.
struct NoteMenu : Testing::HudPanels {
    // A skip plays its sound on the interface's lasting player, which later tests must not find.
    ~NoteMenu() override { AudioManager::DestroyPlayer("ui"); }

    // The object stays inactive until the references are assigned, so activating it is the first
    // moment the view can run its set-up, and it then finds its fields filled. The frames run at
    // the end let that set-up finish before a test looks at the result.
    void Start() {
        const auto object = Make("NotePanel");
        object->SetActive(false);
        menu = object->AddComponent<NotePanelView>();
        // The names given here are what Shown reports, so the expected strings in the tests must
        // match them and not the field names: auto_ is reported as "auto".
        const auto button = [&](const char* name) { return MakeWith<Button>(name, object); };
        menu->skip = button("skip");
        menu->skipLock = button("skipLock");
        menu->normal = button("normal");
        menu->accelerate = button("accelerate");
        menu->accelerateLock = button("accelerateLock");
        menu->auto_ = button("auto");
        menu->operate = button("operate");
        menu->autoLock = button("autoLock");
        menu->giveUp = button("giveUp");
        menu->giveUpLock = button("giveUpLock");
        menu->change = button("change");
        menu->changeLock = button("changeLock");
        menu->tactics = button("tactics");
        menu->tacticsLock = button("tacticsLock");
        menu->state = button("state");
        menu->stateBtnArrowDown = MakeWith<Engine::UI::Image>("down", object);
        menu->stateBtnArrowUp = MakeWith<Engine::UI::Image>("up", object);
        menu->skipGuideArrow = Make("skipGuide", object);
        menu->accelerateGuideArrow = Make("accelerateGuide", object);
        menu->changeGuideArrow = Make("changeGuide", object);
        menu->tacticsBox = Make("tacticsBox", object);
        object->SetActive(true);
        RunFrames();
    }

    /// The shown buttons among these, by name.
    std::string Shown(std::initializer_list<Ref<Button>> buttons) const {
        // Names are joined by single spaces in the order of the argument list. With only the
        // second of normal, accelerate and accelerateLock active the result is "accelerate", and
        // with none active it is empty. Only the button's own active flag counts, so a hidden
        // parent makes no difference.
        std::string names;
        for (const Ref<Button>& button : buttons)
            if (button->sceneObject()->activeSelf())
                names += (names.empty() ? "" : " ") + button->sceneObject()->name();
        return names;
    }

    // Replaced by each call of Start; a test that starts twice must destroy the previous panel's
    // object first, while this still refers to it.
    Ref<NotePanelView> menu;
};

// Forced modes write the models and the hub like a user's choice; locked features show their twin alone.
TEST_F(NoteMenu, EachMatchTypeAndLockSetsTheModesAndTheButtonsThatShow) {
    // The describe member is a Lua snippet run over the fixture's match, and an empty one leaves
    // that match as it is. The three pair members are the exact results expected from Shown.
    struct Case {
        const char* describe;
        const char* autoPair;
        const char* speedPair;
        const char* skipPair;
        bool isAuto;
        float timeScale;
    };
    // The fast speed is the normal one times 1.3: 1.2 * 1.3 = 1.56. A lock does not settle the
    // mode by itself: the ladder shows accelerateLock and runs at 1.56, while a locked
    // acceleration feature shows the same button and runs at 1.2. In the same way autoLock goes
    // with automatic play in the arena but with manual play when the feature is locked.
    const Case cases[] = {
        {"", "operate", "normal", "skip", false, 1.2f},
        {"description.baseInfo.isAuto = 1 description.baseInfo.isAccelerate = 2", "auto", "accelerate", "skip", true,
         1.56f},
        {"description.baseInfo.matchType = 'arena'", "autoLock", "normal", "skip", true, 1.2f},
        {"description.baseInfo.matchType = 'guildWar'", "autoLock", "normal", "skip", true, 1.2f},
        {"description.baseInfo.matchType = 'ladder'", "operate", "accelerateLock", "skip", false, 1.56f},
        {"for _, k in ipairs{'isAutoMatchLocked', 'isAccelerationLocked', 'isSkipMatchLocked'} do "
         "description.baseInfo[k] = {val = 1} end",
         "autoLock", "accelerateLock", "skipLock", false, 1.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.describe);
        Describe(c.describe);
        Start();
        EXPECT_EQ(Shown({menu->auto_, menu->operate, menu->autoLock}), c.autoPair);
        EXPECT_EQ(Shown({menu->normal, menu->accelerate, menu->accelerateLock}), c.speedPair);
        EXPECT_EQ(Shown({menu->skip, menu->skipLock}), c.skipPair);
        // The mode is held in both the model and the hub, and a set-up that wrote just one of them
        // would leave the two disagreeing.
        EXPECT_EQ(MatchInfoModel::GetInstance()->IsAuto(), c.isAuto);
        EXPECT_EQ(hub->IsAuto(), c.isAuto);
        EXPECT_FLOAT_EQ(Engine::Time::timeScale(), c.timeScale);
        // The old panel gets frames in which to go away before the next case builds its own, and
        // the time line is dropped so that each case begins with a new one. The last case follows
        // one that ran at 1.56, so its 1.2 also proves that the set-up writes the scale afresh.
        Engine::EngineObject::Destroy(menu->sceneObject());
        RunFrames();
        TimeLine::Destroy();
    }
}

// A retried match sets the menu up again; a locked click still asks once for each of its dialogs, in the order of
// the set-up: the arena's rule before the change feature's unlock.
TEST_F(NoteMenu, ALockedClickAsksOnceForEachDialogAfterThreeRetries) {
    Describe("description.baseInfo.matchType = 'arena' description.baseInfo.isChangeAthleteLocked = {val = 1} "
             "description.baseInfo.isTacticsLocked = {val = 1}");
    for (const char* dialog : {"OnShowArenaRuleDialog", "OnShowOpenChangeDialog", "OnShowOpenTacticsDialog"})
        Record(TypeOf<MatchUI>(), dialog);
    Start();
    // Start and three resets make four set-ups. If each added its click handlers without replacing
    // the earlier ones, a single click would ask for the same dialog four times, and the exact
    // list comparison below would fail.
    for (int retry = 0; retry < 3; ++retry)
        menu->ResetNotePanelState();
    menu->changeLock->onClick->Invoke();
    EXPECT_EQ(calls->calls, (std::vector<std::string>{"OnShowArenaRuleDialog", "OnShowOpenChangeDialog"}));
    // Emptied so that the next comparison covers only the two clicks that follow.
    calls->calls.clear();
    menu->autoLock->onClick->Invoke();
    menu->tacticsLock->onClick->Invoke();
    EXPECT_EQ(calls->calls, (std::vector<std::string>{"OnShowArenaRuleDialog", "OnShowOpenTacticsDialog"}));
}

TEST_F(NoteMenu, ThePairsSwitchTheModesAndTheClockSpeed) {
    Start();
    // Enabling comes first because the menu ignores clicks on buttons it has made unusable, even
    // when the event is raised directly.
    menu->EnableButtons();
    menu->normal->onClick->Invoke();
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.56f);
    EXPECT_TRUE(MatchInfoModel::GetInstance()->IsAccelerate());
    EXPECT_EQ(Shown({menu->normal, menu->accelerate}), "accelerate");
    menu->accelerate->onClick->Invoke();
    EXPECT_FLOAT_EQ(Engine::Time::timeScale(), 1.2f) << "back to the clock's own scale, not 1";
    EXPECT_FALSE(MatchInfoModel::GetInstance()->IsAccelerate());

    // The visible button of a pair stands for the current mode, and clicking it switches to the
    // other: operate shows during manual play, and a click turns automatic play on and brings up
    // auto.
    menu->operate->onClick->Invoke();
    EXPECT_TRUE(MatchInfoModel::GetInstance()->IsAuto());
    EXPECT_TRUE(hub->IsAuto());
    EXPECT_EQ(Shown({menu->auto_, menu->operate}), "auto");
    menu->auto_->onClick->Invoke();
    EXPECT_FALSE(hub->IsAuto());
    EXPECT_EQ(Shown({menu->auto_, menu->operate}), "operate");
}

TEST_F(NoteMenu, SkipAndGiveUpEndTheMatchOnlyWhileUsable) {
    Record(TypeOf<MatchUI>(), "OnSkipMatch");
    Record(TypeOf<MatchUI>(), "OnGiveUpMatch");
    Start();
    // The first half raises the same click events with the buttons off. Raising onClick bypasses
    // pointer input, so the refusal has to hold behind the event itself.
    menu->DisableButtons();
    menu->skip->onClick->Invoke();
    menu->giveUp->onClick->Invoke();
    menu->tactics->onClick->Invoke();
    EXPECT_TRUE(calls->calls.empty());
    EXPECT_FALSE(MatchInfoModel::GetInstance()->IsSkipMatch());
    EXPECT_FALSE(menu->tacticsBox->activeSelf());

    menu->EnableButtons();
    // The time line is started here so that the pause checked below can be put down to the skip.
    TimeLine::GetInstance()->TLStart();
    // Shown by hand, so that finding it inactive after the click proves the skip hid it.
    menu->skipGuideArrow->SetActive(true);
    menu->skip->onClick->Invoke();
    EXPECT_TRUE(MatchInfoModel::GetInstance()->IsSkipMatch());
    EXPECT_TRUE(TimeLine::GetInstance()->IsPausing()) << "the clock is frozen";
    EXPECT_FALSE(menu->skipGuideArrow->activeSelf());
    menu->giveUp->onClick->Invoke();
    EXPECT_TRUE(MatchInfoModel::GetInstance()->IsGiveUpMatch());
    EXPECT_EQ(calls->calls, (std::vector<std::string>{"OnSkipMatch", "OnGiveUpMatch"}));
}

TEST_F(NoteMenu, ARetryBringsChangeAndTacticsBackAfterAShootOut) {
    Start();
    // The shoot-out begins while the buttons are off, so its ban on change and tactics must
    // survive the later EnableButtons, which still makes skip usable.
    menu->DisableButtons();
    menu->EnterPenaltyShootOut();
    menu->EnableButtons();
    EXPECT_FALSE(menu->change->interactable());
    EXPECT_FALSE(menu->tactics->interactable());
    EXPECT_TRUE(menu->skip->interactable());

    menu->ResetNotePanelState();
    // Going through off and on again checks that the reset lifted the ban for later EnableButtons
    // calls too.
    menu->DisableButtons();
    menu->EnableButtons();
    EXPECT_TRUE(menu->change->interactable());
    EXPECT_TRUE(menu->tactics->interactable());
}

TEST_F(NoteMenu, AReplayKeepsAutomaticPlay) {
    Describe("description.baseInfo.isReplay = true description.baseInfo.isAuto = 1");
    Start();
    // With the buttons enabled, the click on auto is refused because of the replay and not because
    // the button is off.
    menu->EnableButtons();
    menu->auto_->onClick->Invoke();
    EXPECT_TRUE(MatchInfoModel::GetInstance()->IsAuto());
    EXPECT_FALSE(menu->change->sceneObject()->activeSelf()) << "no changes in a replay";
}

TEST_F(NoteMenu, TheStateButtonFlipsThePanelAndItsArrowOnlyWhileUsable) {
    Record(TypeOf<MatchUI>(), "SetStatePanelVisible");
    Start();
    // Three toggles are made in this test, but the first comes before EnableButtons and must not
    // count, which leaves the two recorded calls expected at the end.
    menu->ToggleStatePanel();
    EXPECT_TRUE(calls->calls.empty()) << "the state button starts unusable";
    menu->EnableButtons();
    menu->ToggleStatePanel();
    EXPECT_TRUE(menu->isStatePanelVisible);
    EXPECT_TRUE(menu->stateBtnArrowDown->sceneObject()->activeSelf());
    EXPECT_FALSE(menu->stateBtnArrowUp->sceneObject()->activeSelf());
    menu->ToggleStatePanel();
    EXPECT_FALSE(menu->stateBtnArrowDown->sceneObject()->activeSelf());
    EXPECT_EQ(calls->calls.size(), 2u);
}

// The special set-up shows features by their flags alone and opens no dialogs of its own.
TEST_F(NoteMenu, TheSpecialSetUpShowsTheUnlockedFeaturesWithoutTheirTwins) {
    Describe("description.baseInfo.isAccelerationLocked = {val = 1}");
    Start();
    menu->SetSpecialNotePanelState();
    EXPECT_EQ(Shown({menu->auto_, menu->operate, menu->autoLock}), "operate");
    // The locked feature shows neither its buttons nor its twin here, whereas the ordinary set-up
    // would show accelerateLock.
    EXPECT_EQ(Shown({menu->normal, menu->accelerate, menu->accelerateLock}), "");
    // No lock is described for giveUp or tactics, yet this set-up leaves both hidden.
    EXPECT_EQ(Shown({menu->skip, menu->skipLock, menu->giveUp, menu->giveUpLock}), "skip");
    EXPECT_EQ(Shown({menu->tactics, menu->tacticsLock, menu->changeLock}), "");
    EXPECT_EQ(Shown({menu->change}), "change");
}

}
}
