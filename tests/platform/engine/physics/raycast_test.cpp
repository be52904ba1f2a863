/*
 * Casts rays at colliders placed in an otherwise empty scene and compares the hits with distances
 * worked out by hand. The tests place a collider, cast at once, then change its transform, shape,
 * layer or state and cast again, mostly without running a frame. Most rays run along z, so a
 * distance follows directly from where the front of the shape lies. What a test leaves behind is
 * destroyed by the fixture, since a leftover collider would catch the next test's ray.
 */
#include "physics_fixture.h"
#include "platform/engine/frame/time.h"
#include "platform/engine/physics/physics.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/scene/layer_mask.h"
#include "support/frames.h"

namespace qx::Engine {
namespace {

using namespace Testing;

using Raycasts = EmptyScene;

constexpr float Near = 1e-4f;

template <class T>
Ref<T> Place(std::string name, Vector3 position, Vector3 euler = {}, Vector3 scale = Vector3::one()) {
    // The transform is set before the component is added, so a collider joins the scene where it
    // is meant to be.
    const auto object = New<SceneObject>(std::move(name));
    object->transform()->position(position);
    object->transform()->eulerAngles(euler);
    object->transform()->localScale(scale);
    return object->AddComponent<T>();
}

/// A unit square in x and y, facing -z (its corners run clockwise seen from there).
Ref<Mesh> Square() {
    const auto mesh = New<Mesh>();
    mesh->vertices(Array<Vector3>({{-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0.5f, -0.5f, 0}}));
    // Both triangles share the diagonal from corner 0 to corner 2. A ray through the centre of the
    // square meets exactly that edge and must still count as a hit.
    mesh->triangles(Array<int>({0, 1, 2, 0, 2, 3}));
    return mesh;
}

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_LT(Vector3::Distance(actual, expected), Near) << actual.ToString() << " against " << expected.ToString();
}

TEST_F(Raycasts, EachKindOfColliderFollowsItsRotationAndScale) {
    struct Case {
        const char* what;
        std::function<Ref<Collider>()> make;
        /// Along a ray from (0, 0, -10) towards +z.
        float distance;
        Vector3 normal;
        // Bounds the error of the distance, the point and the normal alike.
        float tolerance = Near;
    };
    // The box has a default size of 1. Scaled by 4 its front lies at z = -2, which is 8 from the
    // ray's start. Turned by 30 degrees, its face is met 0.5 / cos 30°, about 0.577, before the
    // centre, and the normal turns with it.
    const Case cases[] = {
        {"a box scaled along z", [] { return Place<BoxCollider>("Box", {0, 0, 0}, {}, {1, 1, 4}); }, 8, {0, 0, -1}},
        {"a box turned 30 degrees about y",
         [] { return Place<BoxCollider>("Box", {0, 0, 0}, {0, 30, 0}); },
         10 - 0.5f / std::cos(Mathf::PI / 6),
         {-0.5f, 0, -std::cos(Mathf::PI / 6)}},
        {"a flat box, as a goal mouth is, thickened by a millimetre",
         [] {
             // The plane stands at z = 1, so 11 away, and a millimetre less for its thickness. A
             // size of 0 along z must not let the ray slip through.
             const auto plane = Place<BoxCollider>("GoalPlane", {0, 0, 1});
             plane->size = {7.32f, 2.44f, 0};
             return plane;
         },
         11 - 1e-3f,
         {0, 0, -1},
         2e-3f},
        {"a sphere off centre, scaled by its largest axis",
         [] {
             // The largest scale, 3, applies to the radius: 0.5 * 3 = 1.5. The centre moves by the
             // z scale of 1 only, so the hit is at 10 + 1 - 1.5 = 9.5.
             const auto sphere = Place<SphereCollider>("Sphere", {0, 0, 0}, {}, {1, 3, 1});
             sphere->center = {0, 0, 1};
             return sphere;
         },
         10 + 1 - 1.5f,
         {0, 0, -1}},
        {"a capsule lying along z, its height scaled",
         [] {
             // Direction 2 is the z axis. The default height of 2 is scaled to 4, so the near end
             // lies 2 before the centre and 8 from the start. The next case reaches the same end
             // by turning a capsule that stands along y.
             const auto capsule = Place<CapsuleCollider>("Capsule", {0, 0, 0}, {}, {1, 1, 2});
             capsule->direction = 2;
             return capsule;
         },
         8,
         {0, 0, -1}},
        {"a capsule along y turned onto z",
         [] { return Place<CapsuleCollider>("Capsule", {0, 0, 0}, {90, 0, 0}, {1, 2, 1}); },
         8,
         {0, 0, -1}},
        {"a mesh scaled and moved",
         [] {
             // A flat mesh has no thickness: its distance is simply 10 + 2, and the scale in x and
             // y leaves it as it is.
             const auto mesh = Place<MeshCollider>("Mesh", {0, 0, 2}, {}, {5, 5, 1});
             mesh->sharedMesh = Square();
             return mesh;
         },
         12,
         {0, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ref<Collider> collider = c.make();
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(Ray({0, 0, -10}, Vector3::forward()), hit));
        EXPECT_EQ(hit.collider, collider);
        EXPECT_EQ(hit.transform(), collider->transform());
        EXPECT_NEAR(hit.distance, c.distance, c.tolerance);
        EXPECT_LT(Vector3::Distance(hit.point, {0, 0, -10 + c.distance}), c.tolerance);
        EXPECT_LT(Vector3::Distance(hit.normal, c.normal), c.tolerance) << hit.normal.ToString();
        // A reach one centimetre short of the surface must miss, which shows that the limit is
        // measured to the surface and not to the centre.
        EXPECT_FALSE(Physics::Raycast(Ray({0, 0, -10}, Vector3::forward()), c.distance - 0.01f));
        // All cases use the same ray, so each collider has to go before the next is made.
        EngineObject::DestroyImmediate(collider->sceneObject());
    }
}

TEST_F(Raycasts, AMeshIsHitFromItsFrontOnly) {
    const auto mesh = Place<MeshCollider>("Mesh", {});
    mesh->sharedMesh = Square();
    EXPECT_TRUE(Physics::Raycast(Ray({0, 0, -1}, Vector3::forward())));
    // This ray comes from behind and would meet the square at the same distance of 1.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 1}, Vector3::back())));
    // A mirroring scale turns the front round, as it does when the mesh is drawn.
    mesh->transform()->localScale({1, 1, -1});
    EXPECT_TRUE(Physics::Raycast(Ray({0, 0, 1}, Vector3::back())));
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, -1}, Vector3::forward())));

    // Without a mesh of its own, it takes the one that is drawn beside it.
    const auto drawn = New<SceneObject>("Drawn");
    // At x = 5 the ray below cannot meet the first square, which still stands at the origin.
    drawn->transform()->position({5, 0, 0});
    drawn->AddComponent<MeshFilter>()->sharedMesh = Square();
    // The filter has its mesh before the collider is added, so the collider can take it over at
    // that moment.
    EXPECT_EQ(drawn->AddComponent<MeshCollider>()->sharedMesh, drawn->GetComponent<MeshFilter>()->sharedMesh);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({5, 0, -1}, Vector3::forward()), hit));
    EXPECT_EQ(hit.collider->name(), "Drawn");
}

