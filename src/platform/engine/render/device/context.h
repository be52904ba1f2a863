#pragma once

namespace qx::Engine {

/// Call it before any graphics context is made.
void PrepareForGraphicsDriver();
/// Call it once there is one. The driver keeps memory in its statics, which a leak check would find lost were the
/// driver unloaded with the context.
void KeepDriverLoaded();

/// Makes an OpenGL ES 3 context that needs no display, current on this thread until the shutdown.
/// Raises NotSupportedException.
void MakeWindowlessContext();

}
