#include "scene_fixture.h"

#include "platform/engine/animator/animator.h"
#include "platform/engine/render/box_maths.h"
#include "platform/engine/render/device/gpu_handle.h"
#include "platform/engine/render/drawing.h"
#include "platform/engine/render/scene_lighting.h"
#include "platform/engine/render/skinned_mesh_renderer.h"

#include <fmt/format.h>

namespace qx::Engine::Testing {
namespace {

/// Compares red, green and blue, allowing for rounding and the filtering of shadow maps.
testing::AssertionResult IsNear(Color found, Color wanted, float tolerance = 0.03f) {
    const Color error = found - wanted;
    if (std::max({std::abs(error.r), std::abs(error.g), std::abs(error.b)}) < tolerance)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "the pixel is " << found.ToString() << ", not " << wanted.ToString();
}

Color Grey(float value) {
    return {value, value, value, 1};
}

TEST_F(LitScene, TheSunAndTheAmbientLightLightWhatFacesThem) {
    AddMesh(MakeGround(10), {});
    RunFrames();
    EXPECT_TRUE(IsNear(GroundPixel(1, 1), Grey(0.7f)));

    // Thirty degrees above the horizon, the sun gives half its light.
    sun->transform()->eulerAngles({30, 0, 0});
    RunFrames();
    EXPECT_TRUE(IsNear(GroundPixel(1, 1), Grey(0.45f)));

    // Only the first enabled directional light counts.
    const auto second = New<SceneObject>("Second")->AddComponent<Light>();
    second->transform()->eulerAngles({90, 0, 0});
    second->color = Color::red();
    const auto spot = New<SceneObject>("Spot")->AddComponent<Light>();
    spot->type = LightType::Spot;
    RunFrames();
    EXPECT_TRUE(IsNear(GroundPixel(1, 1), Grey(0.45f)));
    sun->enabled(false);
    RunFrames();
    EXPECT_TRUE(IsNear(GroundPixel(1, 1), {1.2f - 0.2f, 0.2f, 0.2f}));
    second->enabled(false);
    RenderSettings::ambientIntensity = 2;
    RunFrames();
    EXPECT_TRUE(IsNear(GroundPixel(1, 1), Grey(0.4f)));
    RenderSettings::ambientIntensity = 1;
}

TEST_F(LitScene, MeshesWithoutNormalsAndUnlitShadersIgnoreTheSunsAngle) {
    AddMesh(MakeGround(4), {-3, 0, 0}, "Unlit/Texture", {0, 1, 0, 1});
    const Ref<Mesh> bare = MakeGround(4);
    bare->normals(nullptr);
    AddMesh(bare, {3, 0, 0});
    sun->transform()->eulerAngles({30, 0, 0});
    RunFrames();
    EXPECT_TRUE(IsNear(GroundPixel(-3, 0), Color::green()));
    EXPECT_TRUE(IsNear(GroundPixel(3, 0), Grey(0.7f)));
}

TEST_F(LitScene, AShaderMayMoveItsVerticesByItsPropertiesAndLightsThemWhereTheyLand) {
    const auto shader = New<Shader>(R"(#pragma name Test/Moved
#pragma blend off
uniform vec4 _Offset = 0, 0, 0, 0;
uniform float _Shade = 1;
#pragma vertex
vec3 Move(vec3 world) { return world + _Offset.xyz; }
#pragma pixel
vec4 Shade() { return vec4(_Shade, worldPosition.x > 2.0 ? 1.0 : 0.0, 0, 1); })");
    ASSERT_TRUE(shader->Source().movesVertices);
    ASSERT_TRUE(shader->isSupported());
    const Ref<MeshRenderer> square = AddMesh(MakeGround(1), {});
    square->sharedMaterial()->shader(shader);
    RunFrames();
    EXPECT_TRUE(IsNear(GroundPixel(0, 0), Color::red())) << "no offset: where it stands";

    square->sharedMaterial()->SetVector("_Offset", {3, 0, -2, 0});
    square->sharedMaterial()->SetFloat("_Shade", 0.5f);
    RunFrames();
    EXPECT_TRUE(IsNear(GroundPixel(0, 0), Color::black()));
    EXPECT_TRUE(IsNear(GroundPixel(3, -2), {0.5f, 1, 0})) << "the pixels see the moved place";

    // Without a vertex part nothing moves, and the other shaders keep their place.
    EXPECT_FALSE(Shader::Find(BuiltInShaders::Standard)->Source().movesVertices);
    EXPECT_THROW(New<Shader>("#pragma vertex\nuniform float _A = 1;\nuniform float _A = 2;\n"), FormatException);
}

class Shadows : public LitScene {
protected:
    Shadows() {
        // The sun comes from 45 degrees behind, so the box's shadow falls toward +z.
        sun->transform()->eulerAngles({45, 0, 0});
        sun->shadows = LightShadows::Hard;
        box->sharedMaterial()->color(Color::red());
    }

    /// Where the box's shadow lies, the ground that the sun lights, and the box's top.
    static Color Shadowed() { return GroundPixel(0, 1.5f); }
    static Color Lit() { return GroundPixel(0, -2); }