TEST_F(Raycasts, LayerMasksChooseWhatIsHitAndAllHitsComeNearestFirst) {
    // From z = -1 the surfaces lie at 2.5 (Near), 5.5 (Ignored), 7.5 (Trigger) and 10.5 (Far). The
    // farthest is placed first, so hits left in the order of creation would fail.
    const Ref<BoxCollider> far = Place<BoxCollider>("Far", {0, 0, 10});
    const Ref<SphereCollider> near = Place<SphereCollider>("Near", {0, 0, 2});
    const Ref<BoxCollider> ignored = Place<BoxCollider>("Ignored", {0, 0, 5});
    ignored->sceneObject()->layer(2);
    const auto trigger = Place<CapsuleCollider>("Trigger", {0, 0, 7});
    trigger->isTrigger = true;
    trigger->sceneObject()->layer(5);
    const Ray ray({0, 0, -1}, Vector3::forward());

    const auto names = [](const Array<RaycastHit>& hits) {
        std::vector<std::string> found;
        for (const RaycastHit& hit : hits)
            found.push_back(hit.collider->name());
        return found;
    };
    // The default mask leaves out layer 2 but not triggers, so three of the four are found.
    EXPECT_EQ(names(Physics::RaycastAll(ray)), (std::vector<std::string>{"Near", "Trigger", "Far"}));
    EXPECT_EQ(names(Physics::RaycastAll(ray, Mathf::Infinity, Physics::AllLayers)),
              (std::vector<std::string>{"Near", "Ignored", "Trigger", "Far"}));
    // A reach of 9 still takes in the trigger at 7.5 and leaves out the far box at 10.5.
    EXPECT_EQ(names(Physics::RaycastAll(ray, 9, Physics::AllLayers)),
              (std::vector<std::string>{"Near", "Ignored", "Trigger"}));
    EXPECT_EQ(names(Physics::RaycastAll(ray, Mathf::Infinity, LayerMask::GetMask(Array<std::string>({"UI"})))),
              (std::vector<std::string>{"Trigger"}));
    const Array<RaycastHit> hits = Physics::RaycastAll(ray);
    EXPECT_TRUE(hits[0].distance < hits[1].distance && hits[1].distance < hits[2].distance);

    RaycastHit hit;
    // A mask has one bit for each layer, so 1 << 2 finds layer 2 alone, even though the default
    // mask skips it.
    ASSERT_TRUE(Physics::Raycast(ray, hit, Mathf::Infinity, 1 << 2));
    EXPECT_EQ(hit.collider, ignored);
    // A layer changed after the collider joined counts at once.
    near->sceneObject()->layer(2);
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider->name(), "Trigger");
    // A direction of zero leads nowhere and so hits nothing, instead of failing.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, -1}, Vector3::zero())));
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, -1}, Vector3::back())));
}

