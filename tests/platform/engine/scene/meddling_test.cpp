/*
 * Fires random changes at a scene, many of them from inside the calls that earlier changes set
 * off, and checks after each frame that the hierarchy still agrees with itself. Disturb fills a
 * shared budget, `changesLeft`, and Meddle spends it; nearly every callback of a Meddler ends in
 * Meddle, so changes nest until the budget is gone. The callbacks check their own order through
 * four flags. At the end the count of live objects must be back where a short first run left it.
 */
#include "platform/engine/scene/meddler.h"
#include "platform/engine/scene/scene_manager.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/scene/transform.h"
#include "platform/engine/scene/waits.h"
#include "support/frames.h"

#include <random>

namespace qx::Testing {

using namespace Engine;

namespace {

// Checked only before a copy. As a copy brings its children along, the number of objects can still
// pass it.
constexpr int mostObjects = 60;

// A fixed seed makes each run draw the same numbers, so that a failure can be repeated.
std::mt19937 generator(1);
int changesLeft = 0;

bool Toss() {
    return generator() % 2 == 0;
}

template <class T>
Array<Ref<EngineObject>> All() {
    return EngineObject::FindObjectsOfTypeAll(TypeOf<T>());
}

// Null when no object of the type is left.
template <class T>
Ref<T> Any() {
    const Array<Ref<EngineObject>> all = All<T>();
    return all.IsEmpty() ? nullptr : Cast<T>(all[static_cast<int>(generator() % all.Length())]);
}

void Meddle();

// Meddles on both sides of a wait, then half the time goes on in a nested routine of the same
// kind. Once the budget is spent its calls to Meddle do nothing.
Routine KeepMeddling() {
    Meddle();
    co_yield Toss() ? Value() : Value(New<WaitForEndOfFrame>());
    Meddle();
    if (Toss())
        co_yield KeepMeddling();
}

void AddObject() {
    const Ref<SceneObject> object = New<SceneObject>("object");
    object->AddComponent<Meddler>()->other = Any<SceneObject>();
    object->transform()->SetParent(Any<Transform>());
}

void CopyObject() {
    if (All<SceneObject>().Length() < mostObjects)
        EngineObject::Instantiate(Any<SceneObject>(), Toss() ? Any<Transform>() : nullptr);
}

void LoadScene() {
    // "b" refers to "a", the parent that holds it, which closes a cycle of references.
    const ContentFile file{"scene", R"({"objects": [{"name": "a", "components": [{"type": "Testing.Meddler"}],
        "children": [{"name": "b", "components": [{"type": "Testing.Meddler", "other": "#a"}]}]}]})"};
    SceneManager::LoadSceneNow("scene", file, Toss() ? LoadSceneMode::Single : LoadSceneMode::Additive);
}

// Drawn evenly, so AddObject, listed twice, comes up 2 times in 17. The picks are independent: a
// transform may be asked to go under itself or its own child.
constexpr void (*changes[])() = {
    AddObject,
    AddObject,
    CopyObject,
    LoadScene,
    [] { Any<SceneObject>()->AddComponent<Meddler>(); },
    [] { Any<SceneObject>()->SetActive(Toss()); },
    [] { Any<Meddler>()->enabled(Toss()); },
    [] { Any<Transform>()->SetParent(Toss() ? Any<Transform>() : nullptr); },
    [] { Any<Transform>()->SetAsFirstSibling(); },
    [] { EngineObject::Destroy(Any<SceneObject>()); },
    [] { EngineObject::DestroyImmediate(Any<SceneObject>()); },
    [] { EngineObject::DestroyImmediate(Any<Meddler>()); },
    [] { EngineObject::DontDestroyOnLoad(Any<SceneObject>()); },
    [] { SceneManager::UnloadScene(SceneManager::GetSceneAt(Toss() ? 0 : SceneManager::sceneCount() - 1)); },
    [] { Any<Meddler>()->StopAllRoutines(); },
    [] { Any<Meddler>()->InvokeLater(Meddle, 0); },
    [] {
        // Routines are started only where the object is active in the hierarchy.
        if (const Ref<Meddler> meddler = Any<Meddler>(); meddler->sceneObject()->activeInHierarchy())
            meddler->StartRoutine(KeepMeddling());
    },
};

