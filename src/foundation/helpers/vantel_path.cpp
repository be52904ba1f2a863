/*
 * Joins two path texts by looking at their characters alone, never at the file system.
 */
#include "foundation/helpers/vantel_path.h"

namespace qx {

std::string VantelPath::Combine(const std::optional<std::string>& path1, const std::optional<std::string>& path2) {
    if (!path1 || !path2)
        throw ArgumentNullException(path1 ? "path2" : "path1");
    return CombineNoChecks(*path1, *path2);
}

std::string VantelPath::CombineNoChecks(const std::string& path1, const std::string& path2) {
    if (path2.empty())
        return path1;
    if (path1.empty() || IsPathRooted(path2))
        return path2;
    const char last = path1.back();
    // A colon counts as a separator too: "C:" and "a" give "C:a", while "a" and "b" give "a/b".
    const bool isSeparated =
        last == DirectorySeparatorChar || last == AltDirectorySeparatorChar || last == VolumeSeparatorChar;
    return path1 + (isSeparated ? "" : "/") + path2;
}

bool VantelPath::IsPathRooted(std::string_view path) {
    // The length is checked before the second character is read, so "C" is not rooted, but "C:"
    // is.
    return path.starts_with('\\') || path.starts_with('/') || (path.size() > 1 && path[1] == VolumeSeparatorChar);
}

}
