#include "script/binding/services/installation_id.h"

#include "platform/engine/system/preferences.h"

#include <fmt/format.h>

#include <random>

namespace qx {
namespace {

constexpr const char* preferenceKey = "___Pref__QrvID";

/// A random (version 4) GUID without its separators.
std::string NewGuid() {
    std::random_device random;
    return fmt::format("{:08x}{:08x}{:08x}{:08x}", random(), (random() & 0xFFFF0FFF) | 0x4000,
                       (random() & 0x3FFFFFFF) | 0x80000000, random());
}

std::string ReadOrMake() {
    static std::mutex mutex;
    const std::lock_guard lock(mutex);
    std::string id = Engine::Preferences::GetString(preferenceKey);
    if (id.empty()) {
        id = NewGuid();
        Engine::Preferences::SetString(preferenceKey, id);
        Engine::Preferences::Save();
    }
    return id;
}

}

std::string InstallationId::Get() {
    const std::string id = cached;
    return id.empty() ? Reload() : id;
}

std::string InstallationId::Reload() {
    const std::string id = ReadOrMake();
    cached = id;
    return id;
}

}