void Meddle() {
    if (changesLeft == 0)
        return;
    // Counted before the change is made, since the change may call back into Meddle; otherwise the
    // nesting would not end.
    --changesLeft;
    try {
        changes[generator() % std::size(changes)]();
    } catch (const Exception&) {
        // A change that the engine refuses is a valid outcome, and has used up its turn.
        return;
    }
}

void ExpectSoundHierarchy() {
    for (const Ref<EngineObject>& found : All<SceneObject>()) {
        const Ref<SceneObject> object = Cast<SceneObject>(found);
        const Ref<Transform> parent = object->transform()->parent();
        ASSERT_TRUE(object->scene());
        EXPECT_TRUE(object->scene()->isLoaded());
        // Comparing each object with its direct parent covers the whole chain: a child that is
        // active itself under an inactive parent must count as inactive.
        EXPECT_EQ(object->activeInHierarchy(),
                  object->activeSelf() && (!parent || parent->sceneObject()->activeInHierarchy()));
    }
    for (const Ref<EngineObject>& found : All<Meddler>()) {
        const Ref<Meddler> meddler = Cast<Meddler>(found);
        EXPECT_EQ(meddler->isActiveAndEnabled(), meddler->enabled() && meddler->sceneObject()->activeInHierarchy());
    }
}

int64_t LiveAfterMeddling(int rounds) {
    for (int round = 0; round < rounds && !testing::Test::HasFailure(); ++round) {
        // 0 to 11 further changes, so 1 to 12 a round, including those made during the frame.
        Meddler::Disturb(static_cast<int>(generator() % 12));
        RunFrames();
        ExpectSoundHierarchy();
    }
    // Without this, the calls set off by the clearing up could add new objects.
    changesLeft = 0;
    // Destroyed one by one, because objects marked with DontDestroyOnLoad would outlast the
    // loading of the empty scene.
    for (const Ref<EngineObject>& object : All<SceneObject>())
        EngineObject::DestroyImmediate(object);
    SceneManager::LoadSceneNow("empty", {"empty", R"({"objects": []})"}, LoadSceneMode::Single);
    RunFrames(3);
    return Object::LiveCount();
}

TEST(Meddling, ChangesFromInsideCallsKeepTheSceneSoundAndLeakNothing) {
    // The short run first lets whatever is made once and kept enter the count, so that only growth
    // over the 5000 rounds fails.
    const int64_t live = LiveAfterMeddling(10);
    EXPECT_EQ(LiveAfterMeddling(5000), live);
}

}

Meddler::~Meddler() {
    // Holds both ways: one that was awake must have had OnDestroy, and one that never woke must
    // not.
    EXPECT_EQ(isGone, isAwake);
}

void Meddler::Disturb(int followUps) {
    changesLeft = followUps + 1;
    Meddle();
}

void Meddler::Awake() {
    // The flag is set before Meddle here and in the calls below, because the change may call this
    // same object again before returning.
    EXPECT_FALSE(std::exchange(isAwake, true));
    Meddle();
}

void Meddler::OnEnable() {
    EXPECT_TRUE(isAwake && !isGone);
    EXPECT_FALSE(std::exchange(isOn, true));
    Meddle();
}

void Meddler::Start() {
    // Runs once in a lifetime, however often the component is turned off and on, and only while it
    // is on.
    EXPECT_TRUE(isOn);
    EXPECT_FALSE(std::exchange(isStarted, true));
    Meddle();
}

void Meddler::Update() {
    EXPECT_TRUE(isOn && isStarted);
    Meddle();
}

void Meddler::OnDisable() {
    EXPECT_TRUE(std::exchange(isOn, false));
    Meddle();
}

void Meddler::OnDestroy() {
    // One that was on must get OnDisable first.
    EXPECT_TRUE(isAwake && !isOn);
    EXPECT_FALSE(std::exchange(isGone, true));
    Meddle();
}

void Meddler::OnTransformParentChanged() {
    // The other flags go unchecked, as only calls after destruction are ruled out here.
    EXPECT_FALSE(IsDestroyed());
    Meddle();
}

void Meddler::OnTransformChildrenChanged() {
    EXPECT_FALSE(IsDestroyed());
    Meddle();
}

}
