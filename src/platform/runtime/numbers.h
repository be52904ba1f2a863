#pragma once

#include <cmath>
#include <concepts>
#include <limits>
#include <type_traits>

namespace qx {

/// Drops the fraction. NaN gives 0, and a number beyond the type's range gives the nearest end of it.
template <std::integral Int = int>
constexpr Int Truncate(double number) {
    using Limits = std::numeric_limits<Int>;
    if (number >= static_cast<double>(Limits::max()))
        return Limits::max();
    if (number > static_cast<double>(Limits::min()))
        return static_cast<Int>(number);
    return number <= static_cast<double>(Limits::min()) ? Limits::min() : Int{};
}

/// Rounds halves to even, then as Truncate.
template <std::integral Int = int>
Int RoundToEven(double number) {
    return Truncate<Int>(std::nearbyint(number));
}

/// Integer division and remainder that raise on a divisor of 0 and are defined for the lowest value by -1.
int Divide(int dividend, int divisor);
int Remainder(int dividend, int divisor);

}
