#include "platform/engine/assets/text_asset.h"
#include "platform/engine/frame/clock.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/scene/scene_manager.h"
#include "scene_fixtures.h"
#include "support/frames.h"

#include <fmt/format.h>

#include <functional>
#include <thread>

namespace qx::Engine {
namespace {

using namespace Fixtures;
using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

/// Starts with no calls noted, whatever the tests before left.
class Witnessed : public testing::Test {
protected:
    Witnessed() { Witness::calls.clear(); }
};
using Lifecycle = Witnessed;
using Transforms = Witnessed;
using Routines = Witnessed;
using DelayedCalls = Witnessed;

std::vector<std::string> TakeCalls() {
    return std::exchange(Witness::calls, {});
}

Ref<SceneObject> Child(const Ref<SceneObject>& parent, const char* name) {
    const auto child = New<SceneObject>(name);
    child->transform()->SetParent(parent->transform());
    return child;
}

TEST_F(Lifecycle, CallsComeInOrder) {
    const auto object = New<SceneObject>("a");
    const auto witness = object->AddComponent<Witness>();
    EXPECT_THAT(TakeCalls(), ElementsAre("a.Awake", "a.OnEnable"));
    RunFrames();
    EXPECT_THAT(TakeCalls(), ElementsAre("a.Start", "a.Update", "a.LateUpdate"));
    witness->enabled(false);
    RunFrames();
    witness->enabled(true);
    EngineObject::Destroy(object);
    EXPECT_TRUE(object);
    RunFrames();
    EXPECT_THAT(TakeCalls(),
                ElementsAre("a.OnDisable", "a.OnEnable", "a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"));
    EXPECT_TRUE(object == nullptr && witness == nullptr && Value(object) == Value());
    EXPECT_EQ(object->name(), "a");
    EXPECT_THROW(object->transform(), NullReferenceException);
}

TEST_F(Lifecycle, HiddenObjectsWakeLateOrNever) {
    const auto parent = New<SceneObject>("parent");
    parent->SetActive(false);
    const auto child = Child(parent, "child");
    const auto never = Child(parent, "never");
    never->SetActive(false);
    for (const auto& object : {never, child, parent})
        object->AddComponent<Witness>();
    EXPECT_FALSE(SceneObject::Find("child"));
    parent->SetActive(true);
    EXPECT_THAT(TakeCalls(), ElementsAre("parent.Awake", "parent.OnEnable", "child.Awake", "child.OnEnable"));
    EXPECT_EQ(SceneObject::Find("/parent/child"), child);
    EXPECT_EQ(parent->GetComponentsInChildren<Witness>().size(), 2U);
    EXPECT_EQ(parent->GetComponentsInChildren(TypeOf<Behaviour>(), true).Length(), 3);
    EngineObject::DestroyImmediate(parent);
    EXPECT_THAT(TakeCalls(), ElementsAre("parent.OnDisable", "child.OnDisable", "parent.OnDestroy", "child.OnDestroy"));
}

TEST_F(Lifecycle, AnErrorNamesItsComponentAndTheFrameGoesOn) {
    const ConsoleCapture console;
    New<SceneObject>("bad")->AddComponent<Witness>()->react = [](std::string_view call) {
        if (call == "Update")
            Ref<SceneObject>()->name();
    };
    New<SceneObject>("good")->AddComponent<Witness>();
    RunFrames();
    EXPECT_THAT(console.Errors(),
                ElementsAre(testing::AllOf(HasSubstr("NullReference"), HasSubstr("Fixtures.Witness on \"bad\""))));
    EXPECT_THAT(TakeCalls(), testing::IsSupersetOf({"good.Update", "bad.LateUpdate"}));
}

TEST_F(Lifecycle, AnyCallMayTearTheHierarchyDown) {
    const std::function<void(const Ref<SceneObject>&, const Ref<SceneObject>&)> upsets[] = {
        [](auto& parent, auto&) { EngineObject::DestroyImmediate(parent); },
        [](auto&, auto& child) { EngineObject::DestroyImmediate(child); },
        [](auto& parent, auto&) { parent->SetActive(false); },
        [](auto&, auto& child) { child->transform()->SetParent(nullptr); },
        [](auto& parent, auto&) { Child(parent, "late"); },
    };
    for (const char* moment : {"OnEnable", "Start", "Update", "OnDisable", "OnDestroy"}) {
        for (const auto& upset : upsets) {
            const auto parent = New<SceneObject>("parent");
            const auto child = Child(parent, "child");
            parent->SetActive(false);
            parent->AddComponent<Witness>();
            child->AddComponent<Witness>()->react = [=](std::string_view call) {
                if (call == moment)
                    upset(parent, child);
            };
            parent->SetActive(true);
            RunFrames();
            EngineObject::DestroyImmediate(parent);
            EngineObject::DestroyImmediate(child);
            const std::vector<std::string> calls = TakeCalls();
            for (const std::string name : {"parent", "child"}) {
                EXPECT_EQ(std::ranges::count(calls, name + ".OnDestroy"), 1) << moment;
                EXPECT_EQ(std::ranges::count(calls, name + ".OnEnable"),
                          std::ranges::count(calls, name + ".OnDisable"));
            }
        }
    }
}

TEST_F(Lifecycle, ADestroyedParentLetsItsChildrenGoInOrderAndKeepsNoneThatLeft) {
    const auto parent = New<SceneObject>("parent");
    const auto keeper = New<SceneObject>("keeper");
    std::vector<Ref<SceneObject>> children;
    for (const char* name : {"a", "b", "c"})
        children.push_back(Child(parent, name));
    for (const auto& child : children)
        child->AddComponent<Witness>();
    // While its siblings go, "b" takes "c" away from the parent, and so saves it.
    children[1]->GetComponent<Witness>()->react = [&](std::string_view call) {
        if (call == "OnDestroy")
            children[2]->transform()->SetParent(keeper->transform());
    };
    TakeCalls();
    EngineObject::DestroyImmediate(parent);
    EXPECT_THAT(TakeCalls(),
                ElementsAre("a.OnDisable", "b.OnDisable", "c.OnDisable", "a.OnDestroy", "b.OnDestroy", "c.OnEnable"));
    ASSERT_TRUE(children[2]);
    EXPECT_EQ(children[2]->transform()->parent(), keeper->transform());
    EXPECT_EQ(keeper->transform()->childCount(), 1);
    EXPECT_FALSE(children[0] || children[1]);
    EngineObject::DestroyImmediate(keeper);
}

TEST_F(Transforms, FollowTheirParentsAndRefuseCycles) {
    const auto parent = New<SceneObject>("parent")->transform();
    const auto child = Child(parent->sceneObject(), "child")->transform();
    child->localPosition({0, 0, 1});
    EXPECT_EQ(child->position(), Vector3(0, 0, 1));
    parent->position({5, 0, 0});
    parent->eulerAngles({0, 90, 0});
    parent->localScale({2, 2, 2});
    EXPECT_EQ(child->position(), Vector3(7, 0, 0));
    EXPECT_THROW(parent->SetParent(child), InvalidOperationException);
    child->SetParent(nullptr);
    EXPECT_EQ(child->localPosition(), Vector3(7, 0, 0));
    EXPECT_EQ(child->localScale(), Vector3(2, 2, 2));
    EXPECT_EQ(child->forward(), Vector3::right());

    Ref<SceneObject> deepest = parent->sceneObject();
    EXPECT_THROW(for (;;) deepest = Child(deepest, "deeper"), InvalidOperationException);
    std::jthread([] { EXPECT_THROW(New<SceneObject>(), InvalidOperationException); });
}

// The world rotation is kept between reads: each change above a transform, after its rotation or its matrix was
// read, must show in the next read, as the product of the local rotations up the chain as it stands.
TEST_F(Transforms, AWorldRotationFollowsEveryChangeAbove) {
    const auto top = New<SceneObject>("top")->transform();
    const auto middle = Child(top->sceneObject(), "middle")->transform();
    const auto bottom = Child(middle->sceneObject(), "bottom")->transform();
    const auto other = New<SceneObject>("other")->transform();
    other->localRotation(Quaternion::Euler(0, 0, 30));
    bottom->localRotation(Quaternion::Euler(5, 0, 0));
    const auto expected = [&] {
        Quaternion product = bottom->localRotation();
        for (Ref<Transform> above = bottom->parent(); above; above = above->parent())
            product = above->localRotation() * product;
        return product;
    };
    const std::vector<std::pair<const char*, std::function<void()>>> changes{
        {"the top turns", [&] { top->localRotation(Quaternion::Euler(0, 40, 0)); }},
        {"the middle turns in the world", [&] { middle->rotation(Quaternion::Euler(10, 0, 20)); }},
        {"the matrix is read, then the top turns",
         [&] {
             (void)bottom->localToWorldMatrix();
             top->localRotation(Quaternion::Euler(0, -70, 0));
         }},
        {"the middle moves only", [&] { middle->localPosition({1, 2, 3}); }},
        {"the middle moves under another", [&] { middle->SetParent(other, false); }},
        {"the new parent turns", [&] { other->eulerAngles({0, 15, 0}); }},
        {"the middle becomes a root", [&] { middle->SetParent(nullptr, false); }},
        {"the old top turns, which is no longer above", [&] { top->localRotation(Quaternion::Euler(90, 0, 0)); }},
    };
    for (const auto& [change, make] : changes) {
        (void)bottom->rotation();
        make();
        EXPECT_EQ(bottom->rotation(), expected()) << change;
        EXPECT_EQ(bottom->forward(), expected() * Vector3::forward()) << change;
    }
}

TEST_F(Transforms, EulerAnglesApplyZThenXThenYAndReadBackPositive) {
    EXPECT_EQ(Quaternion::Euler(90, 90, 90) * Vector3::right(), Vector3::right());
    EXPECT_LT(Vector3::Distance(Quaternion::Euler(-30, 200, -10).eulerAngles(), {330, 200, 350}), 1e-3f);
    EXPECT_EQ(Quaternion::Euler(Quaternion::Euler(90, 40, 10).eulerAngles()), Quaternion::Euler(90, 40, 10));
    for (const Vector3 way : {Vector3(1, 2, -3), Vector3::up(), Vector3::back()})
        EXPECT_EQ(Quaternion::LookRotation(way) * Vector3::forward(), way.normalized());
}

/// Counts frames from the test's start, whatever ran before it.
int firstFrame = 0;

Routine Note(std::string text, Value wait) {
    Witness::calls.push_back(text + " begins");
    co_yield wait;
    Witness::calls.push_back(fmt::format("{} ends in frame {}", text, Time::frameCount() - firstFrame));
}

TEST_F(Routines, ResumeWhenTheirWaitIsOver) {
    firstFrame = Time::frameCount();
    const auto host = New<SceneObject>()->AddComponent<DummyBehav>();
    const auto scaled = host->StartRoutine(Note("scaled", New<WaitForSeconds>(0.5f)));
    host->StartRoutine(Note("after", scaled));
    host->StartRoutine(Note("real", New<WaitForSecondsRealtime>(0.5f)));
    host->StartRoutine(Note("end", New<WaitForEndOfFrame>()));
    host->StartRoutine(Note("outer", Note("inner", nullptr)));
    host->StartRoutine(Note("until", New<WaitUntil>([] { return Time::frameCount() - firstFrame >= 3; })));
    EXPECT_EQ(TakeCalls().size(), 7U);
    Time::timeScale(0);
    RunFrames(20);
    Time::timeScale(1);
    RunFrames(20);
    EXPECT_THAT(TakeCalls(), ElementsAre("inner ends in frame 1", "outer ends in frame 1", "end ends in frame 1",
                                         "until ends in frame 3", "real ends in frame 15", "scaled ends in frame 35",
                                         "after ends in frame 35"));
}

Routine Interrupted(std::function<void()> interrupt) {
    co_yield nullptr;
    interrupt();
    Witness::calls.emplace_back("finished the step");
    co_yield nullptr;
    Witness::calls.emplace_back("went on");
}

TEST_F(Routines, MayEndThemselvesInMidStep) {
    for (int way = 0; way < 3; ++way) {
        const auto host = New<SceneObject>()->AddComponent<DummyBehav>();
        const auto running = host->StartRoutine(Interrupted([=] {
            way == 0   ? host->sceneObject()->SetActive(false)
            : way == 1 ? EngineObject::DestroyImmediate(host->sceneObject())
                       : host->StopAllRoutines();
        }));
        RunFrames(3);
        EXPECT_THAT(TakeCalls(), ElementsAre("finished the step"));
        EXPECT_TRUE(running->isDone());
        host->StopRoutine(running);
    }
}

TEST_F(Routines, AnErrorEndsOnlyThatRoutine) {
    const ConsoleCapture console;
    const auto host = New<SceneObject>()->AddComponent<DummyBehav>();
    host->StartRoutine(Interrupted([] { List<int>()[0]; }));
    host->StartRoutine(Interrupted([] {}));
    RunFrames(3);
    EXPECT_THAT(console.Errors(), ElementsAre(HasSubstr("DummyBehav")));
    EXPECT_THAT(TakeCalls(), ElementsAre("finished the step", "went on"));
}

TEST_F(DelayedCalls, RunInScaledTimeUntilCancelled) {
    const auto witness = New<SceneObject>("a")->AddComponent<Witness>();
    witness->enabled(false);
    witness->Invoke("Ping", 1, 0.5f);
    TakeCalls();
    RunFrames(29);
    EXPECT_THAT(TakeCalls(), IsEmpty());
    RunFrames(16);
    witness->CancelInvoke("Ping");
    RunSeconds(2);
    EXPECT_THAT(TakeCalls(), ElementsAre("a.Ping", "a.Ping"));
    EXPECT_THROW(witness->Invoke("Pong", 1), ArgumentException);
}

TEST(FoundObjects, AreThoseLeftInTheOrderOfCreationWhileOthersComeAndGoOnAnotherThread) {
    // Assets made and let go on another thread meanwhile may lose their last reference as they are listed.
    const std::jthread passing([](const std::stop_token& stop) {
        while (!stop.stop_requested())
            New<TextAsset>("passing");
    });
    std::vector<Ref<TextAsset>> made, kept;
    for (int k = 0; k < 3000; ++k)
        made.push_back(New<TextAsset>(std::to_string(k)));
    // Most go, some destroyed while still held and some let go, out of their order; the list closes up many times.
    for (int k = 2999; k >= 0; --k)
        if (k % 7 == 3)
            kept.push_back(made[k]);
        else if (k % 2)
            EngineObject::DestroyImmediate(made[k]);
    made.clear();
    std::ranges::reverse(kept);
    std::vector<std::string> expected(kept.size());
    std::ranges::transform(kept, expected.begin(), [](const Ref<TextAsset>& asset) { return asset->text(); });
    for (int listing = 0; listing < 50; ++listing) {
        std::vector<std::string> listed;
        for (const Ref<EngineObject>& found : EngineObject::FindObjectsOfTypeAll(TypeOf<TextAsset>())) {
            ASSERT_TRUE(found);
            if (const std::string text = Cast<TextAsset>(found)->text(); text != "passing")
                listed.push_back(text);
        }
        ASSERT_EQ(listed, expected) << listing;
    }
}

TEST(ClockThreads, ASleepFollowsTheManualClockAndEndsOnRequest) {
    std::atomic<bool> hasWoken = false;
    std::jthread sleeper([&](const std::stop_token& stop) {
        hasWoken = Clock::Sleep(3600, stop);
        EXPECT_FALSE(Clock::Sleep(1e9, stop));
    });
    EXPECT_TRUE(Eventually([&] { return Clock::Advance(600), hasWoken.load(); }));
}

}
}
