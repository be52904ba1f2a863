#pragma once

#include "platform/runtime/runtime.h"

namespace qx {

class REFLECT VantelPath {
public:
    static constexpr char16_t DirectorySeparatorChar = u'\\';
    static constexpr char16_t AltDirectorySeparatorChar = u'/';
    static constexpr char16_t VolumeSeparatorChar = u':';

    /// Raises when either is none.
    static std::string Combine(const std::optional<std::string>& path1, const std::optional<std::string>& path2);
    /// Joins with "/"; a rooted second path stands alone.
    static std::string CombineNoChecks(const std::string& path1, const std::string& path2);
    static bool IsPathRooted(std::string_view path);
};

}
