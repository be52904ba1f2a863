#include "resources/connections.h"
#include "resources/res_manager.h"
#include "support/process_setup.h"

namespace qx::Testing {
namespace {

[[maybe_unused]] const bool isKept = ProcessSetup::KeepAcrossTests(ResourceLayer::TheConnections());

// Each test packs a package of its own, which a fresh process would read from the start.
[[maybe_unused]] const bool isForgotten =
    ProcessSetup::AddBeforeEachTest(Quarrix::VantelFramework::ResManager::ForgetPackageSettings);

}
}
