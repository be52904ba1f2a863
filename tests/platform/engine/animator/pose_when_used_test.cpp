/*
 * Checks that an animator whose transforms are culled may put off writing its pose without the
 * delay ever showing in a result. Two figures are built from one controller, one animating in full
 * and one culled; both run the same frames and get the same treatment, and what can be read from
 * them must match exactly. The full figure thus supplies the expected values, so no angles or
 * heights are worked out by hand. Since reading a transform itself brings a waiting pose up to
 * date, checks of whether a pose waits come before any reading of positions.
 */
#include "platform/engine/animator/animator.h"
#include "platform/engine/animator/animator_controller.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/drawing.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/engine/scene/transform.h"
#include "support/frames.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <functional>

namespace qx::Engine {
namespace {

using namespace Testing;

/// A looping clip that turns "Hip/Leg" about y by `degrees` and moves it up by a metre over a second.
Ref<AnimationClip> Swinging(const std::string& name, float degrees) {
    const Ref<AnimationClip> clip = New<AnimationClip>();
    clip->name(name);
    clip->length = 1;
    clip->isLooping = true;
    const Quaternion end = Quaternion::Euler(0, degrees, 0);
    // Each curve holds its key times, then the values of all keys in one flat run: four floats a
    // key for a rotation (x, y, z, w), three for a position. The second curve thus goes from (0,
    // 1, 0) at 0 s to (0, 2, 0) at 1 s.
    clip->curves(Array<TransformCurve>{
        {"Hip/Leg", AnimatedProperty::localRotation, Array<float>{0, 1},
         Array<float>{0, 0, 0, 1, end.x, end.y, end.z, end.w}},
        {"Hip/Leg", AnimatedProperty::localPosition, Array<float>{0, 1}, Array<float>{0, 1, 0, 0, 2, 0}}});
    return clip;
}

/// A figure with a hip, a leg that its clips move and a foot below the leg that none does.
struct Figure {
    explicit Figure(AnimatorCullingMode mode, const Ref<AnimatorController>& controller) {
        // The members below are already initialised when this body runs. Parenting here gives the
        // leg the path "Hip/Leg" from the model, which the curves name; the objects' names and
        // this nesting must change together with them.
        hip->SetParent(model->transform(), false);
        hip->localPosition({0, 1, 0});
        leg->SetParent(hip, false);
        foot->SetParent(leg, false);
        // The half metre sideways makes the leg's turn visible in the foot's world position: a
        // quarter turn about y carries that offset from x onto z. A foot straight below the leg
        // would stay put.
        foot->localPosition({0.5f, -1, 0});
        animator->cullingMode = mode;
        animator->runtimeAnimatorController(controller);
    }

    /// What the pose decides, as a user sees it: the leg's own place and the foot's in the world.
    std::vector<float> Seen() const {
        // These reads count as a use of the transforms, so calling this on a culled figure ends
        // the wait of its pose.
        const Vector3 place = leg->localPosition();
        const Vector3 euler = leg->localEulerAngles();
        const Vector3 world = foot->position();
        return {place.x, place.y, place.z, euler.x, euler.y, euler.z, world.x, world.y, world.z};
    }

    const Ref<SceneObject> model = New<SceneObject>("Figure");
    const Ref<Transform> hip = New<SceneObject>("Hip")->transform();
    const Ref<Transform> leg = New<SceneObject>("Leg")->transform();
    const Ref<Transform> foot = New<SceneObject>("Foot")->transform();
    // Needs the model, so it must stay declared after it.
    const Ref<Animator> animator = model->AddComponent<Animator>();

    ~Figure() { EngineObject::DestroyImmediate(model); }
    // A copy would share the model, and both destructors would destroy it.
    Figure(const Figure&) = delete;
    Figure& operator=(const Figure&) = delete;
};

/// With nothing drawn nothing is culled, but a culled animator writes its pose only once its transforms are used. Each
/// case plays a figure that always animates beside one that may be culled, and does the same to both.
class PoseWhenUsedTest : public testing::Test {
protected:
    PoseWhenUsedTest() {
        AnimatorControllerLayer base{.name = "Base Layer", .defaultState = "Swing"};
        base.states = List<AnimatorState>{{.name = "Swing", .motion = Swinging("Swing", 90)},
                                          {.name = "Back", .motion = Swinging("Back", -90)}};
        controller->layers(Array<AnimatorControllerLayer>{base});
        // The same layer under a second controller, so that swapping controllers still finds a
        // "Swing" state to start in.
        other->layers(Array<AnimatorControllerLayer>{base});
    }

