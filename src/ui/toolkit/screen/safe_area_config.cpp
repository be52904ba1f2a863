/*
 * Finds the size of the device's notch for SafeAreaRect. The scripts' table of models is asked
 * first, and the platform only when it has no entry; the platform's answer is then kept in
 * sdkNotchParam. Simulated devices come from a fixed table instead and touch neither source.
 */
#include "ui/toolkit/screen/safe_area_config.h"

#include "app/binding/lua_exception.h"
#include "app/binding/lua_table_utils.h"
#include "app/events/lua_event.h"
#include "platform/engine/system/system_info.h"
#include "platform/runtime/console.h"
#include "platform/runtime/strings.h"

namespace qx {

namespace {

using Option = SafeAreaRect::SimulateOption;

struct Preset {
    Option option;
    float width;
    float height;
    float notch;
};

// The long side comes first in each entry, even in the portrait one; SafeAreaRect::GetSafeArea
// decides which way the strips lie.
constexpr Preset SimulationModelConfig[] = {
    {Option::IphoneXLandscape, 2436, 1125, 90},
    {Option::IphoneXPortrait, 2436, 1125, 90},
    {Option::OPPOR15, 2280, 1080, 85},
};

/// Requiring a module that the package lacks is an error of the script world, and must not cost a screen its layout.
Ref<Vesper::LuaTable> ModelTable() {
    // Null, whether from an error or a missing table, makes getCustomerConfig return none, and the
    // callers turn to the platform.
    try {
        const Ref<Vesper::LuaTable> config = LuaTableUtils::GetVesperTable("ui.common.SafeAreaConfig");
        return config ? config->Get<Vesper::LuaTable>("AndroidModelConfig") : nullptr;
    } catch (const Vesper::LuaException& error) {
        Console::Warning(error.Message());
        return nullptr;
    }
}

}

SafeAreaConfig::SafeAreaParam SafeAreaConfig::sdkNotchParam;

SafeAreaConfig::SafeAreaParam::SafeAreaParam(const List<float>& numbers) {
    const auto number = [&](int index) { return index < numbers.Count() ? numbers[index] : 0; };
    ScreenWidth = number(0);
    ScreenHeight = number(1);
    NotchSize = number(2);
    IsNotch = NotchSize > 0;
}

void SafeAreaConfig::initNotchParam() {
    // The flag is set before the event is raised, so an empty answer is not asked for again and
    // leaves the sizes at 0.
    if (std::exchange(sdkNotchInited, true))
        return;
    const auto answer = VesperExt::LuaEvent::TrigClrEvent<std::string>("SDK_NotchData");
    Console::Log(">>SafeAreaConfig::initNotchParam:notchData:" + answer);

    const std::vector<std::string> fields = Strings::Split(answer, ",");
    const List<float> numbers;
    // Starts at 1 to skip the flag: "1,2340,1080,80" gives 2340, 1080 and 80. A field that is no
    // whole number counts as 0 and keeps its position.
    for (size_t field = 1; field < fields.size(); ++field)
        numbers.Add(static_cast<float>(Strings::TryParseInt(fields[field]).value_or(0)));
    sdkNotchParam = SafeAreaParam(numbers);
    // A flag of "1" reports a notch even when the size is missing or 0.
    sdkNotchParam.IsNotch |= !fields.empty() && fields.front() == "1";
}

List<float> SafeAreaConfig::getCustomerConfig() {
    const Ref<Vesper::LuaTable> models = ModelTable();
    return models ? models->Get<List<float>>(Strings::ToLower(Engine::SystemInfo::deviceModel())) : nullptr;
}

bool SafeAreaConfig::HasConfig() {
    // An entry for the model is enough, even with a notch size of 0.
    if (getCustomerConfig())
        return true;
    initNotchParam();
    return sdkNotchParam.IsNotch;
}

SafeAreaConfig::SafeAreaParam SafeAreaConfig::GetConfig() {
    if (const List<float> entry = getCustomerConfig())
        return SafeAreaParam(entry);
    initNotchParam();
    return sdkNotchParam;
}

SafeAreaConfig::SafeAreaParam SafeAreaConfig::GetSimulateConfig(Option simulate) {
    const auto preset = std::ranges::find(SimulationModelConfig, simulate, &Preset::option);
    if (preset == std::end(SimulationModelConfig))
        throw ArgumentException("That option simulates no notch.");
    return SafeAreaParam({preset->width, preset->height, preset->notch});
}

}
