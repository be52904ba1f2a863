/*
 * Wraps an integer that keeps its value but is compared, hashed and printed by its truth alone.
 */
#pragma once

#include "platform/runtime/runtime.h"

namespace qx {

/// A 32-bit truth value: anything but 0 is true.
struct REFLECT BOOL {
    int val = 0;

    BOOL() = default;
    BOOL(bool value) : val(value) {}

    operator bool() const { return val != 0; }
    // Negation reduces both sides to a bool first, so 2 equals 1, and GetHashCode agrees by giving
    // 1 for both.
    friend bool operator==(BOOL a, BOOL b) { return !a == !b; }
    friend bool operator==(BOOL a, bool b) { return !a == !b; }
    friend bool operator!=(BOOL a, BOOL b) { return !a != !b; }
    friend bool operator!=(BOOL a, bool b) { return !a != !b; }
    static BOOL op_Implicit(bool value) { return value; }

    bool Equals(const Value& other) const;
    int GetHashCode() const { return val != 0; }
    std::string ToString() const { return Value(val != 0).ToString(); }
};

}
