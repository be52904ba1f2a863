#pragma once

// What nearly every header needs: objects, values, collections, delegates and errors.
#include "platform/runtime/collections/dictionary.h"
#include "platform/runtime/collections/list.h"
#include "platform/runtime/delegate.h"
#include "platform/runtime/host_types.h"
#include "platform/runtime/numbers.h"
#include "platform/runtime/reflection/type.h"
