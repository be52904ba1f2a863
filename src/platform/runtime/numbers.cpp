/*
 * Divides ints in 64 bits and derives the remainder from that quotient.
 */
#include "platform/runtime/numbers.h"

#include "platform/runtime/errors.h"

#include <cstdint>

namespace qx {

int Divide(int dividend, int divisor) {
    if (divisor == 0)
        throw DivideByZeroException();
    // -2147483648 / -1 gives 2147483648, which the cast wraps to -2147483648.
    return static_cast<int>(int64_t{dividend} / divisor);
}

int Remainder(int dividend, int divisor) {
    return dividend - Divide(dividend, divisor) * divisor;
}

}
