#pragma once

#include "platform/runtime/value.h"

struct lua_State;

namespace qx::Vesper {

class ObjectTranslator;

namespace ObjectCasters {

/// The value at `index` as a `type`. A mismatch gives null, 0 or false; only a bad value for an enumeration or a
/// decimal, a field that cannot be converted, an interface without a bridge and endless nesting raise.
/// A table is read into `target` when there is one, and else into a new collection, structure or object.
Value Cast(ObjectTranslator& translator, lua_State* L, int index, const Type* type, Value target = {});

/// Cast for booleans, numbers and pointers.
Value CastPrimitive(const ObjectTranslator& translator, lua_State* L, int index, const Type* type);

}

}
