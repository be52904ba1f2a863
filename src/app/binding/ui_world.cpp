#include "app/binding/ui_world.h"

#include "platform/runtime/threads/threads.h"

namespace qx::Vesper {

namespace {

struct World {
    /// An environment keeps itself alive until it is closed.
    Weak<LuaEnv> env;
    bool isInitialized = false;
    std::function<bool()> areScriptsAvailable;
};

World& TheWorld() {
    static World world;
    return world;
}

}

Ref<LuaEnv> UiWorld::Env() {
    if (!TheWorld().env.Lock())
        Create();
    return TheWorld().env.Lock();
}

void UiWorld::Create() {
    World& world = TheWorld();
    if (Shutdown::IsRequested() || (world.areScriptsAvailable && !world.areScriptsAvailable()))
        return;
    const Ref<LuaEnv> env = New<LuaEnv>();
    world.env = env;
    env->DoString("require 'preinit'");
    world.isInitialized = true;
}

bool UiWorld::IsInitialized() {
    return TheWorld().isInitialized;
}

void UiWorld::WaitFor(std::function<bool()> areScriptsAvailable) {
    TheWorld().areScriptsAvailable = std::move(areScriptsAvailable);
}

}
