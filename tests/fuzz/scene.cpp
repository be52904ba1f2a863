// Scene files and the other content files read through the type registry: templates, data assets, materials,
// meshes, clips and controllers. The first byte chooses the kind of file.
#include "assets.h"
#include "platform/engine/scene/content_reader.h"

using namespace qx;

namespace {

constexpr std::string_view kinds[] = {
    ".prefab", ".asset", ".mat", ".mesh", ".anim", ".controller", ".overridecontroller"};

}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzzing::StartEngine();
    return 0;
}

QX_FUZZ_TARGET {
    std::string_view bytes = Fuzzing::BytesOf(data, size);
    const uint8_t kind = Fuzzing::TakeByte(bytes) % (std::size(kinds) + 1);
    if (kind == std::size(kinds)) {
        std::vector<Ref<Engine::SceneObject>> roots;
        Fuzzing::Refusable(
            [&] { roots = Engine::ReadSceneRoots({.path = "fuzzed.vantel", .text = std::string(bytes)}); });
        Fuzzing::DestroyAll({roots.begin(), roots.end()});
        return 0;
    }
    Fuzzing::DestroyAll(Fuzzing::Import(std::string("fuzzed") + std::string(kinds[kind]), bytes));
    return 0;
}
