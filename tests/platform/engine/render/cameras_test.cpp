/*
 * Draws small scenes through cameras and checks the pixels, the calls to behaviours and the draw
 * calls that come of them. The tests build their scenes from AddSquare, AddCamera and meshes of a
 * few triangles, run frames, and read pixels back from the active render texture, or from the
 * screen when none is active. The fixture's screen and camera set the scale on which the expected
 * pixel numbers rest. A Watcher beside a renderer records which cameras are about to draw it. The
 * inverted culling, the active render texture and the scene's sky are global state, so tests that
 * change them put them back before they end.
 */
#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/canvas/surface/canvas.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/drawing.h"
#include "platform/engine/render/gl.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/render/render_settings.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/render/skybox.h"
#include "platform/engine/render/sprite_renderer.h"
#include "platform/engine/scene/waits.h"
#include "platform/engine/system/system_info.h"
#include "support/screen_pixels.h"

#include <functional>
#include <tuple>
#include <vector>

namespace qx::Engine {
namespace {

using namespace Testing;

// One texel at one pixel per unit, with its pivot in the middle, makes a square one unit wide
// centred on `position`. On the fixture's screen it covers five pixels to each side of its centre.
Ref<SpriteRenderer> AddSquare(Color color, Vector3 position = {}) {
    const auto square = New<SceneObject>("Square")->AddComponent<SpriteRenderer>();
    square->sprite = Sprite::Create(Texture2D::whiteTexture(), {0, 0, 1, 1}, {0.5f, 0.5f}, 1);
    square->color = color;
    square->transform()->position(position);
    return square;
}

// The black background is what the tests take as "nothing drawn here". The camera's depth, size
// and culling mask keep their defaults until a test sets them.
Ref<Camera> AddCamera(Vector3 position) {
    const auto camera = New<SceneObject>("Camera")->AddComponent<Camera>();
    camera->transform()->position(position);
    camera->orthographic = true;
    camera->backgroundColor = Color::black();
    return camera;
}

// The work is taken by value so that it lives in the coroutine's own frame; a reference to the
// caller's temporary would dangle by the time the wait is over.
Routine AtEndOfFrame(std::function<void()> work) {
    co_yield New<WaitForEndOfFrame>();
    work();
}

/// Counts the cameras that are about to draw its renderer, and can render another camera meanwhile.
class Watcher final : public Behaviour, public IWillRenderObject {
public:
    // The camera is noted before `also` renders, so a nested camera that reaches this renderer
    // comes after the outer one in `seen`. The guard ends the nesting there: when `also` itself is
    // drawing, it is not rendered again.
    void OnWillRenderObject() override {
        seen.push_back(Camera::current());
        if (also && (!guards || Camera::current() != also))
            also->Render();
    }

    // One entry for each call, in order and with repeats, until a test clears it.
    std::vector<Ref<Camera>> seen;
    // While this is null the watcher only records.
    Ref<Camera> also;
    /// Renders `also` only when that is not the camera that is drawing.
    bool guards = true;
};

/// Without a window, a frame is drawn only when its pixels are read.
void DrawFrames(int count = 1) {
    for (int frame = 0; frame < count; ++frame) {
        RunFrames();
        ReadPixel(0, 0);
    }
}

/// A screen of 100 by 100, on which a unit of the world is ten pixels and the origin is in the middle.
class CamerasTest : public testing::Test {
protected:
    // The `camera` member is made before this body runs, so the camera is older than the
    // resolution. The expected pixels hold only because its aspect follows the screen until one is
    // set.
    CamerasTest() { Screen::SetResolution(100, 100, false); }

