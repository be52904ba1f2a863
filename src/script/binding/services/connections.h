#pragma once

#include "platform/runtime/io/zip_archive.h"

struct lua_State;

namespace qx::Script {

/// What the script worlds need of the layers above. The start-up connects them before any other thread runs. Left as
/// they are, they describe a program without flags, package, assets or match.
struct Connections {
    // Any thread may call these three.
    std::function<std::vector<std::string>()> distributeFlags = [] { return std::vector<std::string>(); };
    std::function<bool()> loadAssetsFromApk = [] { return false; };
    /// The calling thread's archive of the package; empty when it cannot be opened.
    std::function<Ref<ZipArchive>()> apkArchive = [] { return Ref<ZipArchive>(); };

    std::function<void()> unloadAllRes = [] {};
    std::function<void()> reloadDistributeFlags = [] {};
    /// Installs the data bridge's functions in the worker's new state.
    std::function<void(lua_State*)> initDataProvider = [](lua_State*) {};
};

Connections& TheConnections();

}
