#pragma once

#include "engine_setup.h"
#include "fuzz.h"
#include "platform/engine/assets/asset_import.h"
#include "platform/engine/frame/frame_loop.h"
#include "platform/engine/scene/engine_object.h"

namespace qx::Fuzzing {

/// Imports the bytes as a file of a bundle with that name, as the bundle loader does, and destroys what came of it.
inline std::vector<Ref<Engine::EngineObject>> Import(std::string path, std::string_view bytes) {
    std::vector<Ref<Engine::EngineObject>> objects;
    Refusable([&] { objects = Engine::ImportAsset({.file = {.path = std::move(path), .text = std::string(bytes)}}); });
    return objects;
}

/// Runs the frames that let go of what destroyed objects held, which breaks their cycles, so that an input ends with
/// all that it made gone: libFuzzer looks for leaks after each input that does not, and at exit.
inline void LetGoOfDestroyed() {
    Engine::FrameLoop::Step();
    Engine::FrameLoop::Step();
}

inline void DestroyAll(const std::vector<Ref<Engine::EngineObject>>& objects) {
    for (const Ref<Engine::EngineObject>& object : objects)
        Engine::EngineObject::DestroyImmediate(object);
    LetGoOfDestroyed();
}

}
