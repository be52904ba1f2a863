#pragma once

#include "platform/android/java.h"

namespace qx::Android {

constexpr const char* playerClass = "com.quarrix.engine.Player";

/// The classes that the desktop can answer for. Files and disk space come from the operating system; the hardware
/// is described as that of a plain phone.
std::vector<Ref<JavaObject>> DesktopClasses();

}