TEST_F(Raycasts, ADirectionSetAtAnyLengthMeasuresInWorldUnits) {
    const Ref<SphereCollider> sphere = Place<SphereCollider>("Ball", {0, 0, 5});
    for (const float length : {0.25f, 1.0f, 7.0f}) {
        SCOPED_TRACE(length);
        Ray ray;
        // Setting the direction normalises it. With the length of 7 kept, the ball's surface at
        // 4.5 would be reported as 4.5 / 7, about 0.64.
        ray.direction({0, 0, length});
        EXPECT_NEAR(ray.direction().magnitude(), 1, Near);
        ExpectNear(ray.GetPoint(2), {0, 0, 2});
        RaycastHit hit;
        ASSERT_TRUE(Physics::Raycast(ray, hit));
        EXPECT_NEAR(hit.distance, 4.5f, Near);
        ExpectNear(hit.point, {0, 0, 4.5f});
        EXPECT_FALSE(Physics::Raycast(ray, 4.4f)) << "the reach is in world units too";
    }
    Ray still;
    // Zero cannot be normalised, and a ray left without a direction hits nothing.
    still.direction(Vector3::zero());
    EXPECT_FALSE(Physics::Raycast(still));
}

TEST_F(Raycasts, SeeTransformsAndShapesAsTheyAreWithoutAFrame) {
    const float scale = Time::timeScale();
    // Scaled time stands still, so a change seen by a ray below cannot have come from simulated
    // time passing in a frame.
    Time::timeScale(0);
    const Ref<SphereCollider> sphere = Place<SphereCollider>("Ball", {0, 0, 5});
    RunFrames();
    const Ray ray({0, 0, 0}, Vector3::forward());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_NEAR(hit.distance, 4.5f, Near);

    // From here on no frame runs: each cast has to pick up the latest position, radius or parent
    // by itself. With the radius of 0.5 the surface is at 19.5, with a radius of 2 at 18.
    sphere->transform()->position({0, 0, 20});
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_NEAR(hit.distance, 19.5f, Near);
    sphere->radius = 2;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_NEAR(hit.distance, 18, Near);
    // A parent's move reaches the child's collider too.
    const auto parent = New<SceneObject>("Parent");
    sphere->transform()->SetParent(parent->transform());
    // Moved 3 aside, a ball of radius 2 no longer touches the z axis.
    parent->transform()->position({3, 0, 0});
    EXPECT_FALSE(Physics::Raycast(ray, hit, Mathf::Infinity));
    // The ball stood at z = 20 when it got its parent, and the parent's -10 brings it to 10. Its
    // surface is then at 10 - 2 = 8 and its bounds are 4 wide.
    parent->transform()->position({0, 0, -10});
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_NEAR(hit.distance, 8, Near);
    ExpectNear(sphere->bounds().center, {0, 0, 10});
    ExpectNear(sphere->bounds().size(), {4, 4, 4});
    Time::timeScale(scale);
}

