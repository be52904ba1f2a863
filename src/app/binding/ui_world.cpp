#include "app/binding/ui_world.h"

#include "platform/runtime/threads/threads.h"

namespace qx::Vesper {

namespace {

struct World {
    /// An environment keeps itself alive until it is closed.
    Weak<LuaEnv> env;
    bool isInitialized = false;
    bool isRunningPreinit = false;
    bool _isSplitLimitUnZipResComplete = false;
    std::function<bool()> isSplitLimitResApp = [] { return false; };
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
    const bool awaitsPack = !world._isSplitLimitUnZipResComplete && world.isSplitLimitResApp();
    if (awaitsPack || world.isRunningPreinit || Shutdown::IsRequested())
        return;
    const Ref<LuaEnv> env = New<LuaEnv>();
    world.env = env;

    world.isRunningPreinit = true;
    try {
        env->DoString("require 'preinit'");
    } catch (const std::exception&) {
        world.isRunningPreinit = false;
        throw;
    }
    world.isRunningPreinit = false;
    world.isInitialized = true;
}

bool UiWorld::IsInitialized() {
    return TheWorld().isInitialized;
}

void UiWorld::Forget() {
    World& world = TheWorld();
    if (world.isRunningPreinit)
        throw InvalidOperationException("The menus' environment cannot be let go of while its \"preinit\" runs.");
    world.env = nullptr;
    world.isInitialized = false;
}

void UiWorld::Connect(std::function<bool()> isSplitLimitResApp) {
    TheWorld().isSplitLimitResApp = std::move(isSplitLimitResApp);
}

void UiWorld::NoteLimitedPackUnpacked() {
    TheWorld()._isSplitLimitUnZipResComplete = true;
}

}