    static constexpr float LitGround = 0.2f + 0.5f * 0.70710678f;
    const Ref<MeshRenderer> ground = AddMesh(MakeGround(10), {});
    const Ref<MeshRenderer> box = AddMesh(MakeBox(Vector3::one()), {0, 1.5f, 0});
};

TEST_F(Shadows, AnOpaqueBoxShadowsTheGroundBesideIt) {
    RunFrames();
    EXPECT_TRUE(IsNear(Lit(), Grey(LitGround)));
    EXPECT_TRUE(IsNear(Shadowed(), Grey(0.2f)));
    EXPECT_TRUE(IsNear(GroundPixel(3, 1.5f), Grey(LitGround)));
    EXPECT_TRUE(IsNear(GroundPixel(0, 0), {0.2f + 0.5f * 0.70710678f, 0, 0}));

    sun->shadowStrength = 0.5f;
    RunFrames();
    EXPECT_TRUE(IsNear(Shadowed(), Grey(0.2f + 0.5f * (LitGround - 0.2f))));

    sun->shadowStrength = 1;
    sun->shadows = LightShadows::Soft;
    RunFrames();
    EXPECT_TRUE(IsNear(Shadowed(), Grey(0.2f)));
    EXPECT_TRUE(IsNear(Lit(), Grey(LitGround)));
}

TEST_F(Shadows, RenderersChooseWhetherTheyCastAndReceive) {
    ground->receiveShadows = false;
    RunFrames();
    EXPECT_TRUE(IsNear(Shadowed(), Grey(LitGround)));
    ground->receiveShadows = true;

    box->shadowCastingMode = ShadowCastingMode::Off;
    RunFrames();
    EXPECT_TRUE(IsNear(Shadowed(), Grey(LitGround)));

    box->shadowCastingMode = ShadowCastingMode::ShadowsOnly;
    RunFrames();
    EXPECT_TRUE(IsNear(Shadowed(), Grey(0.2f)));
    // Where the box would be seen, the ground is.
    EXPECT_TRUE(IsNear(GroundPixel(0, 0), Grey(LitGround)));

    // Transparent things cast none.
    box->shadowCastingMode = ShadowCastingMode::On;
    box->sharedMaterial()->shader(Shader::Find(BuiltInShaders::LitTransparent));
    RunFrames();
    EXPECT_TRUE(IsNear(Shadowed(), Grey(LitGround)));
}

TEST_F(Shadows, FollowTheQualityLevelAndTheLight) {
    QualitySettings::SetQualityLevel(0);
    EXPECT_EQ(QualitySettings::shadows, ShadowQuality::Disable);
    RunFrames();
    EXPECT_TRUE(IsNear(Shadowed(), Grey(LitGround)));

    QualitySettings::SetQualityLevel(1);
    EXPECT_EQ(QualitySettings::shadows, ShadowQuality::HardOnly);
    sun->shadows = LightShadows::Soft;
    RunFrames();
    EXPECT_TRUE(IsNear(Shadowed(), Grey(0.2f)));

    QualitySettings::SetQualityLevel(2);
    sun->shadows = LightShadows::None;
    RunFrames();
    EXPECT_TRUE(IsNear(Shadowed(), Grey(LitGround)));

    // Beyond the shadow distance of the main camera there is no shadow.
    sun->shadows = LightShadows::Hard;
    QualitySettings::shadowDistance = 5;
    RunFrames();
    EXPECT_TRUE(IsNear(Shadowed(), Grey(LitGround)));
}

/// Casts a shadow without telling where, as content of unknown reach may; it draws nothing.
class Unbounded final : public Object, public DrawSource {
    std::optional<DrawOrder> OrderIn(const Camera*) const override { return std::nullopt; }
    void Draw(const DrawPass&) override {}
    bool CastsShadows() const override { return true; }
};

std::vector<Color32> WholeScreen() {
    RunFrames();
    const auto picture = New<Texture2D>(Screen::width(), Screen::height());
    picture->ReadPixels(Rect(0, 0, static_cast<float>(Screen::width()), static_cast<float>(Screen::height())), 0, 0);
    return picture->GetPixels32().Items();
}

/// How two screens of one scene compare: the pixels where a channel differs by more than the tolerance, and the dark
/// pixels of the first, which say that there were shadows to compare.
struct Comparison {
    int differing = 0;
    int shadowed = 0;
};

Comparison Compare(const std::vector<Color32>& first, const std::vector<Color32>& second, int tolerance) {
    Comparison result;
    for (size_t i = 0; i < first.size(); ++i) {
        const Color32 a = first[i];
        const Color32 b = second[i];
        result.differing += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > tolerance;
        result.shadowed += a.r < 100 && a.g < 100 && a.b < 100;
    }
    return result;
}

TEST_F(Shadows, TheMapCoversOnlyTheCastersOnTheWholeViewsTexelsAndTheyLookTheSame) {
    Screen::SetResolution(320, 240, false);
    camera->orthographic = false;
    camera->fieldOfView = 40;
    camera->transform()->position({0, 6, -12});
    camera->transform()->eulerAngles({25, 0, 0});
    ground->transform()->localScale({4, 1, 4});
    sun->shadows = LightShadows::Soft;
    sun->transform()->eulerAngles({50, -30, 0});
    std::vector<Ref<MeshRenderer>> boxes{box};
    for (const float x : {-3.0f, -1.2f, 2.5f})
        boxes.push_back(AddMesh(MakeBox({0.4f, 1.8f, 0.4f}), {x, 0.9f, x * 0.5f}, "Standard", Color::blue()));

    const int resolution = QualitySettings::shadowResolution;
    const std::optional<ShadowFit> whole = FitShadow(*camera, *sun, resolution);
    ASSERT_HAS_VALUE(whole);
    EXPECT_EQ(whole->texels, resolution);
    const Bounds casters(box->transform()->position(), Vector3::one());
    const std::optional<ShadowFit> fitted = FitShadow(*camera, *sun, resolution, casters);
    ASSERT_HAS_VALUE(fitted);
    EXPECT_LT(fitted->texels, resolution / 8);
    EXPECT_FLOAT_EQ(fitted->extent, static_cast<float>(fitted->texels) / resolution);
    // The same place in the world falls on the same spot of a texel, at the same depth.
    for (const Vector3 point : {Vector3(0, 1.5f, 0), Vector3(0.3f, 1, 0.4f), Vector3(-0.45f, 2, 0.1f)}) {
        const Vector3 a = whole->worldToShadow.MultiplyPoint3x4(point) * static_cast<float>(resolution);
        const Vector3 b = fitted->worldToShadow.MultiplyPoint3x4(point) * static_cast<float>(resolution);
        EXPECT_NEAR(a.x - b.x, std::round(a.x - b.x), 0.01f);
        EXPECT_NEAR(a.y - b.y, std::round(a.y - b.y), 0.01f);
        EXPECT_NEAR(a.z, b.z, 0.01f);
    }
    EXPECT_FALSE(FitShadow(*camera, *sun, resolution, Bounds({500, 0, 500}, Vector3::one())))
        << "casters out of the view throw no shadow into it";

    // Drawn with a map of the whole view, which one caster of unknown reach forces, and with the fitted one.
    const auto unknown = New<Unbounded>();
    Drawing::Add(unknown);
    const std::vector<Color32> wholeView = WholeScreen();
    Drawing::Remove(unknown);
    const std::vector<Color32> fittedView = WholeScreen();
    // The boxes' materials cull back faces, so only their front faces cast; closed, they cast the same from both.
    for (const Ref<MeshRenderer>& each : boxes)
        each->shadowCastingMode = ShadowCastingMode::TwoSided;
    const std::vector<Color32> twoSided = WholeScreen();
    int differing = 0;
    int differingSides = 0;
    int shadowed = 0;
    const auto differ = [](Color32 a, Color32 b) {
        return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 2;
    };
    for (size_t i = 0; i < wholeView.size(); ++i) {
        differing += differ(wholeView[i], fittedView[i]);
        differingSides += differ(twoSided[i], fittedView[i]);
        const Color32 a = wholeView[i];
        shadowed += a.r < 100 && a.g < 100 && a.b < 100;
    }
    EXPECT_EQ(differing, 0);
    EXPECT_LT(differingSides, 10);
    EXPECT_GT(shadowed, 500) << "the shadows that were compared";
    const Bytes picture = Screen::CapturePng();
    WriteFile(std::string(QX_BUILD_DIR) + "/fitted_shadows.png",
              std::string_view(reinterpret_cast<const char*>(picture.Items().data()), picture.Count()));
}

TEST_F(Shadows, AreLookedUpOnlyWhereTheyCanFallAndLookTheSameAsEverywhere) {
    // A broadcast view of a wide pitch with a row of figures across it: their shadows fall on a band of it.
    Screen::SetResolution(320, 180, false);
    camera->orthographic = false;
    camera->fieldOfView = 30;
    camera->transform()->position({0, 12, -30});
    camera->transform()->eulerAngles({20, 0, 0});
    ground->transform()->localScale({12, 1, 8});
    sun->shadows = LightShadows::Soft;
    sun->transform()->eulerAngles({50, -30, 0});
    box->sceneObject()->SetActive(false);
    std::vector<Ref<MeshRenderer>> figures;
    figures.reserve(9);
    for (int i = 0; i < 9; ++i)
        figures.push_back(AddMesh(MakeBox({0.5f, 1.8f, 0.5f}), {i * 3.0f - 12, 0.9f, i % 2 * 4.0f - 2}, "Standard",
                                  i % 2 ? Color::blue() : Color::red()));

    // The device draws the ground in parts, as what the shadows can reach of it is less than three quarters of it.
    RunFrames();
    std::optional<Bounds> casters;
    for (const Ref<MeshRenderer>& figure : figures) {
        const std::optional<Bounds> own = static_cast<const DrawSource&>(*figure).ShadowBounds();
        ASSERT_HAS_VALUE(own);
        casters = casters ? Enclosing(*casters, *own) : *own;
    }
    const std::optional<ShadowFit> fit = FitShadow(*camera, *sun, QualitySettings::shadowResolution, casters);
    ASSERT_HAS_VALUE(fit);
    ASSERT_HAS_VALUE(fit->reach);
    const std::optional<Bounds> pitch = static_cast<const DrawSource&>(*ground).ShadowBounds();
    ASSERT_HAS_VALUE(pitch);
    const Matrix4x4 view = camera->projectionMatrix() * camera->worldToCameraMatrix();
    const std::optional<Rect> whole = SeenExtent(*pitch, {}, view);
    const std::optional<Rect> reached = SeenExtent(*pitch, *fit->reach, view);
    ASSERT_HAS_VALUE(whole);
    ASSERT_HAS_VALUE(reached);
    EXPECT_LT(reached->height, whole->height / 2);

    // Against a map of the whole view, which a caster of unknown reach forces, and whose shadow is looked up
    // everywhere. A ground that casts no shadow of its own, as a pitch, is looked up only where each figure's shadow
    // can fall.
    for (const ShadowCastingMode groundCasts : {ShadowCastingMode::On, ShadowCastingMode::Off}) {
        SCOPED_TRACE(groundCasts == ShadowCastingMode::On ? "the ground casts" : "only the figures cast");
        ground->shadowCastingMode = groundCasts;
        const auto unknown = New<Unbounded>();
        Drawing::Add(unknown);
        const std::vector<Color32> everywhere = WholeScreen();
        Drawing::Remove(unknown);
        const std::vector<Color32> reachedOnly = WholeScreen();
        const Comparison compared = Compare(everywhere, reachedOnly, 2);
        EXPECT_EQ(compared.differing, 0);
        EXPECT_GT(compared.shadowed, 300) << "the shadows that were compared";
    }
    const Bytes picture = Screen::CapturePng();
    WriteFile(std::string(QX_BUILD_DIR) + "/reached_shadows.png",
              std::string_view(reinterpret_cast<const char*>(picture.Items().data()), picture.Count()));
}

// A ground and a board standing on it, facing the sun, are each flat: lit at their corners where no shadow is looked
// up, and the board, which casts too, looks up only where the shadow of a pillar in front of it can fall. Both look as
// when every pixel works out its light and looks the shadow up, and as a ground of a normal turned a little at one
// corner, which is lit at each pixel.
TEST_F(Shadows, FlatSurfacesAreLitAtTheirCornersAndAFlatCasterShadowsNotItselfAndTheyLookAsWhenLitAtEachPixel) {
    Screen::SetResolution(320, 180, false);
    camera->orthographic = false;
    camera->fieldOfView = 60;
    camera->transform()->position({0, 3, -7});
    camera->transform()->eulerAngles({15, 0, 0});
    sun->shadows = LightShadows::Soft;
    sun->transform()->eulerAngles({50, -30, 0});
    box->sceneObject()->SetActive(false);
    ground->shadowCastingMode = ShadowCastingMode::Off;
    const Ref<MeshRenderer> board = AddMesh(MakeGround(4), {0, 2, 3}, "Standard", {0.9f, 0.8f, 0.3f, 1});
    board->transform()->eulerAngles({-90, 0, 0});
    AddMesh(MakeBox({0.5f, 4, 0.5f}), {1, 2, 1}, "Standard", Color::blue());
    const auto unknown = New<Unbounded>();
    Drawing::Add(unknown);
    const std::vector<Color32> everywhere = WholeScreen();
    Drawing::Remove(unknown);
    const std::vector<Color32> flat = WholeScreen();
    // Another vertex's normal makes the ground lit at each pixel; turned so little, it lights it as before.
    const Ref<Mesh> turned = ground->GetComponent<MeshFilter>()->sharedMesh;
    Array<Vector3> normals = turned->normals();
    normals[0] = Vector3(0, 1, 1e-6f);
    turned->normals(normals);
    const std::vector<Color32> atEachPixel = WholeScreen();
    const Comparison compared = Compare(everywhere, flat, 1);
    EXPECT_EQ(compared.differing, 0);
    EXPECT_GT(compared.shadowed, 1000) << "the shadows that were compared";
    EXPECT_EQ(Compare(atEachPixel, flat, 1).differing, 0);
    // The pillar's shadow falls on the board as well as on the ground.
    const auto pixelAt = [&](Vector3 point) {
        const Vector3 seen = camera->WorldToScreenPoint(point);
        return flat[static_cast<size_t>(Truncate(seen.y)) * 320 + static_cast<size_t>(Truncate(seen.x))];
    };
    const Color32 inShade = pixelAt({-0.15f, 0.8f, 2.99f});
    const Color32 inSun = pixelAt({-1.5f, 3, 2.99f});
    EXPECT_LT(inShade.r + 40, inSun.r) << "the board in the pillar's shadow and in the sun";
}

/// A box of that size whose faces are each cut into `cuts` by `cuts` squares.
Ref<Mesh> MakeFineBox(Vector3 size, int cuts) {
    const Vector3 x(size.x / 2, 0, 0);
    const Vector3 y(0, size.y / 2, 0);
    const Vector3 z(0, 0, size.z / 2);
    FaceBuilder faces;
    const auto cut = [&](Vector3 centre, Vector3 u, Vector3 v) {
        const auto n = static_cast<float>(cuts);
        for (int i = 0; i < cuts; ++i)
            for (int j = 0; j < cuts; ++j)
                faces.Face(centre + u * ((2.0f * i + 1) / n - 1) + v * ((2.0f * j + 1) / n - 1), u / n, v / n);
    };
    cut(x, y, z), cut(-x, z, y), cut(y, z, x), cut(-y, x, z), cut(z, x, y), cut(-z, y, x);
    return faces.Build();
}

TEST_F(Shadows, FiguresOfTinyTrianglesAreLitAtTheirCornersAndLookAsWhenLitAtEachPixel) {
    // Three figures seen from above under a roof that only casts, whose shadow's edge crosses the middle one.
    box->sceneObject()->SetActive(false);
    const Ref<MeshRenderer> roof = AddMesh(MakeBox({5, 0.1f, 10}), {-2.5f, 3, 0});
    roof->shadowCastingMode = ShadowCastingMode::ShadowsOnly;
    const std::array places{Vector3(-2.5f, 0.5f, 0), Vector3(0, 0.5f, 0), Vector3(2.5f, 0.5f, 0)};
    const auto drawn = [&](const Ref<Mesh>& mesh, LightShadows kind) {
        std::vector<Ref<MeshRenderer>> figures;
        figures.reserve(places.size());
        for (const Vector3 place : places)
            figures.push_back(AddMesh(mesh, place));
        sun->shadows = kind;
        std::vector<Color32> screen = WholeScreen();
        for (const Ref<MeshRenderer>& figure : figures)
            EngineObject::DestroyImmediate(figure->sceneObject());
        return screen;
    };
    for (const LightShadows kind : {LightShadows::None, LightShadows::Hard, LightShadows::Soft}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // Twelve triangles over a hundred pixels each, and 768 over about one each.
        const std::vector<Color32> coarse = drawn(MakeBox(Vector3::one()), kind);
        const std::vector<Color32> fine = drawn(MakeFineBox(Vector3::one(), 8), kind);
        const auto at = [](const std::vector<Color32>& screen, float x, float z) {
            const int pixel = (50 + Truncate(z * 10)) * 100 + 50 + Truncate(x * 10);
            return Color(screen[static_cast<size_t>(pixel)]);
        };
        const float roofed = kind == LightShadows::None ? LitGround : 0.2f;
        EXPECT_TRUE(IsNear(at(fine, -2.5f, 0), Grey(roofed))) << "the figure under the roof";
        EXPECT_TRUE(IsNear(at(fine, 2.5f, 0), Grey(LitGround))) << "the one in the sun";
        EXPECT_TRUE(IsNear(at(fine, -0.3f, 0), Grey(roofed))) << "the one across the edge, in the shadow";
        EXPECT_TRUE(IsNear(at(fine, 0.3f, 0), Grey(LitGround))) << "and in the sun";
        const Comparison compared = Compare(coarse, fine, 8);
        // At most along the shadow's edge across the middle figure, which its corners blur by a pixel.
        EXPECT_LE(compared.differing, 20);
        if (kind != LightShadows::None)
            EXPECT_GT(compared.shadowed, 2000) << "the shadows that were compared";
    }

    // The corners take the shadow of the frame being drawn, though the map is drawn on other threads.
    sun->shadows = LightShadows::Soft;
    const Ref<MeshRenderer> figure = AddMesh(MakeFineBox(Vector3::one(), 8), places[0]);
    for (const bool roofed : {false, true, false, true}) {
        roof->enabled(roofed);
        RunFrames();
        EXPECT_TRUE(IsNear(GroundPixel(-2.5f, 0), Grey(roofed ? 0.2f : LitGround))) << roofed;
    }
}

TEST_F(Shadows, AShaderMayHaveItsLightWorkedOutAtTheCornersOfEachTriangle) {
    // The ground's two triangles have their corners in the sun, beyond the box's shadow.
    const auto shaded = [&](std::string_view lighting) {
        ground->sharedMaterial()->shader(
            New<Shader>(fmt::format("#pragma name Test/Lit\n#pragma blend off\n#pragma depth write\n{}\n"
                                    "vec4 Shade() {{ return Lit(color); }}",
                                    lighting)));
        RunFrames();
        return std::pair(Shadowed(), Lit());
    };
    for (const char* perPixel : {"", "#pragma lighting pixels"}) {
        const auto [shadowed, lit] = shaded(perPixel);
        EXPECT_TRUE(IsNear(shadowed, Grey(0.2f))) << perPixel;
        EXPECT_TRUE(IsNear(lit, Grey(LitGround))) << perPixel;
    }
    const auto [shadowed, lit] = shaded("#pragma lighting corners");
    EXPECT_TRUE(IsNear(shadowed, Grey(LitGround))) << "blended from its sunlit corners";
    EXPECT_TRUE(IsNear(lit, Grey(LitGround)));
    EXPECT_THROW(New<Shader>("#pragma lighting vertices\nvec4 Shade() { return vec4(1); }"), FormatException);
}

TEST_F(Shadows, AFigureOfBonesHasEveryWayOfBeingLitReadyAtItsFirstFrameAndNothingMoreShows) {
    struct Case {
        std::string_view code;
        /// In the shadow or in the sun, at its corners or at each pixel; one for all where the shader takes no light.
        int64_t programs;
        Color top;
    };
    const std::array cases{
        Case{"vec4 Shade() { return Lit(color); }", 4, Grey(LitGround)},
        Case{"vec4 MyShadow(vec4 c) { return c; }\nvec4 Shade() { return MyShadow(color); }", 1, Color::white()},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.code);
        // A shader of its own text, whose programs no other test has made.
        const auto shader = New<Shader>(
            fmt::format("#pragma name Test/Figure {}\n#pragma blend off\n#pragma depth write\n#pragma pixel\n{}",
                        each.programs, each.code));
        ASSERT_TRUE(shader->isSupported());
        WholeScreen();
        const int64_t programsBefore = GpuHandle::LiveCount(GpuHandle::Kind::Program);
        // 192 triangles on a bone: far, over about half a pixel each, it is lit at its corners; four times as large,
        // at each pixel.
        const Ref<Mesh> mesh = MakeFineBox(Vector3::one(), 4);
        mesh->boneWeights(
            Array<BoneWeight>(std::vector<BoneWeight>(mesh->vertexCount(), {.boneIndex0 = 0, .weight0 = 1})));
        mesh->bindposes({Matrix4x4::identity()});
        const Ref<SceneObject> bone = New<SceneObject>("Bone");
        bone->transform()->position({2.5f, 0.5f, 2.5f});
        const Ref<SkinnedMeshRenderer> figure = New<SceneObject>("Figure")->AddComponent<SkinnedMeshRenderer>();
        figure->sharedMesh(mesh);
        figure->bones({bone->transform()});
        figure->sharedMaterial(New<Material>(shader));
        figure->shadowCastingMode = ShadowCastingMode::Off;

        const std::vector<Color32> first = WholeScreen();
        EXPECT_EQ(GpuHandle::LiveCount(GpuHandle::Kind::Program) - programsBefore, each.programs);
        EXPECT_EQ(Compare(first, WholeScreen(), 0).differing, 0) << "the ways made ready drew nothing";
        bone->transform()->localScale(Vector3::one() * 4);
        RunFrames();
        EXPECT_TRUE(IsNear(GroundPixel(2.5f, 2.5f), each.top)) << "its top, in the sun";
        figure->receiveShadows = false;
        RunFrames();
        EXPECT_TRUE(IsNear(GroundPixel(2.5f, 2.5f), each.top));
        EXPECT_EQ(GpuHandle::LiveCount(GpuHandle::Kind::Program) - programsBefore, each.programs);
        EngineObject::DestroyImmediate(figure->sceneObject());
        EngineObject::DestroyImmediate(bone);
    }
}

// A draw whose own way of being lit is all that its first frame asks, where another of the same shader was drawn so
// before, still has the ways that a later frame may ask of it ready then: a board that takes the shadow where none
// falls yet, once a caster comes up to it, and what hangs on a figure of bones, once it takes the shadow and is seen
// from afar.
TEST_F(Shadows, TheWaysThatALaterFrameMayAskOfADrawAreReadyAtItsFirst) {
    ground->shadowCastingMode = ShadowCastingMode::Off;
    const auto programs = [] { return GpuHandle::LiveCount(GpuHandle::Kind::Program); };
    // Of a text of its own, whose programs no other test has made.
    const auto materialOf = [](std::string_view name) {
        const auto shader =
            New<Shader>(fmt::format("#pragma name Test/{}\n#pragma blend off\n#pragma depth write\n#pragma pixel\n"
                                    "vec4 Shade() {{ return Lit(color); }}",
                                    name));
        EXPECT_TRUE(shader->isSupported());
        return New<Material>(shader);
    };
    {
        SCOPED_TRACE("a board that no shadow reaches yet");
        const Ref<MeshRenderer> board = AddMesh(MakeGround(2), {-3.5f, 0.01f, -3});
        board->sharedMaterial(materialOf("Board"));
        board->shadowCastingMode = ShadowCastingMode::Off;
        EXPECT_TRUE(IsNear(GroundPixel(-3.5f, -3), Grey(LitGround)));
        const int64_t first = programs();
        // The box's shadow now falls from z = -4 to -2 over it.
        box->transform()->position({-3.5f, 1.5f, -4.5f});
        RunFrames();
        EXPECT_TRUE(IsNear(GroundPixel(-3.5f, -3), Grey(0.2f))) << "in the box's shadow";
        EXPECT_EQ(programs(), first);
        EngineObject::DestroyImmediate(board->sceneObject());
        box->transform()->position({0, 1.5f, 0});
    }
    {
        SCOPED_TRACE("what hangs on a figure");
        const Ref<Material> material = materialOf("Hair");
        const Ref<MeshRenderer> other = AddMesh(MakeFineBox(Vector3::one(), 4), {3, 0.5f, -3});
        other->sharedMaterial(material);
        other->receiveShadows = false;
        WholeScreen();
        const Ref<SceneObject> figure = New<SceneObject>("Figure");
        figure->AddComponent<Animator>();
        const Ref<MeshRenderer> hair = AddMesh(MakeFineBox(Vector3::one(), 4), {-3, 0.5f, -3});
        hair->transform()->parent(figure->transform());
        hair->sharedMaterial(material);
        hair->receiveShadows = false;
        WholeScreen();
        const int64_t first = programs();
        // Into the box's shadow, and then out of it four times as large, where its triangles are lit at each pixel.
        hair->receiveShadows = true;
        hair->transform()->position({0, 0.1f, 1.5f});
        hair->transform()->localScale(Vector3::one() * 0.2f);
        RunFrames();
        EXPECT_TRUE(IsNear(GroundPixel(0, 1.5f), Grey(0.2f), 0.06f)) << "in the box's shadow";
        hair->transform()->localScale(Vector3::one() * 4);
        hair->transform()->position({-3, 2, -3});
        WholeScreen();
        EXPECT_EQ(programs(), first);
        EngineObject::DestroyImmediate(figure);
        EngineObject::DestroyImmediate(other->sceneObject());
    }
}

/// A closed tube of many small triangles standing on the ground, `rings` by `sides`, capped at both ends.
Ref<Mesh> MakeFineTube(float radius, float height, int rings, int sides) {
    std::vector<Vector3> positions;
    for (int ring = 0; ring < rings; ++ring)
        for (int side = 0; side < sides; ++side) {
            const float angle = static_cast<float>(side) * 2 * Mathf::PI / static_cast<float>(sides);
            positions.emplace_back(radius * std::cos(angle), height * static_cast<float>(ring) / (rings - 1),
                                   radius * std::sin(angle));
        }
    std::vector<int> triangles;
    for (int ring = 0; ring + 1 < rings; ++ring)
        for (int side = 0; side < sides; ++side) {
            const int a = ring * sides + side;
            const int b = ring * sides + (side + 1) % sides;
            triangles.insert(triangles.end(), {a, a + sides, b + sides, a, b + sides, b});
        }
    const int top = (rings - 1) * sides;
    for (int side = 1; side + 1 < sides; ++side)
        triangles.insert(triangles.end(), {0, side, side + 1, top, top + side + 1, top + side});
    const auto mesh = New<Mesh>();
    mesh->vertices(Array<Vector3>(positions));
    mesh->triangles(Array<int>(triangles));
    mesh->RecalculateNormals();
    return mesh;
}

TEST_F(Shadows, CastersOfTrianglesFinerThanTheMapCastWithFewerAndLookTheSame) {
    // The broadcast view of figures whose triangles are about a texel of the map across.
    Screen::SetResolution(320, 180, false);
    camera->orthographic = false;
    camera->fieldOfView = 30;
    camera->transform()->position({0, 12, -30});
    camera->transform()->eulerAngles({20, 0, 0});
    ground->transform()->localScale({12, 1, 8});
    sun->shadows = LightShadows::Soft;
    sun->transform()->eulerAngles({50, -30, 0});
    box->sceneObject()->SetActive(false);
    const Ref<Mesh> tube = MakeFineTube(0.3f, 1.8f, 50, 48);
    std::vector<Ref<MeshRenderer>> figures;
    figures.reserve(5);
    for (int i = 0; i < 5; ++i)
        figures.push_back(
            AddMesh(tube, {i * 4.0f - 8, 0, i % 2 * 3.0f - 1}, "Standard", i % 2 ? Color::blue() : Color::red()));

    // A mesh that changed since the frame before casts with all of its triangles.
    const auto touched = [&] {
        tube->vertices(tube->vertices());
        return WholeScreen();
    };
    const std::vector<Color32> whole = touched();
    const std::vector<Color32> again = touched();
    RunFrames();
    const std::vector<Color32> fewer = WholeScreen();

    std::optional<Bounds> casters;
    for (const Ref<MeshRenderer>& figure : figures) {
        const std::optional<Bounds> own = static_cast<const DrawSource&>(*figure).ShadowBounds();
        ASSERT_HAS_VALUE(own);
        casters = casters ? Enclosing(*casters, *own) : *own;
    }
    const std::optional<ShadowFit> fit = FitShadow(*camera, *sun, QualitySettings::shadowResolution, casters);
    ASSERT_HAS_VALUE(fit);
    const CasterShape* cast = tube->SimplifiedCaster(fit->texelSize, std::numeric_limits<uint64_t>::max());
    ASSERT_NE(cast, nullptr);
    EXPECT_LT(cast->indices.size() * 2, tube->DrawIndices().size()) << "the shadow is drawn with fewer than half";

    EXPECT_EQ(Compare(whole, again, 2).differing, 0) << "the same frame twice";
    const Comparison compared = Compare(whole, fewer, 8);
    EXPECT_GT(compared.shadowed, 200) << "the shadows that were compared";
    // At most a pixel here and there along the edges of the shadows, where the tubes' outlines are cut straight.
    EXPECT_LE(compared.differing, compared.shadowed / 50);
    const Bytes picture = Screen::CapturePng();
    WriteFile(std::string(QX_BUILD_DIR) + "/simplified_casters.png",
              std::string_view(reinterpret_cast<const char*>(picture.Items().data()), picture.Count()));
}

/// The meshes in one, each moved by its offset.
Ref<Mesh> Joined(std::initializer_list<std::pair<Ref<Mesh>, Vector3>> pieces) {
    std::vector<Vector3> points;
    std::vector<Vector3> normals;
    std::vector<int> triangles;
    for (const auto& [piece, offset] : pieces) {
        const int first = static_cast<int>(points.size());
        const Array<Vector3> own = piece->vertices();
        const Array<Vector3> facing = piece->normals();
        const Array<int> corners = piece->triangles();
        for (const Vector3 point : own.Items())
            points.push_back(point + offset);
        for (const Vector3 normal : facing.Items())
            normals.push_back(normal);
        for (const int corner : corners.Items())
            triangles.push_back(first + corner);
    }
    const auto mesh = New<Mesh>();
    mesh->vertices(Array<Vector3>(points));
    mesh->normals(Array<Vector3>(normals));
    mesh->triangles(Array<int>(triangles));
    return mesh;
}

// A wall and a tread before it, one mesh of flat faces, the wall's shadow on the tread: the sun's angle to each face
// is worked out at its corners while the shadow is looked up at each pixel, and the picture is the one lit at each
// pixel, which the mesh takes once a corner's normal is turned a millionth.
TEST_F(Shadows, FacesOfOneNormalEachAreLitAtTheirCornersInTheirOwnShadowAndLookAsWhenLitAtEachPixel) {
    Screen::SetResolution(320, 180, false);
    camera->orthographic = false;
    camera->fieldOfView = 60;
    camera->transform()->position({0, 5, 7});
    camera->transform()->eulerAngles({35, 180, 0});
    box->sceneObject()->SetActive(false);
    const Ref<Mesh> steps = Joined({{MakeBox({4, 2, 1}), {0, 1, 0}}, {MakeBox({4, 0.5f, 3}), {0, 0.25f, 2}}});
    AddMesh(steps, {}, "Standard", {0.9f, 0.8f, 0.7f, 1});
    const std::vector<Color32> flat = WholeScreen();
    Array<Vector3> normals = steps->normals();
    normals[0] = (normals[0] + Vector3(0, 1e-6f, 1e-6f)).normalized();
    steps->normals(normals);
    const std::vector<Color32> atEachPixel = WholeScreen();
    EXPECT_EQ(Compare(atEachPixel, flat, 1).differing, 0);
    const auto pixelAt = [&](Vector3 point) {
        const Vector3 seen = camera->WorldToScreenPoint(point);
        return flat[static_cast<size_t>(Truncate(seen.y)) * 320 + static_cast<size_t>(Truncate(seen.x))];
    };
    const Color32 inShade = pixelAt({0, 0.5f, 1.2f});
    const Color32 inSun = pixelAt({0, 0.5f, 3});
    EXPECT_LT(inShade.r + 40, inSun.r) << "the tread in the wall's shadow and in the sun";
}

// Two flights of three blocks, one mesh of flat faces: one rises toward the sun and shadows its own lower treads, the
// other rises away from it, where a block above throws its shadow on the top tread. Only the faces that a shadow can
// reach look it up, and the picture is the one that looks it up everywhere, which the mesh takes once a corner's
// normal is turned a millionth.
TEST_F(Shadows, FacesThatNoShadowCanReachLookNoneUpAndLookAsWhenLookedUpEverywhere) {
    // Large enough for the flights to be worth drawing in stretches.
    Screen::SetResolution(640, 360, false);
    camera->orthographic = false;
    camera->fieldOfView = 60;
    camera->transform()->position({0, 5, 7});
    camera->transform()->eulerAngles({35, 180, 0});
    box->transform()->position({3, 4.5f, -1.5f});
    const Ref<Mesh> flights = Joined({{MakeBox({4, 1, 1}), {-3, 0.5f, 0}},
                                      {MakeBox({4, 2, 1}), {-3, 1, -1}},
                                      {MakeBox({4, 3, 1}), {-3, 1.5f, -2}},
                                      {MakeBox({4, 1, 1}), {3, 0.5f, -2}},
                                      {MakeBox({4, 2, 1}), {3, 1, -1}},
                                      {MakeBox({4, 3, 1}), {3, 1.5f, 0}}});
    AddMesh(flights, {}, "Standard", {0.9f, 0.8f, 0.7f, 1});
    const std::vector<Color32> split = WholeScreen();
    EXPECT_NE(flights->GpuCopy().facesLitBySun, nullptr) << "the faces were sorted by the shadows that reach them";
    Array<Vector3> normals = flights->normals();
    normals[0] = (normals[0] + Vector3(0, 1e-6f, 1e-6f)).normalized();
    flights->normals(normals);
    const std::vector<Color32> everywhere = WholeScreen();
    EXPECT_EQ(Compare(everywhere, split, 1).differing, 0);
    const auto pixelAt = [&](Vector3 point) {
        const Vector3 seen = camera->WorldToScreenPoint(point);
        return split[static_cast<size_t>(Truncate(seen.y)) * 640 + static_cast<size_t>(Truncate(seen.x))];
    };
    EXPECT_LT(pixelAt({-3, 1, 0}).r + 40, pixelAt({-3, 3, -2}).r) << "the lowest tread in the flight's own shadow";
    EXPECT_LT(pixelAt({3, 3, 0}).r + 40, pixelAt({4.5f, 3, 0}).r) << "the top tread in the block's shadow";
}

// One caster of walls round a ground, apart at its corners, and two masts on it, whose box holds all the ground: the
// ground looks its shadow up only where the shadow of one of the caster's parts can fall, drawn with fewer triangles
// as the map allows, and its picture is the same, pixel for pixel, as the one that looks the shadow up everywhere.
TEST_F(Shadows, AreLookedUpOnlyWhereThePartsOfACasterThrowThemAndLookTheSameAsEverywhere) {
    Screen::SetResolution(320, 180, false);
    camera->orthographic = false;
    camera->fieldOfView = 60;
    camera->transform()->position({0, 90, -25});
    camera->transform()->eulerAngles({75, 0, 0});
    ground->transform()->localScale({12, 1, 8});
    sun->shadows = LightShadows::Soft;
    sun->transform()->eulerAngles({50, -30, 0});
    box->sceneObject()->SetActive(false);
    // As a pitch, the ground throws no shadow: what casts is lit by whole casters.
    ground->shadowCastingMode = ShadowCastingMode::Off;
    const Ref<Mesh> side = MakeFineBox({1, 2.5f, 72}, 8);
    const Ref<Mesh> end = MakeFineBox({110, 2.5f, 1}, 8);
    const Ref<Mesh> mast = MakeFineBox({0.6f, 8, 0.6f}, 8);
    const Ref<Mesh> shape = Joined({{side, {59.5f, 1.25f, 0}},
                                    {end, {0, 1.25f, 39.5f}},
                                    {side, {-59.5f, 1.25f, 0}},
                                    {end, {0, 1.25f, -39.5f}},
                                    {mast, {-20, 4, 10}},
                                    {mast, {25, 4, -15}}});
    const Ref<MeshRenderer> walls = AddMesh(shape, {}, "Standard", Color::blue());
    const DrawSource& caster = *walls;
    const std::optional<Bounds> all = caster.ShadowBounds();
    ASSERT_HAS_VALUE(all);
    std::vector<Bounds> parts;
    caster.AddShadowParts(parts);
    EXPECT_GE(parts.size(), 6U);
    const int resolution = QualitySettings::shadowResolution;
    const std::vector<CasterBoxes> each{{*all, parts}};
    const std::optional<ShadowFit> fit = FitShadow(*camera, *sun, resolution, all, each);
    ASSERT_HAS_VALUE(fit);
    ASSERT_HAS_VALUE(fit->reach);
    ASSERT_NE(fit->casterReaches, nullptr);
    ASSERT_EQ(fit->casterReaches->size(), 1U);
    ASSERT_EQ((*fit->casterReaches)[0].parts.size(), parts.size());

    // Its whole box would have the ground look the shadow up at every pixel; its parts' reaches hold far less of it.
    const std::optional<Bounds> floor = static_cast<const DrawSource&>(*ground).ShadowBounds();
    ASSERT_HAS_VALUE(floor);
    EXPECT_TRUE(Holds(*fit->reach, *floor));
    const Matrix4x4 view = camera->projectionMatrix() * camera->worldToCameraMatrix();
    const std::optional<Rect> seen = SeenExtent(*floor, {}, view);
    ASSERT_HAS_VALUE(seen);
    float reached = 0;
    for (const ConvexSolid& reach : (*fit->casterReaches)[0].parts)
        if (const std::optional<Rect> extent = SeenExtent(*floor, reach, view))
            reached += extent->width * extent->height;
    EXPECT_LT(reached, seen->width * seen->height / 2);

    Device& device = Device::Get();
    // The map of the second pass on casts with fewer triangles.
    for (const uint64_t pass : {1, 2}) {
        device.SetShadowTarget(resolution, fit->texels);
        static_cast<DrawSource&>(*walls).Draw(DrawPass{camera.Get(), fit->viewProjection, true, fit->texelSize, pass});
    }
    const CasterShape* cast = shape->SimplifiedCaster(fit->texelSize, std::numeric_limits<uint64_t>::max());
    ASSERT_NE(cast, nullptr);
    EXPECT_LT(cast->indices.size() * 2, shape->DrawIndices().size());

    const SceneLighting inParts = LightingFor(camera.Get(), sun.Get(), fit);
    SceneLighting everywhere = inParts;
    everywhere.shadowReach.reset();
    everywhere.casterReaches.reset();
    SceneLighting unshadowed = inParts;
    unshadowed.shadowStrength = 0;
    const Ref<RenderTexture> target = New<RenderTexture>(320, 180, 24);
    uint64_t picture = 0;
    const auto draw = [&](const SceneLighting& lighting) {
        device.SetTarget(*target, PixelArea::Of(*target));
        device.Clear(Color::black());
        device.SetLighting(lighting);
        static_cast<DrawSource&>(*ground).Draw(
            DrawPass{.camera = camera.Get(), .viewProjection = view, .picture = ++picture});
        return device.Read(*target, PixelArea::Of(*target));
    };
    const std::vector<Color32> drawnInParts = draw(inParts);
    const std::vector<Color32> drawnEverywhere = draw(everywhere);
    const std::vector<Color32> drawnUnshadowed = draw(unshadowed);
    device.SetLighting({});
    EXPECT_TRUE(drawnInParts == drawnEverywhere);
    EXPECT_GT(Compare(drawnUnshadowed, drawnEverywhere, 8).differing, 300) << "the shadows that were compared";
}

TEST_F(Shadows, StayInPlaceAsTheCastersSpreadAndGatherAgain) {
    // A second box near the first, or far off, widens the part of the map in use, and the texture that holds it.
    sun->shadows = LightShadows::Soft;
    const Ref<MeshRenderer> other = AddMesh(MakeBox(Vector3::one()), {});
    for (const float away : {1.5f, 4.0f, 1.5f, 4.0f}) {
        SCOPED_TRACE(away);
        other->transform()->position({-away, 1.5f, -3});
        RunFrames();
        EXPECT_TRUE(IsNear(Shadowed(), Grey(0.2f)));
        EXPECT_TRUE(IsNear(Lit(), Grey(LitGround)));
        EXPECT_TRUE(IsNear(GroundPixel(-away, -1.5f), Grey(0.2f))) << "the other box's shadow";
        EXPECT_TRUE(IsNear(GroundPixel(-away, -4.5f), Grey(LitGround)));
    }
}

TEST_F(Shadows, NothingThatCastsDrawsNoMapAndTheGroundIsLit) {
    box->sceneObject()->SetActive(false);
    RunFrames();
    EXPECT_TRUE(IsNear(Shadowed(), Grey(LitGround)));
    box->sceneObject()->SetActive(true);
    RunFrames();
    EXPECT_TRUE(IsNear(Shadowed(), Grey(0.2f)));
}

TEST_F(LitScene, FogFadesTowardItsColourWithDistance) {
    AddMesh(MakeGround(10), {}, "Unlit/Texture");
    RenderSettings::fog = true;
    RenderSettings::fogColor = Color::blue();
    RenderSettings::fogMode = FogMode::Linear;
    RenderSettings::fogStartDistance = 0;
    RenderSettings::fogEndDistance = 20;
    RunFrames();
    // The camera is 10 above the middle and farther from the corners.
    EXPECT_TRUE(IsNear(GroundPixel(0, 0), {0.5f, 0.5f, 1}));
    const float cornerDistance = std::sqrt(100.0f + 2 * 4.5f * 4.5f);
    EXPECT_TRUE(IsNear(GroundPixel(4.5f, 4.5f), Grey(1 - cornerDistance / 20) + Color(0, 0, cornerDistance / 20, 0)));

    const float clear = std::exp(-1.0f);
    for (const FogMode mode : {FogMode::Exponential, FogMode::ExponentialSquared}) {
        RenderSettings::fogMode = mode;
        RenderSettings::fogDensity = 0.1f;
        RunFrames();
        EXPECT_TRUE(IsNear(GroundPixel(0, 0), {clear, clear, 1}));
    }
    RenderSettings::fog = false;
    RunFrames();
    EXPECT_TRUE(IsNear(GroundPixel(0, 0), Color::white()));
}

/// The scene's sky, green below the horizon, which the camera clears to.
Ref<Material> GreenGroundedSky(const Ref<Camera>& camera) {
    const auto sky = New<Material>(Shader::Find(BuiltInShaders::Skybox));
    sky->SetColor("_GroundColor", Color::green());
    RenderSettings::skybox(sky);
    camera->clearFlags = CameraClearFlags::Skybox;
    return sky;
}

TEST_F(LitScene, CamerasThatClearToTheSkyDrawTheSkybox) {
    const Ref<Material> sky = GreenGroundedSky(camera);
    AddMesh(MakeGround(2), {}, "Unlit/Texture", Color::red());
    RunFrames();
    EXPECT_TRUE(IsNear(GroundPixel(0, 0), Color::red()));
    EXPECT_TRUE(IsNear(GroundPixel(4, 4), Color::green()));

    camera->transform()->eulerAngles({-90, 0, 0});
    sky->SetColor("_SkyColor", Color::blue());
    RunFrames();
    EXPECT_TRUE(IsNear(GroundPixel(0, 0), Color::blue()));

    camera->clearFlags = CameraClearFlags::SolidColor;
    RunFrames();
    EXPECT_TRUE(IsNear(GroundPixel(0, 0), Color::black()));
    camera->clearFlags = CameraClearFlags::Skybox;
    RenderSettings::skybox(nullptr);
    RunFrames();
    EXPECT_TRUE(IsNear(GroundPixel(0, 0), Color::black()));
}

// A sky that writes each pixel whole leaves nothing of the background's colour, which is then not cleared; one that
// blends shows it through, cleared as before. Neither shows what the last frame left where a thing has gone.
TEST_F(LitScene, TheSkyShowsNothingOfTheLastFrameWhereAThingHasGone) {
    GreenGroundedSky(camera);
    camera->backgroundColor = Color::blue();
    const Ref<MeshRenderer> ground = AddMesh(MakeGround(2), {}, "Unlit/Texture", Color::red());
    const auto faint = New<Material>(New<Shader>("#pragma name Test/Faint Sky\n#pragma blend alpha\n#pragma depth "
                                                 "off\nvec4 Shade() { return vec4(0, 1, 0, 0.5); }"));
    const std::pair<Ref<Material>, Color> skies[] = {{RenderSettings::skybox(), Color::green()},
                                                     {faint, {0, 0.5f, 0.5f}}};
    for (const auto& [sky, shown] : skies) {
        RenderSettings::skybox(sky);
        ground->enabled(true);
        RunFrames();
        EXPECT_TRUE(IsNear(GroundPixel(0, 0), Color::red())) << sky->shader()->name();
        ground->enabled(false);
        RunFrames();
        EXPECT_TRUE(IsNear(GroundPixel(0, 0), shown)) << sky->shader()->name();
        EXPECT_TRUE(IsNear(GroundPixel(4, 4), shown)) << sky->shader()->name();
    }
}

TEST_F(LitScene, TheSkyShowsAroundOpaqueThingsAndUnderThoseSeenThrough) {
    const Ref<Material> sky = GreenGroundedSky(camera);
    AddMesh(MakeGround(2), {}, "Unlit/Texture", Color::red());
    AddMesh(MakeGround(2), {3, 1, 3}, "Unlit/Transparent", {0, 0, 1, 0.5f});
    RunFrames();
    EXPECT_TRUE(IsNear(GroundPixel(0, 0), Color::red()));
    EXPECT_TRUE(IsNear(GroundPixel(-4, 4), Color::green()));
    EXPECT_TRUE(IsNear(GroundPixel(3, 3), {0, 0.5f, 0.5f}));

    // An opaque renderer whose second part is seen through, over the sky where its first part is not.
    FaceBuilder faces;
    faces.Face({-3, 0, -3}, {0, 0, 1}, {1, 0, 0}).Face({-3, 0, 3}, {0, 0, 1}, {1, 0, 0});
    const Ref<Mesh> parts = faces.Build();
    parts->subMeshCount(2);
    parts->SetTriangles(Array<int>(std::vector<int>(faces.triangles.begin(), faces.triangles.begin() + 6)), 0);
    parts->SetTriangles(Array<int>(std::vector<int>(faces.triangles.begin() + 6, faces.triangles.end())), 1);
    const Ref<MeshRenderer> twoParts = AddMesh(parts, {}, "Unlit/Texture", Color::white());
    const auto seenThrough = New<Material>(Shader::Find(BuiltInShaders::UnlitTransparent));
    seenThrough->color({0, 0, 1, 0.5f});
    twoParts->sharedMaterials(Array<Ref<Material>>(std::vector{twoParts->sharedMaterial(), seenThrough}));
    RunFrames();
    EXPECT_TRUE(IsNear(GroundPixel(-3, -3), Color::white()));
    EXPECT_TRUE(IsNear(GroundPixel(-3, 3), {0, 0.5f, 0.5f}));
    EXPECT_TRUE(IsNear(GroundPixel(0, 0), Color::red()));
    EXPECT_TRUE(IsNear(GroundPixel(4, -4), Color::green()));
}

}
}
