#pragma once

#include "platform/runtime/markers.h"

namespace qx {

/// The user's choice at an attacking key moment; Invalid while it is still open.
enum class REFLECT ManualOperateType { Invalid = -1, Auto, SkillPass, SkillDribble, Shoot, CustomPass, CustomDribble };

/// The same for a defensive one.
enum class REFLECT ManualDefenseOperateType { Invalid = -1, Steal, Foul, Follow, HelpDefense, Auto };

}
