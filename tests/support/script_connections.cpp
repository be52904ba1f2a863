/*
 * Registers the script connections at static initialization, to be kept across tests.
 */
#include "script/binding/services/connections.h"
#include "support/process_setup.h"

namespace qx::Testing {
namespace {

[[maybe_unused]] const bool isKept = ProcessSetup::KeepAcrossTests(Script::TheConnections());

}
}
