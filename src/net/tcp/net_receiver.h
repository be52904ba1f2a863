#pragma once

#include "platform/runtime/runtime.h"

namespace qx::Quarrix::VantelFramework::Network {

/// The handlers of received messages: for each type, one for text and one for bytes.
class REFLECT NetReceiver {
public:
    /// A type that has a handler already raises, and keeps it.
    static void AddHandler(uint32_t type, const Action<std::string>& handler);
    static void AddHandlerByte(uint32_t type, const Action<Bytes>& handler);
    /// Removes the handler that messages of this type would reach.
    static void RemoveHandler(uint32_t type);
    static Action<std::string> GetHandler(uint32_t type);
    static Action<Bytes> GetHandlerByte(uint32_t type);
    /// Creates the tables, unless they are there.
    static void Init();
    /// Drops every handler.
    static void Destroy();
};

}
