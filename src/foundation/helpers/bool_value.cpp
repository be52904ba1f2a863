/*
 * Compares by truth with either boolean type; other types are unequal.
 */
#include "foundation/helpers/bool_value.h"

namespace qx {

bool BOOL::Equals(const Value& other) const {
    return other.Is<bool>() ? *this == other.As<bool>() : other.Is<BOOL>() && *this == other.As<BOOL>();
}

}
