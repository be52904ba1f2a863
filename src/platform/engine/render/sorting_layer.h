#pragma once

#include "platform/runtime/runtime.h"

namespace qx::Engine {

/// The named layers by which renderers and canvases are sorted. At first there is only "Default".
class REFLECT WRAPPED SortingLayer {
public:
    /// From the back to the front. Setting a list without "Default" puts that first.
    PROPERTY static Array<std::string> layers();
    static void layers(const Array<std::string>& names);
    /// Higher values are drawn later. "Default" and unknown names give 0.
    static int GetLayerValueFromName(std::string_view name);
};

}
