#include "platform/engine/animator/animation_clip.h"
#include "platform/engine/assets/model_import.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/render/skinned_mesh_renderer.h"
#include "platform/engine/scene/transform.h"
#include "support/testing.h"

#include <fmt/format.h>

namespace qx::Engine {
namespace {

using testing::HasSubstr;

std::string Base64(const std::string& bytes) {
    static constexpr char digits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t group = static_cast<uint8_t>(bytes[i]) << 16;
        if (i + 1 < bytes.size())
            group |= static_cast<uint8_t>(bytes[i + 1]) << 8;
        if (i + 2 < bytes.size())
            group |= static_cast<uint8_t>(bytes[i + 2]);
        text += digits[group >> 18 & 63];
        text += digits[group >> 12 & 63];
        text += i + 1 < bytes.size() ? digits[group >> 6 & 63] : '=';
        text += i + 2 < bytes.size() ? digits[group & 63] : '=';
    }
    return text;
}

template <class T>
void Append(std::string& buffer, std::initializer_list<T> values) {
    for (const T value : values)
        buffer.append(reinterpret_cast<const char*>(&value), sizeof value);
}

/// A strip of two squares standing up along y, skinned to a hip and a knee one metre above it, in glTF's own space;
/// the hip stands at x = 1, which the engine mirrors to -1. One animation bends the knee about x.
std::string StripModel(const std::string& change = {}) {
    std::string bytes;
    Append<float>(bytes, {0, 0, 0, 0.2f, 0, 0, 0, 1, 0, 0.2f, 1, 0, 0, 2, 0, 0.2f, 2, 0}); // 0: positions, 72 bytes
    Append<uint8_t>(bytes, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}); // 72: joints
    Append<float>(bytes, {1, 0, 0, 0, 1, 0, 0, 0, 0.5f, 0.5f, 0, 0, 0.5f, 0.5f, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}); // 96
    Append<uint16_t>(bytes, {0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4});                                              // 192
    // 216: inverse bind matrices of the hip (at x 1) and the knee (at x 1, y 1).
    Append<float>(bytes,
                  {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, 0, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, -1, 0, 1});
    Append<float>(bytes, {0, 1});                                       // 344: key times
    Append<float>(bytes, {0, 0, 0, 1, 0.70710678f, 0, 0, 0.70710678f}); // 352: knee rotations
    std::string json = fmt::format(R"({{
      "asset": {{"version": "2.0"}}, "scene": 0, "scenes": [{{"nodes": [0, 2]}}],
      "nodes": [{{"name": "Bip001", "translation": [1, 0, 0], "children": [1]}},
                {{"name": "Knee", "translation": [0, 1, 0]}},
                {{"name": "body", "mesh": 0, "skin": 0}}],
      "skins": [{{"joints": [0, 1], "inverseBindMatrices": 4, "skeleton": 0}}],
      "meshes": [{{"name": "Strip", "primitives": [{{"attributes": {{"POSITION": 0, "JOINTS_0": 1, "WEIGHTS_0": 2}},
                   "indices": 3, "material": 0}}]}}],
      "materials": [{{"name": "Kit", "pbrMetallicRoughness": {{"baseColorFactor": [1, 0, 0, 1]}}}}],
      "animations": [{{"name": "Bend", "samplers": [{{"input": 5, "output": 6}}],
                      "channels": [{{"sampler": 0, "target": {{"node": 1, "path": "rotation"}}}}]}}],
      "accessors": [
        {{"bufferView": 0, "componentType": 5126, "count": 6, "type": "VEC3", "min": [0, 0, 0], "max": [0.2, 2, 0]}},
        {{"bufferView": 1, "componentType": 5121, "count": 6, "type": "VEC4"}},
        {{"bufferView": 2, "componentType": 5126, "count": 6, "type": "VEC4"}},
        {{"bufferView": 3, "componentType": 5123, "count": 12, "type": "SCALAR"}},
        {{"bufferView": 4, "componentType": 5126, "count": 2, "type": "MAT4"}},
        {{"bufferView": 5, "componentType": 5126, "count": 2, "type": "SCALAR", "min": [0], "max": [1]}},
        {{"bufferView": 6, "componentType": 5126, "count": 2, "type": "VEC4"}}],
      "bufferViews": [{{"buffer": 0, "byteOffset": 0, "byteLength": 72}}, {{"buffer": 0, "byteOffset": 72, "byteLength": 24}},
        {{"buffer": 0, "byteOffset": 96, "byteLength": 96}}, {{"buffer": 0, "byteOffset": 192, "byteLength": 24}},
        {{"buffer": 0, "byteOffset": 216, "byteLength": 128}}, {{"buffer": 0, "byteOffset": 344, "byteLength": 8}},
        {{"buffer": 0, "byteOffset": 352, "byteLength": 32}}],
      "buffers": [{{"byteLength": {}, "uri": "data:application/octet-stream;base64,{}"}}]}})",
                                   bytes.size(), Base64(bytes));
    if (!change.empty())
        json.replace(json.find(change.substr(0, change.find('|'))), change.find('|'),
                     change.substr(change.find('|') + 1));
    return json;
}

