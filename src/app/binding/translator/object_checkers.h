#pragma once

#include "app/binding/translator/object_translator.h"

namespace qx::Vesper::ObjectCheckers {

/// Whether the value at `index` could become a `type`: the test by which overloads are chosen. It never raises.
bool Check(ObjectTranslator& translator, lua_State* L, int index, const Type* type);

}
