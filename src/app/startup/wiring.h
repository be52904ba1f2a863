#pragma once

namespace qx::Startup {

/// Gives the lower layers what they need of the higher ones. It runs once, before any other thread.
void ConnectLayers();

}