TEST_F(Raycasts, MissWhatIsDisabledHiddenOrDestroyed) {
    const Ref<BoxCollider> box = Place<BoxCollider>("Box", {0, 0, 5});
    const Ray ray({0, 0, 0}, Vector3::forward());
    box->enabled(false);
    EXPECT_FALSE(Physics::Raycast(ray));
    // A disabled collider has empty bounds as well.
    EXPECT_EQ(box->bounds().size(), Vector3::zero());
    box->enabled(true);
    EXPECT_TRUE(Physics::Raycast(ray));
    box->sceneObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast(ray));
    box->sceneObject()->SetActive(true);
    EXPECT_TRUE(Physics::Raycast(ray));
    EngineObject::Destroy(box);
    // Destroy takes effect only with the frame, unlike DestroyImmediate further down, after which
    // the ray misses at once.
    RunFrames();
    EXPECT_FALSE(Physics::Raycast(ray));

    // A mesh collider without triangles takes no part, until its mesh gets some.
    const Ref<MeshCollider> mesh = Place<MeshCollider>("Mesh", {0, 0, 5});
    mesh->sharedMesh = New<Mesh>();
    EXPECT_FALSE(Physics::Raycast(ray));
    // The mesh is filled in place, not replaced, so the collider has to notice a change inside the
    // mesh it already holds.
    mesh->sharedMesh->vertices(Square()->vertices());
    mesh->sharedMesh->triangles(Square()->triangles());
    EXPECT_TRUE(Physics::Raycast(ray));
    EngineObject::DestroyImmediate(mesh->sceneObject());
    EXPECT_FALSE(Physics::Raycast(ray));

    // One placed or sized by no number takes no part, and spoils nothing for the others.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Ref<BoxCollider> lost = Place<BoxCollider>("Lost", {nan, 0, 0});
    // It stands nearer than the sound one, so it would take the hit if its radius counted for
    // anything.
    const Ref<SphereCollider> swollen = Place<SphereCollider>("Swollen", {0, 0, 3});
    swollen->radius = nan;
    const Ref<SphereCollider> sound = Place<SphereCollider>("Sound", {0, 0, 8});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, sound);
    EXPECT_FALSE(Physics::Raycast(Ray({nan, 0, 0}, Vector3::forward())));
    // A real position brings the box back into play: at z = 5 it lies before the sphere at 8.
    lost->transform()->position({0, 0, 5});
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_EQ(hit.collider, lost);
}

TEST_F(Raycasts, ARayFromAScreenPointHitsWhatIsDrawnThereAndNamesItsCollider) {
    const int width = Screen::width();
    const int height = Screen::height();
    const bool fullScreen = Screen::fullScreen();
    // The resolution belongs to the process, so the old one is kept above and put back at the end.
    Screen::SetResolution(640, 360, false);
    const auto eye = New<SceneObject>("Eye");
    const Ref<Camera> camera = eye->AddComponent<Camera>();
    eye->transform()->position({0, 1, -10});
    const auto athlete = New<SceneObject>("Athlete 7");
    athlete->transform()->position({2, 1, 0});
    athlete->AddComponent<CapsuleCollider>();
    const auto other = New<SceneObject>("Athlete 8");
    other->transform()->position({-2, 1, 0});
    other->AddComponent<CapsuleCollider>();

    // The point lies on the axis of the first capsule, half a metre above its centre. Projecting
    // it and casting back through the same pixel has to end on that capsule.
    const Vector3 drawnAt = camera->WorldToScreenPoint({2, 1.5f, 0});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(camera->ScreenPointToRay(drawnAt), hit));
    EXPECT_EQ(hit.collider->name(), "Athlete 7");
    // The capsule's front is at z = -0.5. The ray arrives at a slant, so the point is only close
    // to that.
    EXPECT_NEAR(hit.point.z, -0.5f, 0.1f);
    // The middle between the two, at x = 0, lies 1.5 from either capsule's side.
    EXPECT_FALSE(Physics::Raycast(camera->ScreenPointToRay(camera->WorldToScreenPoint({0, 1, 0})), hit));
    Screen::SetResolution(width, height, fullScreen);
}

}
}
