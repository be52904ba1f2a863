/*
 * Keeps texts in one process-wide map, with a mutex held for reads as well as writes. GetData
 * returns a copy, which a later SetData cannot change.
 */
#include "foundation/helpers/cache_util.h"

#include <mutex>

namespace qx {

namespace {

std::mutex cacheMutex;
std::unordered_map<std::string, std::optional<std::string>> cacheData;

}

void CacheUtil::SetData(const std::string& key, const std::optional<std::string>& value) {
    const std::lock_guard lock(cacheMutex);
    if (!key.empty())
        cacheData[key] = value;
}

std::optional<std::string> CacheUtil::GetData(const std::string& key) {
    const std::lock_guard lock(cacheMutex);
    const auto found = cacheData.find(key);
    // An unknown key and a key stored without a value look the same to the caller.
    return found == cacheData.end() ? std::nullopt : found->second;
}

}
