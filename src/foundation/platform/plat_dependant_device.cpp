/*
 * Answers questions about the Android device: free disk space, total memory and whether it is an
 * emulator. The answers come from Java classes and from files under /proc that are read through
 * Java. Each public call has a way out when Java raises, so callers get a usable value and not an
 * exception.
 */
#include "foundation/logging/log.h"
#include "foundation/platform/plat_dependant.h"
#include "platform/android/java.h"
#include "platform/engine/system/system_info.h"
#include "platform/runtime/strings.h"

namespace qx::Quarrix::PlatExt {

namespace {

using Android::Java;
using Engine::SystemInfo;

constexpr int fallbackDiskSpace = 1024;

// Stops at `most` lines or at the null with which Java marks the end. The count is tested first,
// so no line beyond the limit is read.
std::vector<std::string> ReadLinesThroughJava(const char* path, size_t most) {
    const auto reader =
        Java::NewObject("java.io.BufferedReader", {Java::NewObject("java.io.FileReader", {path}), 2048});
    std::vector<std::string> lines;
    for (Value line; lines.size() < most && !(line = reader->Call("readLine")).IsNull();)
        lines.push_back(line.AsString());
    reader->Call("close");
    return lines;
}

bool HasEmulatedHardware() {
    const std::string hardware =
        Strings::ToLower(Java::FindClass("android.os.SystemProperties")->Call("get", {"ro.hardware"}).AsString());
    const auto mentions = [&](std::string_view mark) { return Strings::Contains(hardware, mark); };
    return mentions("ttvm") || mentions("nox") || mentions("_x86") || hardware.ends_with("x86");
}

// A line naming mmcblk0 settles it at once as a real device. Otherwise one sign is enough: an
// Intel x86 processor, no camera flash, or a telling hardware name. When a query raises, a device
// with both gyroscope and vibration counts as real.
bool LooksLikeEmulator() {
    const auto namesFlashStorage = [](const std::string& line) { return Strings::Contains(line, "mmcblk0"); };
    const auto hasFlash = [] {
        const auto packageManager = Java::CurrentActivity()->CallForObject("getPackageManager");
        return packageManager->Call("hasSystemFeature", {"android.hardware.camera.flash"}).As<bool>();
    };
    try {
        if (std::ranges::any_of(ReadLinesThroughJava("/proc/diskstats", SIZE_MAX), namesFlashStorage))
            return false;
        return Strings::Contains(Strings::ToLower(SystemInfo::processorType()), "intel x86") || !hasFlash() ||
               HasEmulatedHardware();
    } catch (const std::exception&) {
        return !(SystemInfo::supportsGyroscope() && SystemInfo::supportsVibration());
    }
}

}

int PlatDependant::GetFreeDiskSpace() {
    try {
        const Value space = Java::FindClass("com.quarrix.luaext.AndroidDeviceInfo")->Call("GetFreeDiskSpace");
        // A reply that is not a number gives 0; the fallback is for a call that raises.
        return Strings::TryParseInt(space.ToString()).value_or(0);
    } catch (const std::exception& error) {
        Log::Exception(error);
        return fallbackDiskSpace;
    }
}

int PlatDependant::GetTotalMemory() {
    constexpr const char* digits = "0123456789";
    try {
        const std::string line = ReadLinesThroughJava("/proc/meminfo", 1).at(0);
        // "MemTotal:  3809036 kB" is cut to "3809036", and the division by 1024 gives 3719 MiB. A
        // missing label or an empty file raises here or above, and the engine's own figure is
        // used.
        const std::string rest = line.substr(line.find_first_of(digits, line.find("MemTotal:")));
        return Strings::ParseInt(rest.substr(0, rest.find_first_not_of(digits))) / 1024;
    } catch (const std::exception& error) {
        Log::Error("[QualityManager] GetTotalMemory 获取内存失败:{}", FullText(error));
        return SystemInfo::systemMemorySize();
    }
}

bool PlatDependant::IsRunAndroidSimulator() {
    // Judged on the first call and kept for the life of the process; the language makes other
    // threads wait for that first result.
    static const bool isEmulator = LooksLikeEmulator();
    return isEmulator;
}

}
