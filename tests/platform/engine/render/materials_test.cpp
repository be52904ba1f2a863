/*
 * Checks how materials carry values to shaders, and how materials and meshes are read from content
 * and copied. Shaders are written as text in the tests, and a material made from one is drawn over
 * the screen with a blit, so that one pixel shows which values arrived. Shaders found by name,
 * global floats and built-in materials are shared by the whole program, so a test can see what an
 * earlier one left there. The mesh test needs no drawing and looks at the indices that would be
 * drawn.
 */
#include "platform/engine/render/graphics.h"
#include "platform/engine/render/mesh.h"
#include "platform/engine/scene/content_reader.h"
#include "support/screen_pixels.h"

namespace qx::Engine {
namespace {

using namespace Testing;

// The mask has no value of its own here, and the first blit below shows that an unset one leaves
// the colour as it is. The shader reads _MaskTex_ST without declaring it: xy is the texture's
// scale and zw its offset.
constexpr std::string_view MixShader = R"(#pragma name Test/Mix Two
#pragma blend off
uniform float _Amount = 0.5; // of the second colour
uniform vec4 _Other = 0, 0, 1, 1;
uniform sampler2D _MaskTex;
vec4 Shade() { return mix(color, _Other, _Amount) * texture(_MaskTex, uv0 * _MaskTex_ST.xy + _MaskTex_ST.zw); })";

TEST(Materials, PropertiesReachTheShader) {
    // Holds only while nothing in the program has yet made a shader of this name.
    EXPECT_FALSE(Shader::Find("Test/Mix Two"));
    Shader::Register(MixShader);
    const auto material = New<Material>(Shader::Find("Test/Mix Two"));
    EXPECT_TRUE(material->HasProperty("_Amount"));
    EXPECT_FALSE(material->HasProperty("_Missing"));
    material->color(Color::red());
    Graphics::Blit(nullptr, nullptr, material);
    // Red mixed half and half with the shader's own blue.
    EXPECT_TRUE(HasPixel(5, 5, {0.5f, 0, 0.5f}));

    const auto mask = New<Texture2D>(2, 1);
    mask->SetPixels({Color::black(), Color::gray()});
    // Without this the two texels would blend into each other and the pixels would not be exactly
    // one or the other.
    mask->filterMode = FilterMode::Point;
    material->SetFloat("_Amount", 1);
    material->SetTexture("_MaskTex", mask);
    // The offset starts the left edge at 0.5, on the grey texel, which halves the blue. Past the
    // middle of the screen the coordinate goes beyond 1 and comes round to the black texel, as
    // pixel 1000 shows.
    material->SetTextureOffset("_MaskTex", {0.5f, 0});
    Graphics::Blit(nullptr, nullptr, material);
    EXPECT_TRUE(HasPixel(5, 5, {0, 0, 0.5f}));
    EXPECT_TRUE(HasPixel(1000, 5, Color::black()));
}

TEST(Materials, AGlobalFloatReachesEveryShaderThatDeclaresItUnlessTheMaterialSetsItsOwn) {
    const auto shader = New<Shader>("#pragma name Test/Global\n#pragma blend off\nuniform float _Level = 0.25;\n"
                                    "vec4 Shade() { return vec4(_Level, 0, 0, 1); }");
    const auto plain = New<Material>(shader);
    const auto own = New<Material>(shader);
    own->SetFloat("_Level", 1);
    const auto red = [](const Ref<Material>& material) {
        Graphics::Blit(nullptr, nullptr, material);
        return ReadPixel(5, 5).r;
    };
    EXPECT_NEAR(red(plain), 0.25f, 0.01f) << "the shader's own value before any global";
    // A global that was never set reads as 0, yet the shader drew with its own 0.25: unset is not
    // the same as set to 0.
    EXPECT_EQ(Shader::GetGlobalFloat("_Level"), 0);
    Shader::SetGlobalFloat("_Level", 0.5f);
    EXPECT_EQ(Shader::GetGlobalFloat("_Level"), 0.5f);
    EXPECT_NEAR(red(plain), 0.5f, 0.01f);
    EXPECT_NEAR(red(own), 1, 0.01f) << "a material's own value comes first";
    // Asking the material gives the value it would have without the global, although 0.5 is what
    // was drawn.
    EXPECT_EQ(plain->GetFloat("_Level"), 0.25f) << "the material itself is not changed";
    Shader::SetGlobalFloat("_Level", 0);
}

TEST(Materials, ABrokenShaderIsReportedOnceAndDrawsMagenta) {
    EXPECT_THROW(New<Shader>("#pragma blend sideways"), FormatException);
    // A flattening along a property that is not there, or not a direction, or without its heights.
    for (const char* text : {"#pragma flatten _Toward 0 -1", "uniform float _Toward;\n#pragma flatten _Toward 0 -1",
                             "uniform vec4 _Toward;\n#pragma flatten _Toward 0"})
        EXPECT_THROW(New<Shader>(text), FormatException) << text;
    // Must stand before the shader is made, or it could miss the error.
    const ConsoleCapture console;
    const auto shader = New<Shader>("#pragma name Broken\nvec4 Shade() { return nonsense; }");
    EXPECT_FALSE(shader->isSupported());
    Graphics::Blit(nullptr, nullptr, New<Material>(shader));
    EXPECT_TRUE(HasPixel(5, 5, {1, 0, 1}));
    // Asking whether it is supported and then drawing with it still gives one report between them.
    EXPECT_EQ(console.Errors().size(), 1u);
    EXPECT_EQ(console.Count("nonsense"), 1);
}

TEST(Materials, LoadFromContentAndCopyWithoutSharing) {
    // The content below names its shader by text alone, and the copies are expected to hold this
    // very one.
    const auto shader = New<Shader>(MixShader);
    const auto material =
        Cast<Material>(ReadDataObject({"a.mat", R"({"type": "Engine.Material", "shaderName": "Test/Mix Two",
        "floats": {"_Amount": 0.25}, "vectors": {"_Color": [1, 0, 0, 1]}, "textureTransforms": {"_MainTex": [2, 3, 0, 0]}})"}));
    // Both ways of copying are held to the same rules. Changing a copy's float must leave the
    // original at 0.25.
    for (const Ref<Material>& copy : {Clone(material), New<Material>(material)}) {
        EXPECT_EQ(copy->shader(), shader);
        EXPECT_EQ(copy->color(), Color::red());
        EXPECT_EQ(copy->mainTextureScale(), Vector2(2, 3));
        copy->SetFloat("_Amount", 1);
        EXPECT_EQ(material->GetFloat("_Amount"), 0.25f);
    }
    EXPECT_THROW(ReadDataObject({"b.mat", R"({"type": "Engine.Material", "shaderName": "None"})"}), ContentException);
}

TEST(Materials, BuiltInOnesSurviveBeingDestroyed) {
    const Ref<Material> first = Material::BuiltIn(BuiltInShaders::UI);
    EXPECT_EQ(Material::BuiltIn(BuiltInShaders::UI), first);
    EXPECT_NE(Material::BuiltIn(BuiltInShaders::UISplitAlpha), first);
    // The shader goes first, while the material can still be asked for it.
    EngineObject::DestroyImmediate(first->shader());
    EngineObject::DestroyImmediate(first);
    EXPECT_TRUE(Material::BuiltIn(BuiltInShaders::UI)->shader()->isSupported());
}

TEST(Meshes, LoadCopyAndLeaveOutBadTriangles) {
    // Of the ten indices only the first three make a triangle: the next three name vertex 3 of a
    // mesh that has 0 to 2, the three after that hold -1, and the last 2 stands alone.
    const Ref<Mesh> mesh = Clone(Cast<Mesh>(ReadDataObject({"a.mesh", R"({"type": "Engine.Mesh",
        "triangles": [0, 1, 2, 0, 1, 3, -1, 0, 1, 2], "vertices": [[0, 0, 0], [0, 2, 0], [4, 0, 0]]})"})));
    EXPECT_EQ(mesh->DrawIndices().size(), 3u);
    EXPECT_EQ(mesh->bounds().center, Vector3(2, 1));
    mesh->RecalculateNormals();
    // The cross product of the edges (0, 2, 0) and (4, 0, 0) is (0, 0, -8), which points back.
    EXPECT_EQ(mesh->normals()[0], Vector3::back());
    // With no vertices left, every index is out of range.
    mesh->vertices(nullptr);
    EXPECT_TRUE(mesh->DrawIndices().empty());
}

}
}
