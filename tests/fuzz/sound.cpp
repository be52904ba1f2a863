// Sound files, decoded wholly into a clip. The first byte chooses the name's extension; the decoder goes by content.
#include "assets.h"
#include "platform/engine/audio/audio_clip.h"

using namespace qx;

namespace {

constexpr std::string_view names[] = {"Sound.wav", "Sound.mp3", "Sound.ogg"};

}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzzing::StartEngine();
    return 0;
}

QX_FUZZ_TARGET {
    std::string_view bytes = Fuzzing::BytesOf(data, size);
    const std::string_view name = names[Fuzzing::TakeByte(bytes) % std::size(names)];
    const auto objects = Fuzzing::Import(std::string(name), bytes);
    for (const Ref<Engine::EngineObject>& object : objects)
        if (const Ref<Engine::AudioClip> clip = TryCast<Engine::AudioClip>(object); clip && !(clip->length() >= 0))
            __builtin_trap();
    Fuzzing::DestroyAll(objects);
    return 0;
}
