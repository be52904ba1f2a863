// Pictures, PNG and JPEG, as the asset import and the picture caches read them.
#include "assets.h"
#include "platform/engine/render/texture2d.h"

using namespace qx;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzzing::StartEngine();
    return 0;
}

QX_FUZZ_TARGET {
    const std::string_view bytes = Fuzzing::BytesOf(data, size);
    // The caches of downloaded pictures load into a texture that exists already.
    const Ref<Engine::Texture2D> texture = New<Engine::Texture2D>(2, 2);
    if (texture->LoadImage(ToBytes(bytes)) && texture->width() * texture->height() <= 0)
        __builtin_trap();
    Engine::EngineObject::DestroyImmediate(texture);
    Fuzzing::DestroyAll(Fuzzing::Import("Picture.png", bytes));
    return 0;
}
