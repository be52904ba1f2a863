#pragma once

#include "platform/lua/tagged_block.h"
#include "platform/runtime/reflection/type.h"

namespace qx::Vesper {

/// The block of a userdata that stands for a host value: a slot of the pool, or a copy that follows the block.
struct HostBlock : Lua::Tagged<HostBlock> {
    /// Null for a pooled value.
    const Type* copiedType = nullptr;
    /// The slot, or -1.
    int index = -1;

    void* Copy() { return this + 1; }
    int64_t& EnumNumber() { return *static_cast<int64_t*>(Copy()); }
};

/// Enumerations and structures of plain bytes travel inside their userdata.
inline bool IsCopied(const Type& type) {
    return type.IsEnum() || type.InlineSize() != 0;
}

}
