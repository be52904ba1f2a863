#include "platform/android/java.h"
#include "support/process_setup.h"

namespace qx::Testing {
namespace {

// The Java classes that a test registers, often with callbacks into its own frame, go with it.
std::map<std::string, Ref<Android::JavaObject>> classes;

[[maybe_unused]] const bool isKept = ProcessSetup::AddAroundEachTest([] { classes = Android::Java::Classes(); },
                                                                     [] { Android::Java::ReplaceClasses(classes); });

}
}
