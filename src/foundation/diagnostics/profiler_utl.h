#pragma once

#include "platform/runtime/runtime.h"

namespace qx {

/// Marks the spans that a timing profiler would measure. Nothing switches the profiler on, so they have no effect.
class REFLECT WRAPPED ProfilerUtl {
public:
    static void Init() {}
    static void BeginSample(std::string_view /*flag*/) {}
    static void EndSample(std::string_view /*flag*/) {}
};

}