    const Ref<AnimatorController> controller = New<AnimatorController>();
    const Ref<AnimatorController> other = New<AnimatorController>();
};

TEST_F(PoseWhenUsedTest, ATransformBelowACulledAnimatorShowsThePoseOfTheLastStepWhenFirstUsed) {
    struct Case {
        const char* what;
        std::function<void(Figure&)> use;
    };
    // The same function runs on both figures, so a write changes both alike. If a waiting pose
    // were written after the leg was set to (3, 3, 3), it would replace that place with the
    // clip's, and the figures would differ.
    const std::vector<Case> cases{
        {"a read of its own place", [](Figure& f) { f.leg->localRotation(); }},
        {"a read in the world below it", [](Figure& f) { f.foot->position(); }},
        {"a read of a rotation in the world", [](Figure& f) { f.foot->rotation(); }},
        {"a write, which the pose does not undo", [](Figure& f) { f.leg->localPosition({3, 3, 3}); }},
        {"a write in the world below it", [](Figure& f) { f.foot->position({1, 1, 1}); }},
        {"another parent", [](Figure& f) { f.foot->SetParent(f.model->transform(), true); }},
        {"a change of the controller's state", [](Figure& f) { f.animator->Play("Back", 0, 0.5f); }},
        {"another controller", [&](Figure& f) { f.animator->runtimeAnimatorController(other); }},
        {"a hidden figure", [](Figure& f) { f.model->SetActive(false); }},
        {"a drawing that does not see it", [](Figure&) { Drawing::DrawFrame(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Figure always(AnimatorCullingMode::AlwaysAnimate, controller);
        Figure culled(AnimatorCullingMode::CullUpdateTransforms, controller);
        RunFrames(10);
        EXPECT_FALSE(always.leg->IsPoseDue());
        // The foot has no curve of its own but waits as well, because its place in the world hangs
        // on the leg above it.
        EXPECT_TRUE(culled.leg->IsPoseDue() && culled.foot->IsPoseDue()) << "the pose waits";
        EXPECT_FALSE(culled.hip->IsPoseDue()) << "a transform that no clip moves does not wait";
        EXPECT_FALSE(culled.model->transform()->IsPoseDue());
        c.use(always);
        c.use(culled);
        // Must come before Seen(), whose reads would clear the wait and hide a use that failed to.
        EXPECT_FALSE(culled.leg->IsPoseDue() || culled.foot->IsPoseDue());
        EXPECT_EQ(culled.Seen(), always.Seen());
        // The state's clock has to advance in step even while the pose is held back.
        EXPECT_EQ(culled.animator->GetCurrentAnimatorStateInfo(0).normalizedTime,
                  always.animator->GetCurrentAnimatorStateInfo(0).normalizedTime);
        // And it goes on as the other does.
        RunFrames(3);
        EXPECT_EQ(culled.Seen(), always.Seen());
    }
}

TEST_F(PoseWhenUsedTest, CurvesSetAnewOnAPlayingClipWaitOnTheTransformsThatTheyMoveNow) {
    // Kept in a variable so that its curves can be replaced during play; both figures play this
    // one clip, so one change reaches both.
    const Ref<AnimationClip> swing = Swinging("Swing", 90);
    const Ref<AnimatorController> own = New<AnimatorController>();
    AnimatorControllerLayer base{.name = "Base Layer", .defaultState = "Swing"};
    base.states = List<AnimatorState>{{.name = "Swing", .motion = swing}};
    own->layers(Array<AnimatorControllerLayer>{base});
    Figure always(AnimatorCullingMode::AlwaysAnimate, own);
    Figure culled(AnimatorCullingMode::CullUpdateTransforms, own);
    // Lets both animators play the old curves before these are replaced.
    RunFrames(4);
    // The hip, which no clip moved, and which nothing below a bone that the clip moved holds.
    std::vector<TransformCurve> curves = swing->curves().Items();
    // The new curve starts at y = 1, where the hip already rests, and rises to 3, so a height
    // above 1 shows that the curve took effect.
    curves.push_back({"Hip", AnimatedProperty::localPosition, Array<float>{0, 1}, Array<float>{0, 1, 0, 0, 3, 0}});
    swing->curves(Array<TransformCurve>(std::move(curves)));
    RunFrames(2);
    EXPECT_TRUE(culled.hip->IsPoseDue());
    EXPECT_EQ(culled.hip->localPosition(), always.hip->localPosition());
    EXPECT_GT(culled.hip->localPosition().y, 1);
    EXPECT_EQ(culled.Seen(), always.Seen());
}

// In these cases the culled figure must not wait at all, so no use comes between the frames and
// the check. Each case alters either the layer or the figures and leaves the other function null.
TEST_F(PoseWhenUsedTest, AnAnimatorWhosePoseOthersDependOnPosesAtOnce) {
    struct Case {
        const char* what;
        std::function<void(AnimatorControllerLayer&)> layer;
        std::function<void(Figure&)> figure;
    };
    const Ref<SceneObject> outer = New<SceneObject>("Outer");
    outer->AddComponent<Animator>();
    const std::vector<Case> cases{
        {"a clip event, which could read the pose",
         [](AnimatorControllerLayer& base) { base.states[0].motion->events.Add({0.9f, "Nobody", ""}); }, nullptr},
        {"a state that holds the transforms as the last pose left them",
         [](AnimatorControllerLayer& base) { base.states.Add({.name = "Still"}); }, nullptr},
        {"a look-at, which turns from the pose", nullptr, [](Figure& f) { f.animator->SetLookAtWeight(1); }},
        {"an animator above, whose bones could move this one's", nullptr,
         [&](Figure& f) { f.model->transform()->SetParent(outer->transform(), false); }},
        {"an animator below", nullptr, [](Figure& f) { f.foot->sceneObject()->AddComponent<Animator>(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ref<AnimatorController> own = New<AnimatorController>();
        AnimatorControllerLayer base{.name = "Base Layer", .defaultState = "Swing"};
        // Built anew for each case, so an event added to the clip does not carry over to the next.
        base.states = List<AnimatorState>{{.name = "Swing", .motion = Swinging("Swing", 90)}};
        Figure always(AnimatorCullingMode::AlwaysAnimate, own);
        Figure culled(AnimatorCullingMode::CullUpdateTransforms, own);
        if (c.layer)
            c.layer(base);
        // The figures already hold this controller when it gets its layers.
        own->layers(Array<AnimatorControllerLayer>{base});
        if (c.figure) {
            c.figure(always);
            c.figure(culled);
        }
        RunFrames(4);
        EXPECT_FALSE(culled.leg->IsPoseDue() || culled.foot->IsPoseDue());
        EXPECT_EQ(culled.Seen(), always.Seen());
    }
    // The figures of each case are gone by the end of its pass, so none is still parented here.
    EngineObject::DestroyImmediate(outer);
}

}
}
