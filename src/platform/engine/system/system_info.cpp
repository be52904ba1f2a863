/*
 * Answers from uname, sysfs, procfs, sysconf and the graphics device, asking anew on each call and
 * caching nothing here.
 */
#include "platform/engine/system/system_info.h"

#include "platform/engine/render/device/device.h"
#include "platform/runtime/strings.h"

#include <fmt/format.h>

#include <sys/utsname.h>
#include <unistd.h>

#include <fstream>
#include <thread>

namespace qx::Engine {

namespace {

utsname SystemNames() {
    // Zeroed first, so the names are empty strings if uname fails.
    utsname names{};
    uname(&names);
    return names;
}

}

std::string SystemInfo::operatingSystem() {
    const utsname names = SystemNames();
    return fmt::format("{} {}", names.sysname, names.release);
}

std::string SystemInfo::deviceModel() {
    std::ifstream product("/sys/devices/virtual/dmi/id/product_name");
    std::string model;
    std::getline(product, model);
    return model.empty() ? SystemNames().machine : model;
}

// Takes the text after the first colon of the first "model name" line. Some architectures list no
// such line, and then the machine name stands in.
std::string SystemInfo::processorType() {
    std::ifstream processors("/proc/cpuinfo");
    for (std::string line; std::getline(processors, line);)
        if (line.starts_with("model name"))
            return std::string(Strings::Trim(std::string_view(line).substr(line.find(':') + 1)));
    return SystemNames().machine;
}

int SystemInfo::processorCount() {
    return static_cast<int>(std::thread::hardware_concurrency());
}

int SystemInfo::systemMemorySize() {
    // The product is shifted, not the page size: 4194304 pages of 4096 bytes are 2^34 bytes, which
    // gives 16384.
    return static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20);
}

std::string SystemInfo::graphicsDeviceName() {
    return Device::Get().Name();
}

}
