#pragma once

#include "platform/runtime/delegate.h"

namespace qx {

/// Is told a value's new state.
template <class T>
using ValueChangeHandler = Delegate<void(T)>;

}