std::vector<Ref<EngineObject>> Import(const std::string& text) {
    return ImportModel({{"Assets/Player.gltf", text, nullptr}, {}});
}

TEST(ModelImport, NodesBecomeATemplateWithASkinnedMeshMirroredIntoOurSpace) {
    const auto objects = Import(StripModel());
    const Ref<SceneObject> root = Cast<SceneObject>(objects.front());
    EXPECT_EQ(root->name(), "Player");
    EXPECT_TRUE(root->IsTemplate());
    const Ref<Transform> hip = root->transform()->Find("Bip001");
    ASSERT_TRUE(hip);
    EXPECT_EQ(hip->localPosition(), Vector3(-1, 0, 0));
    ASSERT_TRUE(root->transform()->Find("Bip001/Knee"));

    const Ref<SkinnedMeshRenderer> skin = root->transform()->Find("body")->GetComponent<SkinnedMeshRenderer>();
    ASSERT_TRUE(skin);
    EXPECT_EQ(skin->bones().Count(), 2);
    EXPECT_EQ(skin->rootBone, hip);
    EXPECT_EQ(skin->sharedMaterials().Count(), 1);
    EXPECT_EQ(skin->sharedMaterial()->color(), Color(1, 0, 0, 1));
    EXPECT_EQ(skin->sharedMesh()->vertices()[1], Vector3(-0.2f, 0, 0));
    // The strip faces the format's +z, which stays +z: its triangles wind clockwise seen from there.
    const Ref<Mesh> strip = skin->sharedMesh();
    const Array<int> corners = strip->triangles();
    const Vector3 a = strip->vertices()[corners[0]], b = strip->vertices()[corners[1]],
                  c = strip->vertices()[corners[2]];
    EXPECT_GT(Vector3::Cross(b - a, c - a).z, 0) << "clockwise seen from +z, as the engine's fronts are";

    // Bound where they stand, the bones leave the mesh where it was modelled.
    const Ref<Mesh> posed = New<Mesh>();
    skin->BakeMesh(posed);
    EXPECT_EQ(posed->vertices()[5], Vector3(-0.2f, 2, 0));
    // Bending the knee a quarter turn about x takes the top row from up to forward or back, and the middle halfway.
    root->transform()->Find("Bip001/Knee")->localRotation(Quaternion::Euler(90, 0, 0));
    skin->BakeMesh(posed);
    EXPECT_NEAR(posed->vertices()[4].y, 1, 1e-5);
    EXPECT_NEAR(std::abs(posed->vertices()[4].z), 1, 1e-5);
    EXPECT_NEAR(posed->vertices()[2].y, 1, 1e-5);

    const auto clip = std::ranges::find_if(
        objects, [](const Ref<EngineObject>& object) { return bool(TryCast<AnimationClip>(object)); });
    ASSERT_NE(clip, objects.end());
    const Ref<AnimationClip> bend = Cast<AnimationClip>(*clip);
    EXPECT_EQ(bend->name(), "Bend");
    EXPECT_FLOAT_EQ(bend->length, 1);
    ASSERT_EQ(bend->curves().Count(), 1);
    EXPECT_EQ(bend->curves()[0].path, "Bip001/Knee");
    const Ref<SceneObject> copy = Clone(root);
    bend->SampleAnimation(copy, 1);
    EXPECT_NEAR(copy->transform()->Find("Bip001/Knee")->localEulerAngles().x, 90, 0.01)
        << "a turn about x keeps its sense";
}

