#pragma once

#include <cstdint>

namespace qx {
class Type;
}

namespace qx::Vesper {

/// How a script value becomes a value of some host type, when it is not a userdata of that type already.
enum class Conversion : uint8_t {
    Any,
    Boolean,
    Number,
    Int64,
    UInt64,
    Decimal,
    Pointer,
    String,
    Bytes,
    Nullable,
    /// A new handle.
    Table,
    Function,
    /// From a function.
    Delegate,
    /// From a name or a number.
    Enum,
    // From a table.
    Interface,
    Array,
    List,
    Dictionary,
    Structure,
    /// A class with a constructor that needs no arguments.
    PlainClass,
    /// Not at all.
    None,
};

Conversion ConversionOf(const Type& type);

/// Whether scripts call the type's members by the rules and error texts of a wrapped class.
bool HasWrapper(const Type& type);

}
