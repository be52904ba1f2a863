#pragma once

#include "platform/runtime/threads/locked.h"

#include <string>

namespace qx {

/// One script world's copy of the installation's identifier: 32 lower-case hexadecimal digits, made once and kept in
/// the preferences. Any thread may call it.
class InstallationId {
public:
    std::string Get();
    /// Reads the preference again.
    std::string Reload();

private:
    Locked<std::string> cached;
};

}