TEST(ModelImport, ASparsePartReplacesTheElementsThatItNames) {
    // The first corner takes the place of the last, read from the positions' own view, 60 bytes in.
    const std::string sparse = R"("sparse": {"count": 1, "indices": {"bufferView": 3, "componentType": 5123},)"
                               R"( "values": {"bufferView": 0, "byteOffset": 60}},)";
    const std::string positions = R"({"bufferView": 0, "componentType": 5126, "count": 6, "type": "VEC3",)";
    for (const bool hasView : {true, false}) {
        const auto objects = Import(StripModel(
            fmt::format("{}|{}{}", positions,
                        hasView ? positions : R"({"componentType": 5126, "count": 6, "type": "VEC3",)", sparse)));
        const Ref<Mesh> mesh = Cast<SceneObject>(objects.front())
                                   ->transform()
                                   ->Find("body")
                                   ->GetComponent<SkinnedMeshRenderer>()
                                   ->sharedMesh();
        EXPECT_EQ(mesh->vertices()[0], Vector3(-0.2f, 2, 0)) << hasView;
        EXPECT_EQ(mesh->vertices()[1], hasView ? Vector3(-0.2f, 0, 0) : Vector3()) << "the others are kept, or zero";
        for (const Ref<EngineObject>& object : objects)
            EngineObject::DestroyImmediate(object);
    }
}

TEST(ModelImport, DamagedOrReachingModelsAreRefusedWithTheirFileNamed) {
    // A kit picture that is a PNG in name only.
    const std::string damagedPicture = StripModel(
        R"("baseColorFactor": [1, 0, 0, 1]}}],|"baseColorTexture": {"index": 0}}}], "textures": [{"source": 0}],)"
        R"( "images": [{"uri": "data:image/png;base64,)" +
        Base64("\x89PNG\r\n\x1a\n and no more") + R"("}],)");
    const std::pair<std::string, std::string> cases[] = {
        {damagedPicture, "picture 0 cannot be decoded"},
        {"not a model", ""},
        {StripModel("\"count\": 12|\"count\": 1200"), "accessor 3 reaches beyond buffer view 3"},
        {StripModel(
             R"("count": 12, "type": "SCALAR"|"count": 12, "type": "SCALAR", "sparse": {"count": 1,)"
             R"( "indices": {"bufferView": 2, "byteOffset": 3, "componentType": 5121}, "values": {"bufferView": 3}})"),
         "the sparse part of accessor 3 changes an element that it does not have"},
        {StripModel("\"joints\": [0, 1]|\"joints\": [0, 7]"), "joint"},
        {StripModel("\"children\": [1]|\"children\": [0]"), "node 0"},
        {StripModel("data:application/octet-stream;base64,|../../secret.bin#"), "secret.bin"},
        {std::string("glTF\2\0\0\0\xff\xff\xff\x7f", 12), ""},
    };
    // Most are refused after some of their nodes, meshes or textures were made, which must not live on.
    const auto liveObjects = [] { return EngineObject::FindObjectsOfTypeAll(TypeOf<EngineObject>()).Length(); };
    // The first model makes what all of them share.
    for (const Ref<EngineObject>& object : Import(StripModel()))
        EngineObject::DestroyImmediate(object);
    const int before = liveObjects();
    for (const auto& [text, reason] : cases) {
        try {
            Import(text);
            ADD_FAILURE() << text.substr(0, 40);
        } catch (const ContentException& error) {
            EXPECT_THAT(error.what(), HasSubstr("Assets/Player.gltf: "));
            EXPECT_THAT(error.what(), HasSubstr(reason));
        }
        EXPECT_EQ(liveObjects(), before) << reason;
    }
}

}
}

