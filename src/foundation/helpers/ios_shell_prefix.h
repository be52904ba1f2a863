#pragma once

#include "platform/runtime/runtime.h"

namespace qx {

class REFLECT IosShellPrefix {
public:
    /// The studio's word, with which its namespaces begin.
    static std::string GetIosShellPrefix() { return "Quarrix"; }
};

}
