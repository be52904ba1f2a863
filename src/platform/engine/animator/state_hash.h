#pragma once

#include <zlib.h>

#include <string_view>

namespace qx::Engine {

/// What names an animator's state: the CRC-32 of its path, signed. A path can be hashed in pieces, by giving the hash
/// of all that comes before.
inline int StateHash(std::string_view path, int hashBefore = 0) {
    if (path.empty())
        return hashBefore;
    return static_cast<int>(
        crc32_z(static_cast<unsigned>(hashBefore), reinterpret_cast<const Bytef*>(path.data()), path.size()));
}

}