namespace qx::Engine {
namespace {

/// A binary model: its JSON, padded to four bytes, then its binary chunk when there is one.
std::string Glb(std::string json, const std::string& binary = {}) {
    json.resize((json.size() + 3) / 4 * 4, ' ');
    std::string file = "glTF";
    const auto word = [&](uint32_t value) { Append<uint32_t>(file, {value}); };
    word(2);
    word(static_cast<uint32_t>(12 + 8 + json.size() + (binary.empty() ? 0 : 8 + binary.size())));
    word(static_cast<uint32_t>(json.size()));
    word(0x4E4F534A);
    file += json;
    if (!binary.empty()) {
        word(static_cast<uint32_t>(binary.size()));
        word(0x004E4942);
        file += binary;
    }
    return file;
}

std::string RefusalOf(const std::string& text) {
    try {
        for (const Ref<EngineObject>& object : ImportModel({{"Assets/Kit.glb", text, nullptr}, {}}))
            EngineObject::DestroyImmediate(object);
    } catch (const ContentException& error) {
        return error.what();
    }
    return "(loaded)";
}

/// A square whose material shows a picture, given as `image`. Its buffer of 40 bytes holds the square, and view 1
/// claims `pictureBytes` after it.
std::string PicturedSquare(const std::string& image, const std::string& more = {}, int pictureBytes = 4) {
    return fmt::format(R"({{"asset": {{"version": "2.0"}}, "scenes": [{{"nodes": [0]}}], "nodes": [{{"mesh": 0}}],
      "meshes": [{{"primitives": [{{"attributes": {{"POSITION": 0}}, "material": 0}}]}}],
      "materials": [{{"pbrMetallicRoughness": {{"baseColorTexture": {{"index": 0}}}}}}],
      "textures": [{{"source": 0}}], "images": [{}],
      "accessors": [{{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"}}],
      "bufferViews": [{{"buffer": 0, "byteLength": 36}}, {{"buffer": 0, "byteOffset": 36, "byteLength": {}}}],
      "buffers": [{{"byteLength": 40}}]{}}})",
                       image, pictureBytes, more);
}

TEST(ModelImport, WordsThatTheGltfReaderWouldBelieveAreCheckedFirstAndNamed) {
    const std::string square(40, '\0');
    std::string deep = R"({"asset": {"version": "2.0"}, "extras": )";
    // The glTF reader took each level by a call of its own, and ran out of stack.
    deep += std::string(100'000, '[') + std::string(100'000, ']') + "}";
    const std::pair<std::string, std::string> cases[] = {
        // An embedded picture whose view runs past its buffer: the reader would copy 200,000 bytes from 40.
        {Glb(PicturedSquare(R"({"bufferView": 1, "mimeType": "image/png"})", "", 200'000), square),
         "buffer view 1 reaches beyond buffer 0, of 40 bytes"},
        {deep, "its JSON nests deeper than 64 levels"},
        {R"({"asset": {"version": "1.0"}, "meshes": {"box": {"primitives": []}}, "nodes": {}})",
         "it is a glTF model of version 1.0, and the reader takes only version 2.0"},
        {R"({"meshes": {"box": {"primitives": []}}})", "version 1"},
        {std::string("glTF\1\0\0\0", 8) + std::string(32, '\0'), "a binary glTF model of version 1"},
        {Glb(PicturedSquare(R"({"uri": "Textures/kit.png"})"), square),
         "the file \"Textures/kit.png\" of picture 0 was not found"},
        {Glb(PicturedSquare(R"({"bufferView": 0, "mimeType": "image/png"})",
                            R"(, "extensionsRequired": ["EXT_meshopt_compression"])"),
             square),
         "it needs the extension EXT_meshopt_compression, which the reader does not support"},
        // Both were refused only with "vector::_M_range_check", which named neither the model nor the part.
        {Glb(R"({"asset": {"version": "2.0"}, "buffers": [{"byteLength": 0}]})", square), "buffer 0 has no length"},
        {Glb(PicturedSquare(R"({"uri": "data:image/png;base64,"})"), square), "picture 0 is empty"},
    };
    for (const auto& [text, reason] : cases) {
        const std::string refusal = RefusalOf(text);
        EXPECT_THAT(refusal, HasSubstr("Assets/Kit.glb: ")) << reason;
        EXPECT_THAT(refusal, HasSubstr(reason));
    }
    // A required extension that the reader takes is no reason to refuse.
    const std::string quantized = StripModel(R"("asset": {"version": "2.0"}|"asset": {"version": "2.0"},)"
                                             R"( "extensionsRequired": ["KHR_mesh_quantization"])");
    EXPECT_EQ(RefusalOf(quantized), "(loaded)");
}

TEST(ModelImport, AccessorsReadAgainAndAgainAreBoundedInAll) {
    // Ninety parts of one mesh, each drawn by the same million corners: each fits its buffer, and together they once
    // kept the reader busy for as long as a damaged model cared to repeat them.
    const std::string binary(1 << 20, '\0');
    std::string parts;
    for (int part = 0; part < 90; ++part)
        parts += std::string(part ? ", " : "") + R"({"attributes": {"POSITION": 0}, "indices": 1})";
    const std::string json = fmt::format(
        R"({{"asset": {{"version": "2.0"}}, "scenes": [{{"nodes": [0]}}], "nodes": [{{"mesh": 0}}],
        "meshes": [{{"primitives": [{}]}}],
        "accessors": [{{"bufferView": 0, "componentType": 5126, "count": 3, "type": "VEC3"}},
                      {{"bufferView": 0, "componentType": 5121, "count": {}, "type": "SCALAR"}}],
        "bufferViews": [{{"buffer": 0, "byteLength": {}}}], "buffers": [{{"byteLength": {}}}]}})",
        parts, binary.size() - 1, binary.size(), binary.size());
    EXPECT_THAT(RefusalOf(Glb(json, binary)), HasSubstr("its accessors give more than 67108864 numbers in all"));
}

TEST(ModelImport, AClipIsAsLongAsTheCurvesItKept) {
    // A curve whose last key comes at an endless time is refused by the clip, and once gave it an endless length: a
    // state that played it never came to its end.
    std::string binary;
    Append<float>(binary, {0, std::numeric_limits<float>::infinity(), 0, 0, 0, 1, 0, 0});
    const std::string json = fmt::format(
        R"({{"asset": {{"version": "2.0"}}, "scenes": [{{"nodes": [0]}}], "nodes": [{{"name": "Knee"}}],
        "animations": [{{"name": "Run", "samplers": [{{"input": 0, "output": 1}}],
                        "channels": [{{"sampler": 0, "target": {{"node": 0, "path": "translation"}}}}]}}],
        "accessors": [{{"bufferView": 0, "componentType": 5126, "count": 2, "type": "SCALAR"}},
                      {{"bufferView": 0, "byteOffset": 8, "componentType": 5126, "count": 2, "type": "VEC3"}}],
        "bufferViews": [{{"buffer": 0, "byteLength": {}}}], "buffers": [{{"byteLength": {}}}]}})",
        binary.size(), binary.size());
    const Testing::ConsoleCapture console;
    const auto objects = ImportModel({{"Assets/Kit.glb", Glb(json, binary), nullptr}, {}});
    const auto clip = std::ranges::find_if(
        objects, [](const Ref<EngineObject>& object) { return bool(TryCast<AnimationClip>(object)); });
    ASSERT_NE(clip, objects.end());
    EXPECT_EQ(Cast<AnimationClip>(*clip)->curves().Count(), 0);
    EXPECT_EQ(Cast<AnimationClip>(*clip)->length, 0);
    for (const Ref<EngineObject>& object : objects)
        EngineObject::DestroyImmediate(object);
}
}
}
