#pragma once

#include "platform/runtime/errors.h"

namespace qx::Vesper {

/// An error of a menu script. Its message is the error's text, followed by the script's traceback.
QX_EXCEPTION(LuaException, Exception, "Vesper.LuaException", "A script failed.");

}
