#include "platform/engine/frame/time.h"
#include "platform/engine/tween/sequence.h"
#include "platform/engine/tween/shortcuts.h"
#include "support/frames.h"

namespace qx::Tweening {
namespace {

using namespace Engine;
using namespace Testing;
using testing::ElementsAre;

struct Tweens : testing::Test {
    Ref<Tween> Move(float to, float seconds) {
        return ShortcutExtensions::TweenLocalMove(place, {to, 0, 0}, seconds)->SetEase(Ease::Linear);
    }
    float X() const { return place->localPosition().x; }
    TweenCallback Note(const std::string& text) {
        return [this, text] { notes.push_back(text); };
    }

    Ref<Transform> place = New<SceneObject>()->transform();
    std::vector<std::string> notes;
    ConsoleCapture console;
};

TEST_F(Tweens, StartFromTheValueAfterTheDelayAndEndExactly) {
    const Ref<Tween> tween = Move(10, 1)->SetDelay(0.5f)->OnPlay(Note("play"))->OnComplete(Note("done"));
    RunSeconds(0.4);
    place->localPosition({4, 0, 0});
    place->sceneObject()->SetActive(false);
    EXPECT_THAT(notes, testing::IsEmpty());
    RunSeconds(0.6);
    EXPECT_NEAR(X(), 7, 1e-4);
    RunSeconds(0.5);
    EXPECT_EQ(X(), 10);
    EXPECT_THAT(notes, ElementsAre("play", "done"));
    EXPECT_FALSE(tween->IsActive());
}

TEST_F(Tweens, FollowScaledOrRealTimeAndLoop) {
    Time::timeScale(0);
    const Ref<Tween> tween = Move(10, 1)->SetEase(Ease::Unset)->SetLoops(-1, LoopType::Yoyo);
    RunSeconds(1);
    EXPECT_EQ(X(), 0);
    tween->SetUpdate(true);
    RunSeconds(0.5);
    EXPECT_NEAR(X(), 7.5, 1e-3);
    RunSeconds(1.5);
    EXPECT_NEAR(X(), 0, 1e-3);
    tween->Goto(2.5f, true);
    EXPECT_NEAR(X(), 7.5, 1e-3);
    EXPECT_TRUE(tween->IsPlaying());
}

TEST_F(Tweens, EndQuietlyWhenKilledOrTheirTargetIsGone) {
    Move(10, 1)->OnComplete(Note("killed"))->Kill();
    const Ref<Tween> orphan = Move(10, 1)->OnComplete(Note("orphan"));
    RunFrames(2);
    EngineObject::DestroyImmediate(place->sceneObject());
    RunSeconds(2);
    EXPECT_FALSE(orphan->IsActive());
    EXPECT_THAT(notes, testing::IsEmpty());
    EXPECT_THAT(console.Errors(), testing::IsEmpty());
}

TEST_F(Tweens, SequencesPlaceTheirItemsAndRepeatTheirCallbacks) {
    const Ref<Sequence> sequence = Sequence::Create();
    sequence->AppendCallback(Note("first"))->Append(Move(10, 1));
    sequence->Join(ShortcutExtensions::TweenScale(place, {3, 3, 3}, 2)->SetEase(Ease::Linear));
    sequence->AppendInterval(1)->Append(Move(0, 1))->AppendCallback(Note("last"))->InsertCallback(1.5f, Note("mid"));
    sequence->SetLoops(2)->OnComplete(Note("done"));
    EXPECT_EQ(sequence->Duration(false), 4);
    RunSeconds(1);
    EXPECT_EQ(X(), 10);
    EXPECT_NEAR(place->localScale().x, 2, 1e-4);
    RunSeconds(2.5);
    EXPECT_NEAR(X(), 5, 1e-3);
    RunSeconds(0.7);
    EXPECT_NEAR(X(), 2, 1e-3);
    RunSeconds(4);
    EXPECT_THAT(notes, ElementsAre("first", "mid", "last", "first", "mid", "last", "done"));
}

TEST_F(Tweens, SequencesSurviveTheirOwnCallbacks) {
    const Ref<Sequence> outer = Sequence::Create();
    const Ref<Sequence> inner = Sequence::Create();
    outer->Append(inner);
    EXPECT_THROW(inner->Append(outer), ArgumentException);
    outer->AppendCallback([] { throw Exception("broken"); })->AppendCallback([outer] { outer->Kill(); });
    outer->AppendCallback(Note("never"));
    RunFrames();
    EXPECT_EQ(console.Count("broken"), 1);
    EXPECT_THAT(notes, testing::IsEmpty());
    EXPECT_FALSE(inner->IsActive());
}

}
}
