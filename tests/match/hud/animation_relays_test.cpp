/*
 * Checks the components that carry animation events to the match display: a relay that turns the
 * number in a clip's event into a move type for its subscribers, and panels that make themselves
 * the sender of the listener on their animator. The tests build bare scene objects, run frames so
 * that the components start and find each other, and then raise events by hand or through a clip.
 * The link is made while frames run, so a frame has to pass between adding a panel and looking at
 * its listener.
 */
#include "match/hud/animation_event_listener.h"
#include "match/hud/score/player_event_panel.h"
#include "match/hud/score/score_bar_goal.h"
#include "match/hud/ui_animation_event_relay.h"

#include "platform/engine/animator/animation_clip.h"
#include "platform/engine/animator/animator.h"
#include "platform/engine/frame/clock.h"
#include "support/frames.h"

#include <vector>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;
using CoreGame::UI::Views::PlayerEventPanel;
using CoreGame::UI::Views::ScoreBarGoal;
using CoreGame::UI::Views::UIAnimationEventRelay;
using CoreGame::UI::Views::UIAnimMoveType;

/// A panel on an animator whose listener starts before the panel or with it: the panel becomes the listener's sender
/// and is heard at once, and a second panel on the same animator leaves the first one there.
template <typename Panel>
void ExpectTheSenderOfItsAnimator() {
    for (const bool listenerFirst : {true, false}) {
        SCOPED_TRACE(listenerFirst ? "the listener started first" : "both start together");
        const Ref<SceneObject> animated = New<SceneObject>("Animated");
        const Ref<Animator> animator = animated->AddComponent<Animator>();
        const Ref<AnimationEventListener> listener = animated->AddComponent<AnimationEventListener>();
        // In the first pass the listener has its start behind it before a panel exists; in the
        // second, all of them start in the same frame.
        if (listenerFirst)
            RunFrames(1);
        const auto add = [&] {
            Ref<Panel> panel = New<SceneObject>("Panel")->AddComponent<Panel>();
            // The animator is set before the next frame runs, because the panel finds the listener
            // through it when it starts.
            panel->animator = animator;
            return panel;
        };
        const Ref<Panel> first = add();
        add();
        RunFrames(1);
        EXPECT_EQ(listener->animationEventSender, first);
        EXPECT_TRUE(listener->eventListener == first);
    }
}

TEST(AnimationRelays, ThePanelRelayRaisesTheMoveTypeOfTheClipsEventToEverySubscriber) {
    const Ref<UIAnimationEventRelay> relay = New<SceneObject>("Panel")->AddComponent<UIAnimationEventRelay>();
    relay->Event({.intParameter = 3}) /* nobody listens: dropped */;
    std::vector<UIAnimMoveType> first, second;
    // Kept under a name because the removal below needs the same handler again; the second one is
    // never removed and can be a temporary.
    const UIAnimationEventRelay::AnimationEventHandler one = [&](UIAnimMoveType type) { first.push_back(type); };
    relay->OnAnimationEvent += one;
    relay->OnAnimationEvent +=
        UIAnimationEventRelay::AnimationEventHandler([&](UIAnimMoveType type) { second.push_back(type); });
    // The number 1 arrives as MOVE_IN and 3 as MOVE_OUT. The first subscriber leaves between the
    // two events, so it ends with one entry and the second with two.
    relay->Event({.intParameter = 1});
    relay->OnAnimationEvent -= one;
    relay->Event({.intParameter = 3});
    EXPECT_EQ(first, std::vector<UIAnimMoveType>{UIAnimMoveType::MOVE_IN});
    EXPECT_EQ(second, (std::vector<UIAnimMoveType>{UIAnimMoveType::MOVE_IN, UIAnimMoveType::MOVE_OUT}));
}

TEST(AnimationRelays, TheGoalEffectBecomesItsListenersSenderAndGoesAtTheEndOfItsAnimation) {
    const Ref<SceneObject> effect = New<SceneObject>("GOAL");
    const Ref<SceneObject> animated = New<SceneObject>("Animated");
    // The animator and its listener sit on a child, so the effect has to reach them through its
    // animator field and not on its own object.
    animated->transform()->SetParent(effect->transform());
    const Ref<Animator> animator = animated->AddComponent<Animator>();
    const Ref<AnimationEventListener> listener = animated->AddComponent<AnimationEventListener>();
    const Ref<GoalEffect> goal = effect->AddComponent<GoalEffect>();
    goal->animator = animator;
    RunFrames(1);
    EXPECT_EQ(listener->animationEventSender, goal);
    listener->OnAnimEnd(1);
    // The destruction takes effect as the frame runs; after that the reference tests false
    // although the variable still holds it.
    RunFrames(1);
    EXPECT_FALSE(effect) << "destroyed";
}

/// Shows a scene object from inside its update, as a goal brings up its effect in the middle of a frame.
class Shower final : public Behaviour {
public:
    Ref<SceneObject> shown;

private:
    void Update() override {
        if (shown)
            shown->SetActive(true);
        // Dropped after the first update, so the object is activated once.
        shown = nullptr;
    }
};

// Shown in a frame longer than its animation, the effect's end comes in the animator's first step, before the effect
// has started; it goes all the same.
TEST(AnimationRelays, TheGoalEffectShownInAFrameLongerThanItsAnimationGoes) {
    const Ref<SceneObject> effect = New<SceneObject>("GOAL");
    // Switched off before anything is added, so that none of its parts start until the other
    // object shows it in mid-frame.
    effect->SetActive(false);
    const Ref<SceneObject> animated = New<SceneObject>("Animated");
    animated->transform()->SetParent(effect->transform());
    const Ref<Animator> animator = animated->AddComponent<Animator>();
    const auto clip = New<AnimationClip>();
    clip->name("Goal");
    clip->length = 0.3f;
    // The event sits at the very end of the clip, 0.3 s, so one long step has to reach both the
    // event and the end.
    clip->events = List<AnimationEvent>{{.time = 0.3f, .functionName = "OnAnimEnd", .intParameter = 0}};
    animator->clips = List<Ref<AnimationClip>>{clip};
    animated->AddComponent<AnimationEventListener>();
    effect->AddComponent<GoalEffect>()->animator = animator;
    const Ref<SceneObject> showing = New<SceneObject>("Showing");
    showing->AddComponent<Shower>()->shown = effect;
    // Together with the next frame's own 1/30 s this makes a frame of one second, more than three
    // times the clip's length.
    Clock::Advance(1 - 1.0 / 30);
    RunFrames(3);
    EXPECT_FALSE(effect) << "destroyed at the end of its animation";
    SceneObject::Destroy(showing);
    // A failed expectation does not end the test, so an effect that is still there is removed for
    // the tests that follow.
    if (effect)
        SceneObject::Destroy(effect);
    RunFrames(1);
}

TEST(AnimationRelays, TheScorePanelsBecomeTheSenderOfTheirAnimatorsListener) {
    ExpectTheSenderOfItsAnimator<ScoreBarGoal>();
    ExpectTheSenderOfItsAnimator<PlayerEventPanel>();
}

TEST(AnimationRelays, AListenerWithoutASenderIgnoresTheEnd) {
    const Ref<AnimationEventListener> listener = New<SceneObject>("Lone")->AddComponent<AnimationEventListener>();
    RunFrames(1);
    // No panel has registered, so the call has nobody to pass the end to and must simply return.
    listener->OnAnimEnd(3);
    EXPECT_FALSE(listener->eventListener);
}

}
}
