/*
 * Looks up the device's row in a table that is stored as two parallel lists and searched through a
 * dictionary. Loading fills the dictionary from the lists, and saving rebuilds the lists from it,
 * so changes made to the lists alone are lost on saving.
 */
#include "foundation/quality/gpu_infos.h"

#include "foundation/logging/log.h"
#include "platform/engine/frame/application.h"
#include "platform/engine/system/system_info.h"
#include "platform/runtime/strings.h"

namespace qx {

using namespace Engine;

std::string GPUInfos::KeyOf(std::string_view deviceName) {
    const std::u16string units = Strings::ToUtf16(deviceName);
    // Counts UTF-16 units, not bytes: 20 units stay whole, while 21 become the first 17 plus three
    // dots, again 20.
    return units.size() > 20 ? Strings::FromUtf16(units.substr(0, 17)) + "..." : std::string(deviceName);
}

std::optional<std::string> GPUInfos::GetValue() const {
    if (Application::platform() == RuntimePlatform::Desktop)
        return std::nullopt;
    const bool isAndroid = Application::platform() == RuntimePlatform::Android;
    const std::string key = isAndroid ? KeyOf(SystemInfo::graphicsDeviceName()) : SystemInfo::processorType();
    if (isAndroid)
        for (const auto& [name, value] : dict)
            Log::Info("{}", value);
    return dict.ContainsKey(key) ? std::optional(dict[key]) : std::nullopt;
}

void GPUInfos::OnAfterDeserialize() {
    dict.Clear();
    for (int i = 0; i < names.Count(); ++i)
        dict.Add(names[i], values[i]);
}

void GPUInfos::OnBeforeSerialize() {
    names.Clear();
    values.Clear();
    for (const auto& [name, value] : dict) {
        names.Add(name);
        values.Add(value);
    }
}

}
