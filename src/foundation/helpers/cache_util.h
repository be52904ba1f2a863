#pragma once

#include "platform/runtime/runtime.h"

namespace qx {

/// Texts that scripts keep for as long as the process runs.
class REFLECT CacheUtil {
public:
    /// An empty key is ignored.
    static void SetData(const std::string& key, const std::optional<std::string>& value);
    static std::optional<std::string> GetData(const std::string& key);
};

}
