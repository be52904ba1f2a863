#pragma once

namespace qx::Startup {

/// The whole program. The status is the one given to Application::Quit, 0 after --frames or a signal, 1 when the
/// start-up failed, and 2 for a bad option, an unreadable package or a screenshot that cannot be written.
int Launch(int argc, const char* const* argv);

}
