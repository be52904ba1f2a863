#pragma once

#include "support/uiworld_scripts.h"

namespace qx::Testing {

/// RunUi on a high-quality device, with the sample's modules. The chunk also has `Models` (the namespace), `Sample`
/// (the module that describes the sample match), `description` (a new one), `build()` (builds the model from that, and
/// gives it), `near(actual, expected)` and `joined(list, member)` (the elements or a member of each, as one text).
Value RunMatch(std::string_view chunk, std::initializer_list<Value> args = {});

}
