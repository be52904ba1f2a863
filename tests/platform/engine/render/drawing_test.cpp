/*
 * Draws small scenes of coloured squares and triangles and compares the result with worked-out
 * colours, from sorting and clearing to masks, image effects and broken input. The fixture
 * supplies a camera at z -10 that looks at the origin, and an overlay drawn in the pass without a
 * camera. A test changes the scene, has NextFrameHas run a frame and read one pixel, and reads
 * further pixels of that frame with HasPixel. On the fixture's screen a world coordinate lands at
 * pixel 50 plus ten times its value, so a square at x -3 has its centre at 20.
 */
#include "platform/engine/render/camera.h"
#include "platform/engine/render/device/device.h"
#include "platform/engine/render/drawing.h"
#include "platform/engine/render/graphics.h"
#include "platform/engine/render/mesh.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/render/particle_system.h"
#include "platform/engine/render/quad.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/render/sorting_layer.h"
#include "platform/engine/render/sprite_renderer.h"
#include "support/screen_pixels.h"

namespace qx::Engine {
namespace {

using namespace Testing;
using Mode = StencilState::Mode;

// Paints plain quads, given in screen pixels, in the order in which they were added, with whatever
// clip, stencil or alpha texture the test puts into the draw call.
class Overlay final : public Object, public DrawSource {
public:
    // The two edges run along x and y from the lower left corner, so {0, 0, 100, 10} is a strip
    // along the bottom ten rows of the screen.
    void Add(Rect area, Color color, DrawCall call = {}) {
        quads.emplace_back(MakeQuad({area.x, area.y}, {area.width, 0}, {0, area.height}, color), call);
    }

private:
    // An empty order keeps the quads out of a camera's pass. They get an order only where there is
    // no camera, and that pass comes after the cameras, so the quads lie over what those drew.
    std::optional<DrawOrder> OrderIn(const Camera* camera) const override {
        return camera ? std::nullopt : std::optional(DrawOrder{.sortingOrder = -100});
    }
    void Draw(const DrawPass& pass) override {
        // The loop works on copies, so the stored call stays without vertices and indices. They
        // are filled in here and not in Add because a vector that grows moves its arrays, and a
        // view taken earlier would point at the old place.
        for (auto [vertices, call] : quads) {
            call.vertices = vertices;
            call.indices = QuadIndices;
            pass.Draw(call);
        }
    }

    std::vector<std::pair<std::array<DrawVertex, 4>, DrawCall>> quads;
};

// With a material, passes the picture through its shader. Without one, asks its own camera to
// render again in the middle of that camera's image effects, which is the failure that a test
// provokes.
class Effect final : public Behaviour, public IImageEffect {
public:
    void OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override {
        // Set before the blit, so with staysEnabled false the camera goes off while its own
        // picture is still passing through the effects.
        GetComponent<Camera>()->enabled(staysEnabled);
        if (!material)
            GetComponent<Camera>()->Render();
        Graphics::Blit(source, destination, material);
    }

    Ref<Material> material;
    bool staysEnabled = true;
};

/// Calls what it is given as it runs, and leaves the picture as it is.
class Switching final : public Behaviour, public IImageEffect {
public:
    void OnRenderImage(const Ref<RenderTexture>& source, const Ref<RenderTexture>& destination) override {
        // Calling an empty std::function throws, and the tests draw a first frame before they set
        // onRender.
        if (onRender)
            onRender();
        Graphics::Blit(source, destination);
    }

    std::function<void()> onRender;
};

/// A screen of 100 by 100, on which a unit of the world is ten pixels.
class DrawingTest : public testing::Test {
protected:
    // The member initialisers run before this body, so the overlay already exists when it is added
    // here.
    DrawingTest() {
        Screen::SetResolution(100, 100, false);
        Drawing::Add(overlay);
    }

    static Ref<Camera> AddCamera() {
        const auto added = New<SceneObject>("Camera")->AddComponent<Camera>();
        added->transform()->position({0, 0, -10});
        added->orthographic = true;
        added->backgroundColor = Color::black();
        return added;
    }

