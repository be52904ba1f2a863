// The glTF import, of binary (".glb") and text (".gltf") models. The first byte chooses the form.
#include "assets.h"

using namespace qx;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzzing::StartEngine();
    return 0;
}

QX_FUZZ_TARGET {
    std::string_view bytes = Fuzzing::BytesOf(data, size);
    const bool isBinary = Fuzzing::TakeByte(bytes) % 2 == 0;
    Fuzzing::DestroyAll(Fuzzing::Import(isBinary ? "Model.glb" : "Model.gltf", bytes));
    return 0;
}
