#include "match/hud/animation_event_listener.h"
#include "match/hud/ui_animation_event_relay.h"

#include "platform/engine/animator/animator.h"
#include "support/frames.h"

#include <vector>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;
using CoreGame::UI::Views::UIAnimationEventRelay;
using CoreGame::UI::Views::UIAnimMoveType;

TEST(AnimationRelays, ThePanelRelayRaisesTheMoveTypeOfTheClipsEventToEverySubscriber) {
    const Ref<UIAnimationEventRelay> relay = New<SceneObject>("Panel")->AddComponent<UIAnimationEventRelay>();
    relay->Event({.intParameter = 3}) /* nobody listens: dropped */;
    std::vector<UIAnimMoveType> first, second;
    const UIAnimationEventRelay::AnimationEventHandler one = [&](UIAnimMoveType type) { first.push_back(type); };
    relay->OnAnimationEvent += one;
    relay->OnAnimationEvent +=
        UIAnimationEventRelay::AnimationEventHandler([&](UIAnimMoveType type) { second.push_back(type); });
    relay->Event({.intParameter = 1});
    relay->OnAnimationEvent -= one;
    relay->Event({.intParameter = 3});
    EXPECT_EQ(first, std::vector<UIAnimMoveType>{UIAnimMoveType::MOVE_IN});
    EXPECT_EQ(second, (std::vector<UIAnimMoveType>{UIAnimMoveType::MOVE_IN, UIAnimMoveType::MOVE_OUT}));
}

TEST(AnimationRelays, TheGoalEffectBecomesItsListenersSenderAndGoesAtTheEndOfItsAnimation) {
    const Ref<SceneObject> effect = New<SceneObject>("GOAL");
    const Ref<SceneObject> animated = New<SceneObject>("Animated");
    animated->transform()->SetParent(effect->transform());
    const Ref<Animator> animator = animated->AddComponent<Animator>();
    const Ref<AnimationEventListener> listener = animated->AddComponent<AnimationEventListener>();
    const Ref<GoalEffect> goal = effect->AddComponent<GoalEffect>();
    goal->animator = animator;
    RunFrames(1);
    EXPECT_EQ(listener->animationEventSender, goal);
    listener->OnAnimEnd(1);
    RunFrames(1);
    EXPECT_FALSE(effect) << "destroyed";
}

TEST(AnimationRelays, AListenerWithoutASenderIgnoresTheEnd) {
    const Ref<AnimationEventListener> listener = New<SceneObject>("Lone")->AddComponent<AnimationEventListener>();
    RunFrames(1);
    listener->OnAnimEnd(3);
    EXPECT_FALSE(listener->eventListener);
}

}
}
