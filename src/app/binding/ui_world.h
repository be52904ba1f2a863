#pragma once

#include "app/binding/lua_env.h"

namespace qx::Vesper {

/// The process's one environment for the menus. Main thread only.
class UiWorld {
public:
    /// The environment, which the first call makes with Create. Empty while the scripts are not available.
    static Ref<LuaEnv> Env();
    /// Makes a new environment the current one and requires "preinit" in it, unless the scripts are not available.
    /// An earlier environment stays open for the handles into it.
    static void Create();
    /// True once "preinit" has run without an error.
    static bool IsInitialized();
    /// Sets the test of whether the scripts are available, for builds that must unpack them first.
    static void WaitFor(std::function<bool()> areScriptsAvailable);
};

}
