#pragma once

#include <exception>
#include <string>

namespace qx {

/// Raises the error again, as the same object. TraceOf and FullText then add the note to its own trace, on this thread
/// and until another error gets a note. An error keeps its first note.
[[noreturn]] void RethrowWithNote(const std::exception_ptr& error, std::string note);

}