    // Ten units before the plane z = 0, looking along +z, which is why points on that plane have a
    // depth of 10 in the screen points below.
    const Ref<Camera> camera = AddCamera({0, 0, -10});
};

TEST_F(CamerasTest, AViewAndAProjectionOfTheirOwnMoveWhatIsDrawnAndTheScreenPointsAlike) {
    AddSquare(Color::red(), {2, 1, 0});
    // Two units right and one up at ten pixels a unit, from the middle at 50: 50 + 20 = 70 and 50
    // + 10 = 60.
    EXPECT_TRUE(Vector3::Distance(camera->WorldToScreenPoint({2, 1, 0}), {70, 60, 10}) < 1e-3f);

    // Twice the size across.
    Matrix4x4 projection = camera->projectionMatrix();
    // Element 0 scales x alone, so the square's offset of 20 pixels becomes 40 and its place 90,
    // while y stays at 60.
    projection.elements[0] *= 2;
    camera->projectionMatrix(projection);
    // A projection that has been set outranks the camera's own settings, so this size has no
    // effect until ResetProjectionMatrix, after which the last check of the test sees it.
    camera->orthographicSize = 1;
    EXPECT_EQ(camera->projectionMatrix(), projection);
    EXPECT_TRUE(Vector3::Distance(camera->WorldToScreenPoint({2, 1, 0}), {90, 60, 10}) < 1e-3f);
    RunFrames();
    EXPECT_TRUE(HasPixel(90, 60, Color::red()));
    EXPECT_TRUE(HasPixel(70, 60, Color::black()));
    EXPECT_TRUE(Vector3::Distance(camera->ScreenToWorldPoint({90, 60, 10}), {2, 1, 0}) < 1e-3f);

    // Seen from three units further left, the transform notwithstanding.
    camera->worldToCameraMatrix(Matrix4x4::TRS({-3, 0, -10}, Quaternion::identity(), {1, 1, -1}).inverse());
    // Moving the transform must not move the view while a matrix is set. From x = -3 the point at
    // x = -1 lies two units to the right, at 20 pixels each: 50 + 40 = 90.
    camera->transform()->position({50, 50, 50});
    EXPECT_TRUE(Vector3::Distance(camera->WorldToScreenPoint({-1, 1, 0}), {90, 60, 10}) < 1e-3f);
    RunFrames();
    // The red square at x = 2 is now five units right of the view's middle, 100 pixels, and so off
    // the screen; even the last column stays black.
    EXPECT_TRUE(HasPixel(100 - 1, 60, Color::black()));
    AddSquare(Color::green(), {-1, 1, 0});
    RunFrames();
    EXPECT_TRUE(HasPixel(90, 60, Color::green()));

    camera->ResetWorldToCameraMatrix();
    camera->ResetProjectionMatrix();
    camera->transform()->position({0, 0, -10});
    // With both matrices reset, the size of 1 set earlier counts at last: 50 pixels a unit give 50
    // + 100 = 150 and 50 + 50 = 100, which lies off the screen.
    EXPECT_TRUE(Vector3::Distance(camera->WorldToScreenPoint({2, 1, 0}), {150, 100, 10}) < 1e-3f);
}

TEST_F(CamerasTest, AnObliqueProjectionCutsOffWhatLiesBehindItsPlaneAndKeepsTheRest) {
    camera->transform()->position({});
    camera->orthographic = false;
    // At 90 degrees half the screen's height spans as many units as the depth. The red square at
    // depth 3 appears at 50 - 50 / 3, about 33, and the green one at depth 8 at 50 + 50 / 8, about
    // 56.
    camera->fieldOfView = 90;
    AddSquare(Color::red(), {-1, 0, 3});
    AddSquare(Color::green(), {1, 0, 8});
    // Taken before the projection is replaced, to show that the cut moves neither the point on the
    // screen nor its depth, since the later distance takes in z too.
    const Vector3 green = camera->WorldToScreenPoint({1, 0, 8});
    RunFrames();
    EXPECT_TRUE(HasPixel(33, 50, Color::red()));
    EXPECT_TRUE(HasPixel(56, 50, Color::green()));

    // Keeps z > 5 of the world, which is -z > 5 in camera space.
    camera->projectionMatrix(camera->CalculateObliqueMatrix({0, 0, -1, -5}));
    EXPECT_TRUE(Vector3::Distance(camera->WorldToScreenPoint({1, 0, 8}), green) < 1e-3f);
    RunFrames();
    EXPECT_TRUE(HasPixel(33, 50, Color::black()));
    EXPECT_TRUE(HasPixel(56, 50, Color::green()));
}

TEST_F(CamerasTest, InvertedCullingShowsTheBacksOfMeshesInsteadOfTheirFronts) {
    const auto triangle = New<SceneObject>("Triangle")->AddComponent<MeshRenderer>();
    const Ref<Mesh> mesh = triangle->sceneObject()->AddComponent<MeshFilter>()->mesh();
    mesh->vertices({{-2, -2, 0}, {0, 2, 0}, {2, -2, 0}});
    mesh->triangles({0, 1, 2});
    triangle->material()->color(Color::red());
    // The culling is global, so it is put back when the test ends, even if a call in the loop
    // throws.
    struct Restoring {
        ~Restoring() { GL::invertCulling(false); }
    } const restoring;
    // The triangle shows when it is neither inverted nor turned, or both; either one alone
    // presents the side that is culled.
    for (const auto [isInverted, turn, color] : {std::tuple(false, 0, Color::red()),
                                                 {true, 0, Color::black()},
                                                 {true, 180, Color::red()},
                                                 {false, 180, Color::black()}}) {
        GL::invertCulling(isInverted);
        triangle->transform()->rotation(Quaternion::Euler(0, static_cast<float>(turn), 0));
        RunFrames();
        // Half a unit below the middle, on the axis of the turn, so the pixel lies within the
        // triangle at 0 and at 180 degrees alike.
        EXPECT_TRUE(HasPixel(50, 45, color)) << isInverted << ", " << turn;
    }
}

/// The planar reflection of a water surface: a mirrored view, cut off at the surface, with the culling swapped.
TEST_F(CamerasTest, AMirroredViewCutOffAtItsPlaneShowsWhatIsAboveUpsideDown) {
    camera->orthographic = false;
    camera->transform()->position({0, 2, -10});
    // Each triangle is two units wide and two high, standing on `corner`. The red one spans y from
    // 1 to 3, above the surface, and the green one y from -3 to -1, below it.
    const auto addTriangle = [](Vector3 corner, Color color) {
        const auto triangle = New<SceneObject>("Triangle")->AddComponent<MeshRenderer>();
        const Ref<Mesh> mesh = triangle->sceneObject()->AddComponent<MeshFilter>()->mesh();
        mesh->vertices({corner, corner + Vector3(1, 2, 0), corner + Vector3(2, 0, 0)});
        mesh->triangles({0, 1, 2});
        triangle->material()->color(color);
    };
    addTriangle({-1, 1, 0}, Color::red());
    addTriangle({2, -3, 0}, Color::green());

    // The surface is y = 0, facing up.
    const Ref<Camera> mirror = AddCamera({});
    // Disabled, the mirror draws only when Render is called. Its target and its view are set after
    // the copy, so that they stand whatever the copy brings along.
    mirror->enabled(false);
    mirror->CopyFrom(camera);
    mirror->targetTexture = New<RenderTexture>(100, 100, 24);
    Matrix4x4 reflection = Matrix4x4::identity();
    reflection.elements[5] = -1;
    // The reflection is on the right, so the world is flipped in y first and then seen from the
    // main camera's place: (0, 2, 0) appears where (0, -2, 0) would.
    mirror->worldToCameraMatrix(camera->worldToCameraMatrix() * reflection);
    const Vector3 up = mirror->worldToCameraMatrix().MultiplyVector(Vector3::up()).normalized();
    const Vector3 onSurface = mirror->worldToCameraMatrix().MultiplyPoint3x4({});
    // The plane in the mirror's camera space, its normal pointing to the side that is kept. Here
    // up becomes (0, -1, 0) and the origin (0, -2, -10), so w is -2. A point at world height h has
    // y = -h - 2 there, and gives h + 2 - 2 = h, positive above the surface.
    const Vector4 surface(up.x, up.y, up.z, -Vector3::Dot(onSurface, up));

    const auto photograph = [&](bool isCut, bool invertsCulling) {
        // The projection set by an earlier call would otherwise last, and the uncut picture would
        // still be cut.
        mirror->ResetProjectionMatrix();
        if (isCut)
            mirror->projectionMatrix(mirror->CalculateObliqueMatrix(surface));
        // Inverted for this one Render and put back at once, since the main camera shares the
        // setting.
        GL::invertCulling(invertsCulling);
        mirror->Render();
        GL::invertCulling(false);
        RenderTexture::active(mirror->targetTexture);
        std::string letters;
        // The middle of the red triangle, the middle of the green one, and an empty place under
        // the surface, each looked up where the mirror shows it. The letters stand for red, green
        // and neither.
        for (const Vector3 point : {Vector3(0, 2, 0), Vector3(3, -2, 0), Vector3(0, -2, 0)}) {
            const Vector3 place = mirror->WorldToScreenPoint(point);
            const Color color = ReadPixel(Truncate(place.x), Truncate(place.y));
            letters += color.r > 0.5f ? 'r' : color.g > 0.5f ? 'g' : 'k';
        }
        RenderTexture::active(nullptr);
        return letters;
    };
    // The red triangle is seen below the horizon, where the main camera would see its mirror image.
    EXPECT_EQ(Truncate(mirror->WorldToScreenPoint({0, 2, 0}).y), Truncate(camera->WorldToScreenPoint({0, -2, 0}).y));
    // The cut leaves out the green triangle under the surface; without it, in the next check, that
    // triangle shows as well.
    EXPECT_EQ(photograph(true, true), "rkk");
    EXPECT_EQ(photograph(false, true), "rgk");
    // Seen in a mirror, the triangles turn the other way, and their fronts are culled as backs.
    EXPECT_EQ(photograph(true, false), "kkk");
}

TEST_F(CamerasTest, ACameraWithASkyOfItsOwnDrawsThatInPlaceOfTheScenes) {
    // All three parts get one colour, so the pixel read does not depend on which part of the sky
    // the camera faces.
    const auto sky = [](Color colour) {
        const auto material = New<Material>(Shader::Find(BuiltInShaders::Skybox));
        for (const char* part : {"_SkyColor", "_HorizonColor", "_GroundColor"})
            material->SetColor(part, colour);
        return material;
    };
    RenderSettings::skybox(sky(Color::green()));
    camera->clearFlags = CameraClearFlags::Skybox;
    const auto own = camera->sceneObject()->AddComponent<Skybox>();
    RunFrames();
    // A Skybox without a material, like the disabled one further down, leaves the scene's sky in
    // place.
    EXPECT_TRUE(HasPixel(5, 5, Color::green())) << "without a material";
    own->material = sky(Color::red());
    RunFrames();
    EXPECT_TRUE(HasPixel(5, 5, Color::red()));
    own->enabled(false);
    RunFrames();
    EXPECT_TRUE(HasPixel(5, 5, Color::green()));
    // The sky belongs to the scene settings and not to the camera, so it would outlast this test.
    RenderSettings::skybox(nullptr);
}

TEST_F(CamerasTest, ACopyTakesTheSettingsAndThePlaceAndDrawsTheSame) {
    camera->fieldOfView = 30;
    camera->cullingMask = 6;
    camera->depth = 3;
    camera->aspect(2);
    camera->transform()->rotation(Quaternion::Euler(0, 10, 0));
    const auto copy = AddCamera({5, 5, 5});
    // Made to differ from the source first, so that the check after the copy shows that the value
    // was carried over.
    copy->orthographic = false;
    copy->CopyFrom(camera);
    EXPECT_TRUE(copy->orthographic);
    EXPECT_EQ(copy->fieldOfView, 30);
    EXPECT_EQ(copy->cullingMask, 6);
    EXPECT_EQ(copy->aspect(), 2);
    EXPECT_EQ(copy->transform()->position(), camera->transform()->position());
    EXPECT_EQ(copy->projectionMatrix(), camera->projectionMatrix());
    EXPECT_EQ(copy->worldToCameraMatrix(), camera->worldToCameraMatrix());
    copy->ResetAspect();
    // The copied aspect of 2 was a set value; once reset, it comes from the screen again, 100 /
    // 100.
    EXPECT_EQ(copy->aspect(), 1);
    EXPECT_THROW(copy->CopyFrom(nullptr), Exception);
}

TEST_F(CamerasTest, BehavioursBesideARendererHearOfEachCameraThatIsAboutToDrawIt) {
    const auto square = AddSquare(Color::red());
    const auto watcher = square->sceneObject()->AddComponent<Watcher>();
    const Ref<Camera> second = AddCamera({0, 0, -20});
    // The greater depth draws later, which fixes the order of the two entries expected in `seen`.
    second->depth = 1;
    DrawFrames();
    EXPECT_EQ(watcher->seen, (std::vector<Ref<Camera>>{camera, second}));
    EXPECT_EQ(Camera::current(), nullptr);

    watcher->seen.clear();
    // A mask of 2 holds layer 1 alone. The square is on the default layer 0, so only the first
    // camera tells the watcher, once in each of the two frames.
    second->cullingMask = 2;
    DrawFrames(2);
    EXPECT_EQ(watcher->seen, (std::vector<Ref<Camera>>{camera, camera}));

    watcher->seen.clear();
    watcher->enabled(false);
    DrawFrames();
    EXPECT_TRUE(watcher->seen.empty());

    // One that comes after the renderer has been drawn hears of the next frame, and one that goes hears no more.
    watcher->enabled(true);
    const auto late = square->sceneObject()->AddComponent<Watcher>();
    DrawFrames();
    EXPECT_EQ(late->seen, (std::vector<Ref<Camera>>{camera}));
    // The reference keeps the destroyed watcher readable. Its list still holds the one entry from
    // the frame before, which shows that it was not called again.
    EngineObject::DestroyImmediate(watcher);
    late->seen.clear();
    DrawFrames();
    EXPECT_EQ(late->seen, (std::vector<Ref<Camera>>{camera}));
    EXPECT_EQ(watcher->seen, (std::vector<Ref<Camera>>{camera}));
}

TEST_F(CamerasTest, ACameraLeavesOutAndDoesNotTellTheMeshesThatItCannotSee) {
    const auto quad = New<SceneObject>("Quad")->AddComponent<MeshRenderer>();
    const Ref<Mesh> mesh = quad->sceneObject()->AddComponent<MeshFilter>()->mesh();
    mesh->vertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
    mesh->triangles({0, 1, 2, 0, 2, 3});
    quad->material()->color(Color::red());
    const auto watcher = quad->sceneObject()->AddComponent<Watcher>();
    // The view reaches five units to each side, and from 0.3 to 1000 ahead of the camera.
    struct Case {
        Vector3 place;
        bool isSeen;
    };
    // The quad reaches one unit from its centre, so it leaves the view when the centre passes 5 +
    // 1 = 6: 5.9 is seen and 6.1 is not. It is flat in z, and the camera at z = -10 sees from -9.7
    // to 990, which takes in 989 but neither -10.4 nor 1000.
    for (const auto [place, isSeen] :
         {Case{{0, 0, 0}, true}, Case{{5.9f, 0, 0}, true}, Case{{6.1f, 0, 0}, false}, Case{{0, -6.1f, 0}, false},
          Case{{0, 0, -10.4f}, false}, Case{{0, 0, 1000}, false}, Case{{0, 0, 989}, true}}) {
        quad->transform()->position(place);
        watcher->seen.clear();
        DrawFrames();
        EXPECT_EQ(watcher->seen.size(), isSeen ? 1u : 0u) << place.x << ", " << place.y << ", " << place.z;
        EXPECT_EQ(Drawing::DrawCallCount(), isSeen ? 1 : 0) << place.x << ", " << place.y << ", " << place.z;
    }

    // Where a shader moves the vertices, the mesh's own place says nothing.
    const auto shader = New<Shader>(R"(#pragma name Test/Shifted
#pragma blend off
#pragma depth write
#pragma vertex
vec3 Move(vec3 world) { return world - vec3(20, 0, 0); }
#pragma pixel
vec4 Shade() { return vec4(0, 1, 0, 1); })");
    // By its own place the quad is far out of view, yet the shader moves it back by 20 to the
    // origin. Leaving it out by the mesh's bounds would lose it.
    quad->transform()->position({20, 0, 0});
    quad->material()->shader(shader);
    DrawFrames();
    EXPECT_TRUE(HasPixel(50, 50, Color::green()));
}

TEST_F(CamerasTest, AFlattenedMeshIsDrawnByTheCamerasThatSeeWhereItIsLaidDown) {
    // A wall two units high, which its shader lays down along (0, -1, 1): its top lands two units further along z.
    const auto wall = New<SceneObject>("Wall")->AddComponent<MeshRenderer>();
    const Ref<Mesh> mesh = wall->sceneObject()->AddComponent<MeshFilter>()->mesh();
    mesh->vertices({{-0.5f, 0, 0}, {-0.5f, 2, 0}, {0.5f, 2, 0}, {0.5f, 0, 0}});
    mesh->triangles({0, 1, 2, 0, 2, 3});
    // The flatten line names the same uniform, height and lowest level that Move uses, so they
    // have to change together. With _Toward at (0, -1, 1), a vertex at height y lands at z + y;
    // one below -1 is thrown far away instead.
    wall->material()->shader(New<Shader>(R"(#pragma name Test/Flattened
#pragma blend off
#pragma depth write
#pragma cull off
#pragma flatten _Toward 0.02 -1
uniform vec4 _Toward = 0, -1, 1, 0;
#pragma vertex
vec3 Move(vec3 world) {
    if (world.y < -1.0)
        return vec3(0, 1e6, 0);
    return vec3(world.x - _Toward.x * world.y / _Toward.y, 0.02, world.z - _Toward.z * world.y / _Toward.y);
}
#pragma pixel
vec4 Shade() { return vec4(0, 1, 0, 1); })"));
    const auto watcher = wall->sceneObject()->AddComponent<Watcher>();
    // From above, with +z up the screen: the view reaches five units to each side of the origin.
    camera->transform()->position({0, 10, 0});
    camera->transform()->eulerAngles({90, 0, 0});
    // A camera that looks elsewhere sees none of it, wherever it is laid down.
    const Ref<Camera> elsewhere = AddCamera({1000, 0, -10});
    // It draws after the main camera onto the same screen, so clearing would wipe out the picture
    // checked below.
    elsewhere->clearFlags = CameraClearFlags::Nothing;
    elsewhere->depth = 1;
    struct Case {
        Vector3 place;
        bool isSeen;
        const char* why;
    };
    // The wall lands from z to z + 2, and the view spans -5 to 5. From -6 it reaches -4 and is
    // seen; from -8.5 it ends at -6.5 and is not. At y = -3.5 the top is at -1.5, under the limit;
    // at -3 it is exactly -1, which the shader still lays down.
    for (const auto [place, isSeen, why] :
         {Case{{0, 0, 0}, true, "in view"},
          Case{{0, 0, -6}, true, "its own place is out of view, and where it is laid down is not"},
          Case{{0, 0, -8.5f}, false, "laid down out of view"}, Case{{0, -3.5f, 0}, false, "too low to be laid down"},
          Case{{0, -3, 0}, true, "its top is laid down"}}) {
        wall->transform()->position(place);
        watcher->seen.clear();
        DrawFrames();
        EXPECT_EQ(watcher->seen.size(), isSeen ? 1u : 0u) << why;
        EXPECT_EQ(Drawing::DrawCallCount(), isSeen ? 1 : 0) << why;
        if (isSeen)
            EXPECT_EQ(watcher->seen.front(), camera) << why;
    }
    // Laid down from z = -6 to -4, of which the lowest unit shows at the bottom of the screen.
    wall->transform()->position({0, 0, -6});
    DrawFrames();
    // The part from z = -5 to -4 covers rows 0 to 10, so row 5 is green, and row 15, at z = -3.5,
    // is beyond the wall's top.
    EXPECT_TRUE(HasPixel(50, 5, Color::green()));
    EXPECT_TRUE(HasPixel(50, 15, Color::black()));
}

TEST_F(CamerasTest, ABehaviourMayRenderAnotherCameraBeforeItsRendererIsDrawn) {
    // The mirror sees the square, and the screen shows the mirror's picture on a second square.
    const auto square = AddSquare(Color::green(), {1000, 0, 0});
    const Ref<Camera> mirror = AddCamera({1000, 0, -10});
    mirror->enabled(false);
    // The view is one unit high, so the green square fills the whole 8 by 8 texture.
    mirror->orthographicSize = 0.5f;
    mirror->targetTexture = New<RenderTexture>(8, 8, 24);
    const auto screenSquare = AddSquare(Color::white());
    const auto watcher = screenSquare->sceneObject()->AddComponent<Watcher>();
    watcher->also = mirror;
    DrawFrames();
    // The watched square is a thousand units outside the mirror's view, and its watcher still
    // hears of the mirror: sprites, unlike the meshes above, are not left out here for being out
    // of view.
    EXPECT_EQ(watcher->seen, (std::vector<Ref<Camera>>{camera, mirror}));
    RenderTexture::active(mirror->targetTexture);
    EXPECT_TRUE(HasPixel(4, 4, Color::green()));
    RenderTexture::active(nullptr);

    // One that renders the camera that is drawing it is stopped before long, and the frame goes on.
    watcher->also = camera;
    watcher->guards = false;
    // Has to be in place before the frame, so that it catches the error of the nested rendering.
    // The errors are counted after HasPixel, because reading the pixel is what makes the frame
    // draw.
    const ConsoleCapture console;
    RunFrames();
    EXPECT_TRUE(HasPixel(50, 50, Color::white()));
    EXPECT_EQ(console.Errors().size(), 1u);
}

TEST_F(CamerasTest, ADisabledCameraFarAwayRendersOnceIntoATemporaryTextureThatIsReadBack) {
    AddSquare(Color::red());
    const Vector3 far(10000, 10000, 10000);
    const auto template_ = New<SceneObject>("Generator");
    template_->transform()->position(far);
    const auto board = AddSquare(Color::blue(), far);
    board->transform()->localScale({2, 1, 1});
    const Ref<Camera> photographer = AddCamera(far - Vector3(0, 0, 10));
    photographer->enabled(false);
    photographer->orthographicSize = 2;

    const auto picture = New<Texture2D>(512, 512, TextureFormat::RGB24);
    // ReadPixels takes from the active texture, so the target is made active before Render and
    // stays so until the picture is read. The camera lets go of the target before it is released,
    // so that it does not hold on to a temporary texture.
    const auto takePicture = [&] {
        const Ref<RenderTexture> target = RenderTexture::GetTemporary(512, 512, 24, RenderTextureFormat::Default);
        const Ref<RenderTexture> previous = RenderTexture::active();
        photographer->targetTexture = target;
        photographer->aspect(1);
        RenderTexture::active(target);
        photographer->Render();
        picture->ReadPixels({0, 0, 512, 512}, 0, 0);
        picture->Apply(false, false);
        RenderTexture::active(previous);
        photographer->targetTexture = nullptr;
        RenderTexture::ReleaseTemporary(target);
    };
    const auto taker = template_->AddComponent<DummyBehav>();
    // The lambda holds the test's locals by reference, which is sound only because RunFrames runs
    // the routine while they are still in scope.
    taker->StartRoutine(AtEndOfFrame(takePicture));
    RunFrames();

    // Two units wide and one high, of four each way.
    for (const auto [x, y, color] : {std::tuple(256, 256, Color::blue()),
                                     {10, 256, Color::black()},
                                     {256, 200, Color::blue()},
                                     {256, 150, Color::black()}})
        EXPECT_TRUE(picture->GetPixel(x, y) == color) << x << ", " << y << " is " << picture->GetPixel(x, y).ToString();
    EXPECT_TRUE(HasPixel(50, 50, Color::red()));
    EXPECT_TRUE(HasPixel(5, 5, Color::black()));
}

/// What the generators of pictures do: clone a template far away, photograph its canvas once, and read it back.
TEST_F(CamerasTest, ACanvasOfADisabledCameraFarAwayIsPhotographedAtTheSizeOfTheTarget) {
    Screen::SetResolution(400, 300, false);
    const Ref<Camera> photographer = AddCamera({10000, 10000, 10000});
    photographer->enabled(false);
    const auto canvas = New<SceneObject>("Canvas")->AddComponent<Canvas>();
    canvas->renderMode(RenderMode::ScreenSpaceCamera);
    canvas->worldCamera(photographer);
    // The anchors are fractions of the canvas, and a size delta of zero makes the image fill
    // exactly the part between them.
    const auto addImage = [&](Vector2 low, Vector2 high, Color color) {
        const auto rect = New<SceneObject>("Image")->AddComponent<RectTransform>();
        rect->SetParent(canvas->transform(), false);
        rect->anchorMin(low);
        rect->anchorMax(high);
        rect->sizeDelta({});
        rect->sceneObject()->AddComponent<UI::Image>()->color(color);
    };
    addImage({0, 0}, {1, 1}, Color::red());
    addImage({0.25f, 0.25f}, {0.75f, 0.75f}, Color::blue());
    // This frame passes before the photographer has a target, on a screen of 400 by 300, so the
    // canvas has to take the target's size when Render is called below.
    RunFrames();

    const Ref<RenderTexture> target = RenderTexture::GetTemporary(512, 512, 24);
    photographer->targetTexture = target;
    photographer->aspect(1);
    RenderTexture::active(target);
    photographer->Render();
    // On 512 pixels the blue image runs from 128 to 384: column 130 is just inside it and 120 just
    // outside.
    for (const auto [x, y, color] : {std::tuple(2, 2, Color::red()),
                                     {509, 509, Color::red()},
                                     {256, 256, Color::blue()},
                                     {130, 256, Color::blue()},
                                     {120, 256, Color::red()}})
        EXPECT_TRUE(HasPixel(x, y, color)) << x << ", " << y;
    RenderTexture::active(nullptr);
    RenderTexture::ReleaseTemporary(target);
    // Read after the active texture is reset, so this is the screen itself, where the canvas of a
    // disabled camera must not appear.
    EXPECT_TRUE(HasPixel(200, 150, Color::black()));
}

TEST(RenderTextures, AFormatThatTheDeviceLacksIsDrawnAsARGB32) {
    using Format = RenderTextureFormat;
    for (const auto [format, isSupported] : {std::pair(Format::ARGB32, true),
                                             {Format::Default, true},
                                             {Format::ARGB4444, false},
                                             {Format::Depth, false}}) {
        EXPECT_EQ(SystemInfo::SupportsRenderTextureFormat(format), isSupported) << static_cast<int>(format);
        // The format is settled on construction: asking for one that is not supported does not
        // fail, and Default too is reported as ARGB32.
        EXPECT_EQ(New<RenderTexture>(4, 4, 0, format)->format(), Format::ARGB32);
    }
}

}
}
