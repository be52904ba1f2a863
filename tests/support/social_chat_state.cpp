#include "social/chat/chat.h"
#include "social/chat/profile_cache.h"
#include "support/process_setup.h"

namespace qx::Testing {
namespace {

// What the chat windows share lives as long as the process: each test starts as a fresh process does. This file is
// built without access checks, as these are the chat's own.
[[maybe_unused]] const bool areKept = ProcessSetup::KeepAcrossTests(ChatUI::Chat::MessageAddCache) &&
                                      ProcessSetup::KeepAcrossTests(ChatUI::Chat::messageAddTimestamp) &&
                                      ProcessSetup::KeepAcrossTests(ChatUI::Chat::newMessageTimestamp) &&
                                      ProcessSetup::KeepAcrossTests(ChatUI::ProfileCache::instance);

}
}
