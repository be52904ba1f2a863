/*
 * Checks that the cost of many siblings grows in step with their number. Each benchmark compares
 * two sizes that are a factor of four apart and allows a ratio of 5, while work that grew with the
 * square would come to 16. One goes through the import of a binary model built in memory, the
 * other through objects made by hand.
 */
#include "platform/engine/assets/model_import.h"
#include "platform/engine/scene/transform.h"
#include "support/timing.h"

#include <fmt/format.h>

namespace qx {
namespace {

using namespace Engine;

/// A binary model of `count` nodes side by side under the scene, with nothing else.
std::string SiblingModel(int count) {
    std::string nodes, roots;
    for (int node = 0; node < count; ++node) {
        // The comma goes before each node but the first, so the list has none at its end. Node 1
        // gives the name "n1" and the x position 1.
        nodes += fmt::format("{}{{\"name\": \"n{}\", \"translation\": [{}, 0, 0]}}", node ? "," : "", node, node);
        roots += fmt::format("{}{}", node ? "," : "", node);
    }
    std::string json =
        fmt::format(R"({{"asset": {{"version": "2.0"}}, "scenes": [{{"nodes": [{}]}}], "nodes": [{}]}})", roots, nodes);
    // A chunk's length must be a multiple of four, and spaces keep the JSON valid: 101 bytes
    // become 104, and 104 stay as they are.
    json.resize((json.size() + 3) / 4 * 4, ' ');
    std::string file = "glTF";
    // The rest of the GLB header and the head of its one chunk: version, total length, chunk
    // length and the chunk type "JSON". The 20 bytes are a header of 12 and a chunk head of 8. The
    // words are copied from memory as they lie, so this needs a little-endian machine.
    for (const uint32_t word :
         {2u, static_cast<uint32_t>(20 + json.size()), static_cast<uint32_t>(json.size()), 0x4E4F534Au})
        file.append(reinterpret_cast<const char*>(&word), sizeof word);
    return file + json;
}

void LoadAndDestroy(const std::string& model) {
    for (const Ref<EngineObject>& object : ImportModel({{"Assets/Wide.glb", model, nullptr}, {}}))
        EngineObject::DestroyImmediate(object);
}

void ModelOfManySiblings(benchmark::State& state) {
    // Both files are built before the timing, so that formatting them is not measured.
    const std::string large = SiblingModel(50'000), small = SiblingModel(12'500);
    Bench::ReportRatio(
        state, {"loading and destroying a model of 50,000 sibling nodes", "one of 12,500", 5}, 1,
        [&] { LoadAndDestroy(large); }, [&] { LoadAndDestroy(small); }, 5);
}
QX_BENCHMARK(ModelOfManySiblings);

// Destroys the parent alone: the children go with it, and that removal is part of what is timed.
void Populated(int count) {
    const auto parent = New<SceneObject>("parent");
    for (int child = 0; child < count; ++child)
        New<SceneObject>("child")->transform()->SetParent(parent->transform(), false);
    EngineObject::DestroyImmediate(parent);
}

void DestroyingManyChildren(benchmark::State& state) {
    Bench::ReportRatio(
        state, {"making and destroying an object of 100,000 children", "one of 25,000", 5}, 1,
        [] { Populated(100'000); }, [] { Populated(25'000); }, 5);
}
QX_BENCHMARK(DestroyingManyChildren);

}
}