    static Ref<SpriteRenderer> AddSquare(Color color, Vector3 position = {}) {
        const auto square = New<SceneObject>("Square")->AddComponent<SpriteRenderer>();
        // One texel at half a pixel per unit makes a square 1 / 0.5 = 2 units wide, which is
        // twenty pixels. The pivot is its middle, so at the origin it covers pixels 40 to 59.
        square->sprite = Sprite::Create(Texture2D::whiteTexture(), {0, 0, 1, 1}, {0.5f, 0.5f}, 0.5f);
        square->color = color;
        square->transform()->position(position);
        return square;
    }

    /// Opaque, and facing the camera.
    static Ref<MeshRenderer> AddTriangle(Color color, float z) {
        const auto triangle = New<SceneObject>("Triangle")->AddComponent<MeshRenderer>();
        const Ref<Mesh> mesh = triangle->sceneObject()->AddComponent<MeshFilter>()->mesh();
        // The distance goes into the vertices, so the object itself stays at the origin. The
        // corners run clockwise as the camera sees them, which makes this side the front.
        mesh->vertices({{-2, -2, z}, {0, 2, z}, {2, -2, z}});
        mesh->triangles({0, 1, 2});
        triangle->material()->color(color);
        return triangle;
    }

    static testing::AssertionResult NextFrameHas(int x, int y, Color color) {
        RunFrames();
        return HasPixel(x, y, color);
    }

    /// An image effect on the camera, which then sees layer 1 alone, and a camera after it that draws layer 0 over
    /// its picture.
    Ref<Switching> EffectBeforeASecondCamera() {
        // The mask has one bit for each layer: 2 is 1 << 1 and so layer 1, and the 1 given to the
        // second camera is layer 0.
        camera->cullingMask = 2;
        const auto effect = camera->sceneObject()->AddComponent<Switching>();
        const Ref<Camera> second = AddCamera();
        second->depth = 1;
        second->cullingMask = 1;
        // Clearing depth alone keeps the first camera's picture, yet nothing that camera drew can
        // hide what the second one draws.
        second->clearFlags = CameraClearFlags::Depth;
        return effect;
    }

