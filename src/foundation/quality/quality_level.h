#pragma once

#include "platform/runtime/markers.h"

namespace qx::MatchConstants {

/// A higher number is a weaker device.
enum class REFLECT WRAPPED QualityLevel{Invalid, High, Middle, Low};

}
