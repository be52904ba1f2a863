#pragma once

#include "app/binding/lua_env.h"

namespace qx::Vesper {

/// The process's one environment for the menus. A build with a limited pack has none until that is unpacked.
/// Main thread only.
class UiWorld {
public:
    /// The environment, which the first call makes with Create. Empty while it cannot be made.
    static Ref<LuaEnv> Env();
    /// Makes a new environment the current one, and requires "preinit" in it. An earlier one stays open for the
    /// handles into it. Does nothing while "preinit" is running, or a limited pack is not yet unpacked.
    static void Create();
    /// True once "preinit" has run without an error.
    static bool IsInitialized();
    /// Lets go of the environment, which stays open for the handles into it, and of its "preinit": the next use makes
    /// a new one, as the first did.
    static void Forget();

    /// The start-up connects the on-demand packs' answer to whether this is a build with a limited pack.
    static void Connect(std::function<bool()> isSplitLimitResApp);
    static void NoteLimitedPackUnpacked();
};

}