    const Ref<Camera> camera = AddCamera();
    const Ref<Overlay> overlay = New<Overlay>();
};

TEST(MeshParts, ACountOfPartsOutsideItsRangeIsRefusedAndTheMeshStays) {
    const Ref<Mesh> mesh = New<Mesh>();
    mesh->subMeshCount(3);
    // Zero and one past the maximum are the nearest values outside the range, and the largest int
    // catches a check that would overflow.
    for (const int count : {0, -1, Mesh::MaxSubMeshCount + 1, std::numeric_limits<int>::max()})
        EXPECT_THROW(mesh->subMeshCount(count), ArgumentOutOfRangeException) << count;
    EXPECT_EQ(mesh->subMeshCount(), 3);
    mesh->subMeshCount(Mesh::MaxSubMeshCount);
    EXPECT_EQ(mesh->subMeshCount(), Mesh::MaxSubMeshCount);
}

TEST_F(DrawingTest, SortsByLayerThenOrderThenDistanceAndEndsWithTheOverlay) {
    const auto red = AddSquare(Color::red());
    // One unit farther from the camera than red, so at equal layer and order green is drawn first
    // and red covers it.
    const auto green = AddSquare(Color::green(), {0, 0, 1});
    EXPECT_TRUE(NextFrameHas(50, 50, Color::red()));
    green->sortingOrder = 1;
    EXPECT_TRUE(NextFrameHas(50, 50, Color::green()));
    SortingLayer::layers({"Back", "Default"});
    // The layer outranks the order: green still has the higher sortingOrder, but Back comes before
    // Default in the list, so red is on top again.
    green->sortingLayerName = "Back";
    EXPECT_TRUE(NextFrameHas(50, 50, Color::red()));
    red->enabled(false);
    EXPECT_TRUE(NextFrameHas(50, 50, Color::green()));
    overlay->Add({0, 0, 100, 100}, {0, 0, 1, 0.25f});
    // A quarter of blue over green leaves 0.75 of the green and adds 0.25 of blue.
    EXPECT_TRUE(NextFrameHas(50, 50, {0, 0.75f, 0.25f}));
    // One call for the green square and one for the overlay's quad; the disabled red square adds
    // none.
    EXPECT_EQ(Drawing::DrawCallCount(), 2);
}

TEST_F(DrawingTest, OpaqueMeshesHideWhatIsBehindThemAndHaveNoBack) {
    const auto front = AddTriangle(Color::red(), 0);
    AddTriangle(Color::green(), 1);
    // The high sorting order has the square drawn late, but the depth that the triangles wrote
    // still hides it.
    AddSquare(Color::blue(), {0, 0, 2})->sortingOrder = 5;
    EXPECT_TRUE(NextFrameHas(50, 50, Color::red()));
    // Half a turn shows the camera the triangle's back, which is not drawn, so the green one
    // behind it appears.
    front->transform()->Rotate({0, 180, 0});
    EXPECT_TRUE(NextFrameHas(50, 50, Color::green()));
    // Asking again must give the same material and not a new copy. The built-in one stays white,
    // which shows that colouring a triangle did not reach the material that renderers share.
    EXPECT_EQ(front->material(), front->material());
    EXPECT_EQ(Material::BuiltIn(BuiltInShaders::Unlit)->color(), Color::white());
}

TEST_F(DrawingTest, OpaqueMeshesAreDrawnNearestFirstAndWhatBlendsFarthestFirst) {
    // Added out of order on purpose, so that the expected 0, 1, 2 can come only from sorting.
    for (const float z : {1.0f, 0.0f, 2.0f})
        AddTriangle(Color::red(), 0)->transform()->position({0, 0, z});
    for (const float z : {0.5f, 1.5f})
        AddSquare(Color(0, 1, 0, 0.5f), {0, 0, z});
    std::vector<RecordedTriangles> recorded;
    Device::Get().Record(Drawing::ScreenTexture().Get(), &recorded);
    Drawing::DrawFrame();
    // Recording ends before the assertion, which can leave the test while the device would still
    // hold a pointer to the local vector.
    Device::Get().Record(nullptr, nullptr);
    ASSERT_EQ(recorded.size(), 1U);
    std::vector<float> depths;
    // Three corners make a triangle, and the first one's z stands for it, since these shapes are
    // flat. Equal neighbours count once, so the two triangles of a square give one depth.
    for (size_t corner = 0; corner < recorded[0].corners.size(); corner += 3)
        if (depths.empty() || depths.back() != recorded[0].corners[corner].z)
            depths.push_back(recorded[0].corners[corner].z);
    EXPECT_EQ(depths, (std::vector<float>{0, 1, 2, 1.5f, 0.5f}));
}

TEST_F(DrawingTest, CamerasDrawByDepthWithTheirOwnLayersClearingAndTargets) {
    AddSquare(Color::red(), {-3, 0});
    AddSquare(Color::green(), {3, 0})->sceneObject()->layer(31);
    camera->cullingMask = 1;
    EXPECT_TRUE(NextFrameHas(80, 50, Color::black()));

    const Ref<Camera> second = AddCamera();
    // INT_MIN has the top bit alone set, which is layer 31, so the sign bit must work as a layer
    // like the others.
    second->cullingMask = INT_MIN;
    second->clearFlags = CameraClearFlags::Depth;
    EXPECT_TRUE(NextFrameHas(80, 50, Color::green()));
    EXPECT_TRUE(HasPixel(20, 50, Color::red()));
    // The first camera now draws last and clears the green square away. Cutting its rect to the
    // left half, to x below 50, then leaves pixel 80 alone.
    camera->depth = 1;
    EXPECT_TRUE(NextFrameHas(80, 50, Color::black()));
    camera->rect = {0, 0, 0.5f, 1};
    EXPECT_TRUE(NextFrameHas(80, 50, Color::green()));

    second->targetTexture = New<RenderTexture>(10, 10);
    EXPECT_TRUE(NextFrameHas(80, 50, Color::black()));
    RenderTexture::active(second->targetTexture);
    // Ten units now fill ten pixels, so the square at x 3 has its centre at 5 + 3 = 8.
    EXPECT_TRUE(HasPixel(8, 5, Color::green()));
}

// The screen starts each frame black, which the first camera that draws into it may clear over all of it; a camera
// drawn first into a texture, a disabled one, or one that clears only depth leaves it black, not as the last frame was.
TEST_F(DrawingTest, TheScreenStartsBlackUnlessTheFirstCameraOnItClearsAllOfItToItsColour) {
    AddSquare(Color::red(), {-3, 0});
    camera->clearFlags = CameraClearFlags::SolidColor;
    camera->backgroundColor = Color::blue();
    EXPECT_TRUE(NextFrameHas(80, 50, Color::blue()));
    EXPECT_TRUE(HasPixel(20, 50, Color::red()));

    const Ref<Camera> before = AddCamera();
    before->depth = -1;
    before->backgroundColor = Color::green();
    // This camera draws first, but into a texture, so neither its green nor its clearing may count
    // for the screen.
    before->targetTexture = New<RenderTexture>(10, 10);
    camera->clearFlags = CameraClearFlags::Depth;
    EXPECT_TRUE(NextFrameHas(80, 50, Color::black()));
    EXPECT_TRUE(HasPixel(20, 50, Color::red()));

    camera->clearFlags = CameraClearFlags::SolidColor;
    EXPECT_TRUE(NextFrameHas(80, 50, Color::blue()));
    // Without its texture this camera would be the first on the screen and turn it green, but it
    // is disabled, so the black start has to come from the frame itself.
    before->targetTexture = nullptr;
    before->enabled(false);
    camera->clearFlags = CameraClearFlags::Nothing;
    EXPECT_TRUE(NextFrameHas(80, 50, Color::black()));
    EXPECT_TRUE(HasPixel(20, 50, Color::red()));
}

/// Whether the screen shows that colour there, read as it stands, without drawing a frame that is due.
testing::AssertionResult ScreenShows(int x, int y, Color wanted) {
    const Color found = Device::Get().Read(*Drawing::ScreenTexture(), {x, y, 1, 1}).at(0);
    const Color error = found - wanted;
    if (std::max({std::abs(error.r), std::abs(error.g), std::abs(error.b)}) < 0.02f)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the screen shows " << found.ToString();
}

// Without a window a frame is drawn only when something needs it. A camera rendered into a texture of its own needs
// the frame that is due only where that frame draws a camera, which may write what the picture shows; one rendered
// onto the screen always does, or the frame would later be drawn over its picture.
TEST_F(DrawingTest, AHandRenderedPictureDrawsTheDueFrameFirstOnlyWhereThatFrameCanTouchIt) {
    overlay->Add({0, 0, 100, 100}, Color::red());
    camera->enabled(false);
    AddSquare(Color::blue());
    const Ref<Camera> photographer = AddCamera();
    // Disabled, so frames pass it by and it draws only when Render is called.
    photographer->enabled(false);
    photographer->cullingMask = 1;
    // Runs frames so that one is due, renders by hand into the target and reads a pixel there. The
    // active texture is set back afterwards, so later reads see the screen again. Colours come
    // back as text for readable failures.
    const auto photograph = [&](const Ref<RenderTexture>& target, int x, int y) {
        photographer->targetTexture = target;
        RunFrames();
        photographer->Render();
        RenderTexture::active(target);
        const Color found = ReadPixel(x, y);
        RenderTexture::active(nullptr);
        return found.ToString();
    };
    const Ref<RenderTexture> picture = New<RenderTexture>(100, 100, 24);
    Drawing::CatchUp();
    ASSERT_TRUE(ScreenShows(50, 50, Color::red()));
    overlay->Add({0, 0, 100, 100}, Color::green());
    EXPECT_EQ(photograph(picture, 50, 50), Color::blue().ToString());
    // The green quad is already in the overlay, so red on the screen proves that the due frame has
    // not been drawn yet.
    EXPECT_TRUE(ScreenShows(50, 50, Color::red())) << "the frame of the overlay alone was drawn for nothing";
    Drawing::CatchUp();
    EXPECT_TRUE(ScreenShows(50, 50, Color::green()));

    // The frame's camera draws a yellow square into the texture that a board behind the blue one shows.
    const Color yellow(1, 1, 0, 1);
    const Ref<RenderTexture> shown = New<RenderTexture>(100, 100, 24);
    camera->enabled(true);
    camera->targetTexture = shown;
    // The frame's camera sees layer 30 alone, and so not the board, which would otherwise be drawn
    // into the very texture it shows.
    camera->cullingMask = 1 << 30;
    const Ref<SpriteRenderer> square = AddSquare(yellow);
    square->sceneObject()->layer(30);
    // Six times two units is twelve, more than the ten in view, so yellow fills the whole texture.
    square->transform()->localScale({6, 6, 1});
    const auto board = New<SceneObject>("Board")->AddComponent<MeshRenderer>();
    const Ref<Mesh> mesh = board->sceneObject()->AddComponent<MeshFilter>()->mesh();
    mesh->vertices({{-5, -5, 1}, {-5, 5, 1}, {5, 5, 1}, {5, -5, 1}});
    mesh->uv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->triangles({0, 1, 2, 0, 2, 3});
    board->material()->mainTexture(shown);
    // Yellow can be here only if the due frame filled the texture before the photograph was taken.
    EXPECT_EQ(photograph(picture, 10, 10), yellow.ToString());
    EXPECT_EQ(photograph(picture, 50, 50), Color::blue().ToString());

    // Onto the screen: the due frame first, and the picture over it.
    camera->enabled(false);
    // Drawn late, the frame's green overlay would cover the blue square.
    EXPECT_EQ(photograph(nullptr, 50, 50), Color::blue().ToString());
    EXPECT_TRUE(ScreenShows(50, 50, Color::blue()));
}

TEST_F(DrawingTest, ThingsAppearWhereTheCameraSaysTheyAre) {
    Screen::SetResolution(200, 100, false);
    camera->orthographic = false;
    camera->fieldOfView = 90;
    // At 90 degrees and a distance of 10 the view reaches 10 units up and, on a screen twice as
    // wide as high, 20 to the side. So x is 100 + 100 * 10 / 20 = 150, y is 50 + 50 * 5 / 10 = 75,
    // and the third value is the distance, 10.
    EXPECT_LT(Vector3::Distance(camera->WorldToScreenPoint({10, 5, 0}), {150, 75, 10}), 1e-3f);

    camera->transform()->Rotate({10, 20, 30});
    const Vector3 place = camera->ScreenToWorldPoint({150, 20, 20});
    AddSquare(Color::red(), place);
    EXPECT_TRUE(NextFrameHas(150, 20, Color::red()));
    // At depth 20 a pixel is 20 / 50 = 0.4 units, so the square is about five pixels wide and ten
    // pixels to the side is well clear of it.
    EXPECT_TRUE(HasPixel(140, 20, Color::black()));
    const Ray ray = camera->ScreenPointToRay({150, 20});
    // Going the plain distance along the ray arrives at the point only if the ray's direction has
    // length one.
    EXPECT_LT(Vector3::Distance(ray.GetPoint(Vector3::Distance(ray.origin, place)), place), 1e-3f);
}

TEST_F(DrawingTest, ClipsToThePixelAndTakesAlphaFromASecondTexture) {
    const auto half = New<Texture2D>(1, 1);
    half->SetPixel(0, 0, Color::gray());
    // The call takes a bare pointer, so the local reference has to keep the texture alive until
    // the frame is drawn.
    overlay->Add({0, 0, 100, 100}, Color::red(), {.alphaTexture = half.Get(), .clip = Rect(10, 20, 30, 40)});
    RunFrames();
    // The clip starts at 10, 20 and is 30 by 40, so 39, 59 is the last pixel inside. The other
    // four lie one pixel beyond each side.
    for (const auto [x, y, red] :
         {std::tuple(10, 20, 0.5f), {39, 59, 0.5f}, {9, 20, 0}, {10, 19, 0}, {40, 59, 0}, {39, 60, 0}})
        EXPECT_TRUE(HasPixel(x, y, {red, 0, 0})) << x << ", " << y;
}

TEST_F(DrawingTest, MasksNestAndEnd) {
    const Rect outer(0, 0, 50, 100);
    const Rect inner(0, 0, 100, 50);
    // Raises the left half from level 0 to 1, without its white showing.
    overlay->Add(outer, Color::white(), {.stencil = {Mode::Push, 0, false}});
    // Fully transparent pixels must not raise the level. If they did, the left half would stand at
    // 2 and the red quad would also fill its upper part.
    overlay->Add({0, 0, 100, 100}, Color::clear(), {.stencil = {Mode::Push, 1}});
    overlay->Add(inner, Color::white(), {.stencil = {Mode::Push, 1, false}});
    overlay->Add({0, 0, 100, 100}, Color::red(), {.stencil = {Mode::Test, 2}});
    // Takes the bottom left quarter from 2 back to 1, so the green strip tested at 1 shows there,
    // while the right half is still at 0.
    overlay->Add(inner, Color::white(), {.stencil = {Mode::Pop, 1}});
    overlay->Add({0, 0, 100, 10}, Color::green(), {.stencil = {Mode::Test, 1}});
    EXPECT_TRUE(NextFrameHas(25, 25, Color::red()));
    EXPECT_TRUE(HasPixel(25, 75, Color::black()));
    EXPECT_TRUE(HasPixel(75, 25, Color::black()));
    EXPECT_TRUE(HasPixel(25, 5, Color::green()));
    EXPECT_TRUE(HasPixel(75, 5, Color::black()));
}

TEST_F(DrawingTest, ImageEffectsRunInOrderAndOneThatFailsIsSkipped) {
    AddSquare(Color::red(), {0, 3});
    const auto addEffect = [&](const std::string& color) {
        const auto effect = camera->sceneObject()->AddComponent<Effect>();
        if (!color.empty())
            effect->material = New<Material>(New<Shader>("vec4 Shade() { return " + color + "; }"));
        return effect;
    };
    // Red (1, 0, 0) becomes green here, and the last effect swaps green and blue. In the opposite
    // order the result would be green, so blue proves the order.
    addEffect("MainTexel(uv0).grba");
    // Has no material, so it accounts for the one error, and the picture must go on to the next
    // effect unchanged.
    addEffect("");
    addEffect("vec4(1)")->enabled(false);
    addEffect("MainTexel(uv0).rbga")->staysEnabled = false;
    const ConsoleCapture console;
    EXPECT_TRUE(NextFrameHas(50, 80, Color::blue()));
    // The square is at y 80, so a picture turned upside down on its way through the effects would
    // show it here.
    EXPECT_TRUE(HasPixel(50, 20, Color::black()));
    EXPECT_EQ(console.Errors().size(), 1u);
}

// The camera after one with an image effect finds what it sees while the rasterizer draws the picture that the effect
// reads, before the effect runs; what the effect switches on or off is drawn as it then stands.
TEST_F(DrawingTest, TheCameraAfterAnImageEffectDrawsWhatTheEffectLeftOn) {
    const Ref<SpriteRenderer> left = AddSquare(Color::red(), {-3, 0});
    const Ref<SpriteRenderer> right = AddSquare(Color::green(), {3, 0});
    const Ref<SpriteRenderer> below = AddSquare(Color::blue(), {0, -3});
    below->sceneObject()->layer(1);
    const Ref<Switching> effect = EffectBeforeASecondCamera();
    EXPECT_TRUE(NextFrameHas(20, 50, Color::red()));
    EXPECT_TRUE(HasPixel(80, 50, Color::green()));
    EXPECT_TRUE(HasPixel(50, 20, Color::blue()));

    // Once by switching a renderer, once by switching its scene object.
    effect->onRender = [&] {
        // Both squares are on when the frame begins, so the second camera has to notice the change
        // made while the first camera's picture is being finished.
        left->enabled(false);
        right->sceneObject()->SetActive(false);
    };
    EXPECT_TRUE(NextFrameHas(20, 50, Color::black()));
    EXPECT_TRUE(HasPixel(80, 50, Color::black()));
    effect->onRender = [&] {
        left->enabled(true);
        right->sceneObject()->SetActive(true);
    };
    EXPECT_TRUE(NextFrameHas(20, 50, Color::red()));
    EXPECT_TRUE(HasPixel(80, 50, Color::green()));
    EXPECT_TRUE(HasPixel(50, 20, Color::blue()));
}

// A camera asks only the renderers in the layers that it sees, as they stand when it draws.
TEST_F(DrawingTest, ARendererThatAnImageEffectMovesIntoTheNextCamerasLayerIsDrawnByIt) {
    const Ref<SpriteRenderer> moved = AddSquare(Color::red(), {-3, 0});
    const Ref<SpriteRenderer> staying = AddSquare(Color::green(), {3, 0});
    // Layer 2 is bit 4 of a mask, which neither camera has.
    moved->sceneObject()->layer(2);
    const Ref<Switching> effect = EffectBeforeASecondCamera();
    EXPECT_TRUE(NextFrameHas(20, 50, Color::black()));
    EXPECT_TRUE(HasPixel(80, 50, Color::green()));

    effect->onRender = [&] { moved->sceneObject()->layer(0); };
    EXPECT_TRUE(NextFrameHas(20, 50, Color::red()));
    // Back out of it before the first camera draws, which sees neither layer.
    effect->onRender = [&] { moved->sceneObject()->layer(2); };
    EXPECT_TRUE(NextFrameHas(20, 50, Color::black()));
    EXPECT_TRUE(HasPixel(80, 50, Color::green()));
}

TEST_F(DrawingTest, ParticlesAreDrawnWhereTheyHaveFlown) {
    const auto system = New<SceneObject>("Sparks")->AddComponent<ParticleSystem>();
    // With no spread the single particle flies along x, and after one second at speed 3 it is at x
    // 3, which is pixel 80.
    system->transform()->forward(Vector3::right());
    system->emissionRate = 0;
    system->burstCount = 1;
    system->spreadAngle = 0;
    system->startSpeed = 3;
    system->startColor = Color::green();
    RunSeconds(1);
    EXPECT_TRUE(HasPixel(80, 50, Color::green()));
    EXPECT_TRUE(HasPixel(50, 50, Color::black()));
}

// A mesh renderer draws the mesh of the filter beside it as the filters then stand, one added or torn down since the
// frame before included.
TEST_F(DrawingTest, AMeshRendererDrawsWithTheFilterBesideItAsItThenStands) {
    const Ref<MeshRenderer> triangle = AddTriangle(Color::red(), 0);
    EXPECT_TRUE(NextFrameHas(50, 45, Color::red()));
    const Ref<MeshFilter> first = triangle->GetComponent<MeshFilter>();
    EngineObject::DestroyImmediate(first);
    EXPECT_TRUE(NextFrameHas(50, 45, Color::black()));
    const Ref<Mesh> wide = New<Mesh>();
    // The long edge runs through the middle of the screen, so the test reads 50, 45, just inside
    // it. Pixel 10, 10 lies outside the first triangle and shows that the new mesh is in use.
    wide->vertices({{-5, -5, 0}, {-5, 5, 0}, {5, -5, 0}});
    wide->triangles({0, 1, 2});
    triangle->sceneObject()->AddComponent<MeshFilter>()->sharedMesh = wide;
    EXPECT_TRUE(NextFrameHas(10, 10, Color::red()));
    EXPECT_TRUE(HasPixel(50, 45, Color::red()));
}

TEST_F(DrawingTest, NonsenseAndDestroyedThingsDoNotStopTheFrame) {
    const float nan = std::nanf("");
    const Ref<Camera> broken = AddCamera();
    // NaN compares false with every number, so a depth of NaN also puts the sorting of the cameras
    // to the test.
    broken->depth = broken->orthographicSize = broken->rect.x = nan;
    AddSquare(Color::red(), {nan, 1e38f, nan});
    EngineObject::DestroyImmediate(AddSquare(Color::red())->sprite->texture());
    // The filter stays while its mesh is gone, unlike the test that destroys the filter itself.
    EngineObject::DestroyImmediate(AddTriangle(Color::red(), 0)->GetComponent<MeshFilter>()->sharedMesh);
    // The overlay is drawn last, so its green in the corner shows that the frame got past the
    // broken things to its end.
    overlay->Add({0, 0, 10, 10}, Color::green());
    EXPECT_TRUE(NextFrameHas(5, 5, Color::green()));
    EXPECT_THROW(Screen::SetResolution(-1, 1, false), ArgumentException);
}

}
}
