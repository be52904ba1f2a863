#pragma once

#include "platform/runtime/runtime.h"

namespace qx::Engine {

/// The names of the 32 layers. A mask is an integer with a bit for each layer.
class REFLECT WRAPPED LayerMask {
public:
    /// -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    /// "" for a layer without a name.
    static std::string LayerToName(int layer);
    /// Unknown names add nothing.
    static int GetMask(VARIADIC const Array<std::string>& names);
};

}
