/*
 * Keeps the resource manager's shared tables in one instance, made on the first Get, and derives
 * variant paths and bundle file names from asset paths.
 */
#include "resources/assets/res_tables.h"

#include "platform/runtime/strings.h"
#include "platform/runtime/threads/threads.h"

#include <fmt/format.h>

namespace qx::Quarrix::VantelFramework {

ResTables& ResTables::Get() {
    MainThread::Require("ResManager");
    static ResTables tables;
    return tables;
}

std::vector<std::string> VariantsOf(const std::string& path) {
    std::vector<std::string> variants{path};
    // A path outside the asset root gets no variants and comes back as the single entry.
    if (path.starts_with(assetRoot))
        for (const std::string& flag : ResManager::GetDistributeFlags())
            variants.push_back(fmt::format("{}distribute/{}/{}", assetRoot, flag, path.substr(assetRoot.size())));
    std::ranges::reverse(variants);
    return variants;
}

std::string BundleFileOf(const std::string& assetPath) {
    return Strings::ToLower(Strings::Replace(ResManager::EncodeBundleName(assetPath), "/", "_")) + ".ab";
}

}
