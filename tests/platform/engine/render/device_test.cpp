#include "perspective_view.h"
#include "platform/engine/maths/mathf.h"
#include "platform/engine/render/device/device.h"
#include "platform/engine/render/device/program.h"
#include "platform/engine/render/material.h"
#include "platform/engine/render/mesh.h"
#include "platform/engine/render/render_texture.h"
#include "platform/engine/render/shader.h"
#include "platform/engine/render/texture2d.h"
#include "support/testing.h"

#include <GLES3/gl3.h>
#include <cmath>
#include <fmt/format.h>

namespace qx::Engine {
namespace {

// The software rasterizer keeps each batch of drawing it has finished, with the textures it read, until it fills that
// batch again: the device lets at most two targets' drawing run at once, so that no more batches pile up. Checked with
// a fence set after heavy drawing: it has passed once the device is two targets further, without being waited for.
TEST(Device, EndsTheDrawingOfATargetBeforeTheTargetAfterTheNextStarts) {
    Device& device = Device::Get();
    const auto large = New<RenderTexture>(4096, 4096, 24);
    const auto small = New<RenderTexture>(16, 16, 24);
    const auto other = New<RenderTexture>(16, 16, 24);
    device.SetTarget(*large, PixelArea::Of(*large));
    for (int i = 0; i < 8; ++i)
        device.Clear(Color(0.1f * static_cast<float>(i), 0, 0, 1));
    GLsync fence = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    device.SetTarget(*small, PixelArea::Of(*small));
    device.Clear(Color::black());
    device.SetTarget(*other, PixelArea::Of(*other));
    GLint status = 0;
    glGetSynciv(fence, GL_SYNC_STATUS, 1, nullptr, &status);
    EXPECT_EQ(status, GL_SIGNALED);
    glClientWaitSync(fence, GL_SYNC_FLUSH_COMMANDS_BIT, GLuint64(10'000'000'000));
    glDeleteSync(fence);
}

/// A camera at `place`, turned by `pitch` and `yaw` degrees, with a vertical field of 40 degrees at 16 by 9.
Matrix4x4 ViewFrom(Vector3 place, float pitch, float yaw) {
    return Testing::PerspectiveView(place, pitch, yaw, 40, 0.3f, 500);
}

/// Overlapping squares, half seen through, over a floor of about 120 by 120: each covers a part of its neighbours, so
/// the order in which they are drawn shows in the picture.
Ref<Mesh> OverlappingSquares() {
    constexpr int Side = 48;
    std::vector<Vector3> corners;
    std::vector<Color32> tints;
    std::vector<int> triangles;
    // In blocks of eight by four, so that consecutive triangles lie close together, as a model's mostly do.
    for (int block = 0; block < Side * Side / 32; ++block)
        for (int inBlock = 0; inBlock < 32; ++inBlock) {
            const int row = block / (Side / 8) * 4 + inBlock / 8;
            const int column = block % (Side / 8) * 8 + inBlock % 8;
            const float x = -60 + 2.5f * static_cast<float>(column);
            const float z = -60 + 2.5f * static_cast<float>(row);
            const int first = static_cast<int>(corners.size());
            for (const auto [dx, dz] : {std::pair(0.0f, 0.0f), {0, 4}, {4, 4}, {4, 0}})
                corners.emplace_back(x + dx, 0.1f * static_cast<float>((row + column) % 3), z + dz);
            const auto shade = static_cast<uint8_t>((row * 37 + column * 91) % 256);
            tints.insert(tints.end(), 4, Color32(shade, static_cast<uint8_t>(255 - shade), 128, 128));
            triangles.insert(triangles.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
        }
    const auto mesh = New<Mesh>();
    mesh->vertices(Array<Vector3>(corners));
    mesh->colors32(Array<Color32>(tints));
    mesh->triangles(Array<int>(triangles));
    mesh->RecalculateNormals();
    return mesh;
}

// A kept mesh's draw leaves out the runs of its triangles that lie outside what the picture, or the part of it that a
// draw covers, shows. The picture must be what drawing every triangle gives, which a draw of the same vertices that
// are sent each time (and so not kept, and drawn whole) shows: from above, with the floor running off every side and
// behind the camera, from a camera that the floor's near plane crosses, in a viewport away from the texture's corner,
// and with the sun's shadow looked up only in parts of the picture, each in its own scissor rectangle.
TEST(Device, LeavesOutOfAKeptMeshOnlyTrianglesThatThePictureCannotShow) {
    Device& device = Device::Get();
    const Ref<Mesh> squares = OverlappingSquares();
    const Ref<RenderTexture> target = New<RenderTexture>(192, 108, 24);
    const Ref<Material> seenThrough = New<Material>(Shader::Find(BuiltInShaders::UnlitTransparent));
    const Ref<Material> lit = New<Material>(Shader::Find(BuiltInShaders::Standard));
    const Vector3 toSun = Vector3(0.3f, 1, -0.2f).normalized();
    const auto casterAt = [&](Vector3 place) { return ShadowVolume(Bounds(place, {2, 4, 2}), -toSun); };
    SceneLighting shadowed{.toLight = toSun, .lightColor = Color::white(), .ambient = Color(0.3f, 0.3f, 0.3f)};
    shadowed.shadowStrength = 1;
    shadowed.worldToShadow = Matrix4x4::TRS({0.5f, 0.5f, 0.5f}, Quaternion::identity(), {0.01f, 0.01f, 0.01f});
    shadowed.shadowReach = casterAt({-10, 2, 20});
    shadowed.casterReaches = std::make_shared<const std::vector<CasterReach>>(
        std::vector<CasterReach>{{casterAt({-10, 2, 20})}, {casterAt({15, 2, 30})}});
    const Matrix4x4 placed = Matrix4x4::TRS({3, 0, -4}, Quaternion::Euler(0, 25, 0), {1.2f, 1, 0.9f});
    struct Case {
        Matrix4x4 view;
        PixelArea area;
        const Material* material;
        bool hasShadow;
        const char* what;
    };
    for (const auto& [view, area, material, hasShadow, what] :
         {Case{ViewFrom({0, 12, -30}, 20, 0), PixelArea::Of(*target), seenThrough.Get(), false, "from above"},
          Case{ViewFrom({-20, 0.2f, 0}, 5, 60), PixelArea::Of(*target), seenThrough.Get(), false, "from the floor"},
          Case{ViewFrom({10, 30, 10}, 70, 200), {37, 21, 101, 53}, seenThrough.Get(), false, "in a viewport"},
          Case{ViewFrom({0, 25, -20}, 40, 10), {11, 5, 170, 96}, lit.Get(), true, "with shadows in parts"}}) {
        std::array<std::vector<Color32>, 2> pictures;
        for (const bool isKept : {true, false}) {
            if (hasShadow)
                device.SetShadowTarget(256, 256);
            device.SetTarget(*target, PixelArea::Of(*target));
            device.Clear(Color(0.1f, 0.2f, 0.3f, 1));
            device.SetTarget(*target, area);
            device.SetLighting(hasShadow ? shadowed : SceneLighting{});
            device.Draw({.vertices = squares->DrawVertices(),
                         .indices = squares->DrawIndices(),
                         .transform = placed,
                         .material = material,
                         .cache = isKept ? &squares->GpuCopy() : nullptr,
                         .version = squares->Version(),
                         .cachedIndices = isKept ? squares->DrawIndices() : std::span<const uint32_t>(),
                         .bounds = TransformedBounds(squares->bounds(), placed)},
                        view, Device::DepthUse::AsShaderSays);
            pictures[isKept] = device.Read(*target, PixelArea::Of(*target));
        }
        EXPECT_TRUE(pictures[0] == pictures[1]) << what;
        EXPECT_TRUE(std::ranges::any_of(pictures[1], [&](Color32 pixel) { return pixel != pictures[1][0]; })) << what;
    }
    device.SetLighting({});
}

/// A texture of that size, every texel of one colour, as the device is to draw it.
Ref<Texture2D> TextureOf(int side, Color color) {
    const auto texture = New<Texture2D>(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            texture->SetPixel(x, y, color);
    texture->Apply();
    return texture;
}

// A lit draw that has no texture takes the white one, whose single texel it needs no read to know once the device
// holds it: its picture is that of a texture of four white texels, which is read. A texture of one texel that was
// white, and is then made red, is drawn red.
TEST(Device, DrawsAMissingTextureWhiteAndATexelThatChangedAsItNowStands) {
    Device& device = Device::Get();
    const Ref<Mesh> squares = OverlappingSquares();
    const Ref<RenderTexture> target = New<RenderTexture>(96, 54, 24);
    const auto picture = [&](const Ref<Texture2D>& texture) {
        const Ref<Material> lit = New<Material>(Shader::Find(BuiltInShaders::Standard));
        if (texture)
            lit->SetTexture("_MainTex", texture);
        device.SetTarget(*target, PixelArea::Of(*target));
        device.Clear(Color(0.1f, 0.2f, 0.3f, 1));
        device.SetLighting({.toLight = Vector3(0.3f, 1, -0.2f).normalized(),
                            .lightColor = Color::white(),
                            .ambient = Color(0.3f, 0.3f, 0.3f)});
        device.Draw({.vertices = squares->DrawVertices(), .indices = squares->DrawIndices(), .material = lit.Get()},
                    ViewFrom({0, 12, -30}, 20, 0), Device::DepthUse::AsShaderSays);
        return device.Read(*target, PixelArea::Of(*target));
    };
    // The first draw sends the white texture to the device.
    picture(nullptr);
    const std::vector<Color32> untextured = picture(nullptr);
    EXPECT_TRUE(untextured == picture(TextureOf(2, Color::white())));
    const Ref<Texture2D> texel = TextureOf(1, Color::white());
    EXPECT_TRUE(picture(texel) == untextured);
    texel->SetPixel(0, 0, Color::red());
    texel->Apply();
    const std::vector<Color32> red = picture(TextureOf(2, Color::red()));
    EXPECT_TRUE(picture(texel) == red);
    EXPECT_FALSE(red == untextured);
    device.SetLighting({});
}

// A surface seen through that writes its depth, as a figure's shadow laid flat on the grass, darkens each of its pixels
// once, however many of its triangles overlap there. Triangles on one plane give their shared pixels depths that differ
// by their rounding, so a test of depth alone lets some of them through twice. A fan of overlapping triangles on a
// tilted plane, half black over white, must leave every pixel it covers at one blend; a second fan over it darkens
// them again, and a draw inside a mask is still drawn.
TEST(Device, ASurfaceSeenThroughThatWritesItsDepthDarkensEachPixelOnce) {
    Device& device = Device::Get();
    const Ref<RenderTexture> target = New<RenderTexture>(160, 90, 24);
    const auto decal = New<Material>(New<Shader>("#pragma name Test/Flat Shadow\n#pragma blend alpha\n#pragma depth "
                                                 "write\nvec4 Shade() { return vec4(0, 0, 0, 0.5); }"));
    std::vector<DrawVertex> vertices;
    std::vector<uint32_t> indices;
    // On the plane y = 0.3 x + 0.02, each triangle turned about its own corner so that all of them cross each other.
    for (int i = 0; i < 40; ++i) {
        const float turn = static_cast<float>(i) * 0.157f;
        const Vector3 corner(std::cos(turn) * 0.7f, 0, std::sin(turn) * 0.7f);
        const auto first = static_cast<uint32_t>(vertices.size());
        for (const Vector3 offset : {Vector3(-3, 0, -2), Vector3(3.1f, 0, -1.7f), Vector3(0.2f, 0, 3.3f)}) {
            Vector3 point = corner + Vector3(offset.x * std::cos(turn) - offset.z * std::sin(turn), 0,
                                             offset.x * std::sin(turn) + offset.z * std::cos(turn));
            point.y = 0.3f * point.x + 0.02f;
            vertices.push_back({.position = point});
        }
        indices.insert(indices.end(), {first, first + 1, first + 2});
    }
    const Matrix4x4 view = ViewFrom({0, 6, -9}, 30, 0);
    const auto draw = [&](StencilState stencil) {
        device.Draw({.vertices = vertices, .indices = indices, .material = decal.Get(), .stencil = stencil}, view,
                    Device::DepthUse::AsShaderSays);
    };
    device.SetTarget(*target, PixelArea::Of(*target));
    device.Clear(Color::white());
    draw({});
    std::vector<Color32> picture = device.Read(*target, PixelArea::Of(*target));
    int covered = 0;
    int twice = 0;
    for (const Color32 pixel : picture) {
        covered += pixel.r < 200;
        twice += pixel.r < 100;
    }
    EXPECT_GT(covered, 2000);
    EXPECT_EQ(twice, 0) << "of " << covered << " pixels covered";
    // Drawn again over the same pixels, it darkens them once more, as another figure's shadow over the first does.
    device.SetTarget(*target, PixelArea::Of(*target));
    device.Clear(Color::white());
    draw({});
    std::vector<DrawVertex> raised = vertices;
    for (DrawVertex& vertex : raised)
        vertex.position.y += 0.5f;
    device.Draw({.vertices = raised, .indices = indices, .material = decal.Get()}, view,
                Device::DepthUse::AsShaderSays);
    picture = device.Read(*target, PixelArea::Of(*target));
    EXPECT_TRUE(std::ranges::any_of(picture, [](Color32 pixel) { return pixel.r > 50 && pixel.r < 100; }))
        << "two fans, one over the other, each darken a pixel once";
    // Inside a mask, as the interface draws, the mask's stencil decides and is left as it was.
    device.SetTarget(*target, PixelArea::Of(*target));
    device.Clear(Color::white());
    draw({.mode = StencilState::Mode::Test, .depth = 0});
    const std::vector<Color32> masked = device.Read(*target, PixelArea::Of(*target));
    EXPECT_TRUE(std::ranges::any_of(masked, [](Color32 pixel) { return pixel.r < 200; }));
}

// Whether a shader reads the sun's light or the main texture, which decides the programs that it is made with, goes by
// what its code calls: a comment that names either calls nothing.
TEST(Device, AShaderReadsTheLightOrTheMainTexelOnlyWhereItsCodeNamesThem) {
    struct Case {
        const char* code;
        bool readsTheLight;
        bool readsMainTexel;
    };
    for (const auto& [code, readsTheLight, readsMainTexel] : {
             Case{"vec4 Shade() { return Lit(MainTexel()); }", true, true},
             Case{"// What the Lit Squares found, in the MainTexel.\nvec4 Shade() { return vec4(1); }", false, false},
             Case{"/* the Shadow\n of the MainTexel */ vec4 Shade() { return vec4(1); }", false, false},
             Case{"vec4 Shade() { return vec4(ShadowAt(vec3(0)) /* Lit */); } // MainTexel", true, false},
             Case{"vec4 Shade() { return MainTexel(); } /* an unended Lit", false, true},
             Case{"vec4 Shade() { return vec4(Unlit, MainTexels); }", false, false},
             Case{"vec4 Shade() { return vec4(1); } /* one *//* Lit */// MainTexel", false, false},
         }) {
        const Ref<Shader> shader = New<Shader>(fmt::format("#pragma name Test/Reads\n{}", code));
        EXPECT_EQ(Program::ReadsTheLight(shader->Source()), readsTheLight) << code;
        EXPECT_EQ(Program::ReadsMainTexel(shader->Source()), readsMainTexel) << code;
    }
}

// What is drawn behind everything, as the sky, is drawn only around the pixels that the opaque draws before it have
// certainly covered. Checked against the picture: every pixel that no draw reached lies in the rectangle, which is
// no larger than it must be where one floor of two triangles covers a part of the view.
TEST(Device, GathersThePixelsThatOpaqueDrawsCertainlyCover) {
    Device& device = Device::Get();
    const Ref<RenderTexture> target = New<RenderTexture>(192, 108, 24);
    const auto floor = [](bool facesUp) {
        const auto mesh = New<Mesh>();
        mesh->vertices({{-100, 0, -100}, {-100, 0, 100}, {100, 0, 100}, {100, 0, -100}});
        mesh->triangles(facesUp ? Array<int>({0, 1, 2, 0, 2, 3}) : Array<int>({0, 2, 1, 0, 3, 2}));
        return mesh;
    };
    const Ref<Material> opaque = New<Material>(Shader::Find(BuiltInShaders::Unlit));
    const Ref<Material> seenThrough = New<Material>(Shader::Find(BuiltInShaders::UnlitTransparent));
    const Color32 cleared(25, 50, 75, 255);
    struct Case {
        Matrix4x4 view;
        PixelArea area;
        const Material* material;
        const char* what;
    };
    for (const auto& [view, area, material, what] :
         {Case{ViewFrom({0, 12, -30}, 20, 0), PixelArea::Of(*target), opaque.Get(), "from above"},
          Case{ViewFrom({-20, 0.2f, 0}, 5, 60), PixelArea::Of(*target), opaque.Get(), "from the floor"},
          Case{ViewFrom({0, 12, -30}, 80, 0), PixelArea::Of(*target), opaque.Get(), "looking down"},
          Case{ViewFrom({10, 30, 10}, 30, 200), {37, 21, 101, 53}, opaque.Get(), "in a viewport"},
          Case{ViewFrom({0, 12, -30}, 20, 0), PixelArea::Of(*target), seenThrough.Get(), "seen through"}})
        for (const bool facesUp : {true, false}) {
            SCOPED_TRACE(fmt::format("{}, {}", what, facesUp ? "facing up" : "facing down"));
            const Ref<Mesh> mesh = floor(facesUp);
            device.SetTarget(*target, PixelArea::Of(*target));
            device.Clear(Color(cleared));
            device.SetTarget(*target, area);
            device.SetLighting({});
            device.BeginCovering();
            device.Draw({.vertices = mesh->DrawVertices(), .indices = mesh->DrawIndices(), .material = material}, view,
                        Device::DepthUse::AsShaderSays);
            const std::optional<PixelArea> uncovered = device.EndCovering();
            const std::vector<Color32> picture = device.Read(*target, PixelArea::Of(*target));
            // Around the pixels of the viewport that the floor left as they were.
            int left = area.x + area.width;
            int right = area.x - 1;
            int bottom = area.y + area.height;
            int top = area.y - 1;
            for (int y = area.y; y < area.y + area.height; ++y)
                for (int x = area.x; x < area.x + area.width; ++x)
                    if (picture[static_cast<size_t>(y) * static_cast<size_t>(target->width()) +
                                static_cast<size_t>(x)] == cleared) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                        bottom = std::min(bottom, y);
                        top = std::max(top, y);
                    }
            if (right < left) {
                EXPECT_FALSE(uncovered) << "nothing is left uncovered";
                continue;
            }
            ASSERT_TRUE(uncovered);
            EXPECT_LE(uncovered->x, left);
            EXPECT_LE(uncovered->y, bottom);
            EXPECT_GE(uncovered->x + uncovered->width - 1, right);
            EXPECT_GE(uncovered->y + uncovered->height - 1, top);
            // A blended draw may leave what is behind it showing, and covers nothing.
            const int spare = material == seenThrough.Get() ? std::max(area.width, area.height) : 2;
            EXPECT_LE(uncovered->width, right - left + 1 + spare);
            EXPECT_LE(uncovered->height, top - bottom + 1 + spare);
            EXPECT_GE(uncovered->x, area.x);
            EXPECT_GE(uncovered->y, area.y);
        }
}

}
}
