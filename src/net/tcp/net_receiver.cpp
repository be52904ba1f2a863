/*
 * Keeps the text handlers and the byte handlers in two tables behind one mutex. Adding, removing
 * and looking up go through LockTables, which creates missing tables and returns with the lock
 * still held, so a handler can be added after Destroy without calling Init. Lookups return the
 * action itself, and the caller raises it after the lock is released.
 */
#include "net/tcp/net_receiver.h"

#include "net/tcp/frames.h"

#include <mutex>

namespace qx::Quarrix::VantelFramework::Network {

namespace {

std::recursive_mutex mutex;
Dictionary<uint32_t, Action<std::string>> rpcReqHandlerDict = nullptr;
Dictionary<uint32_t, Action<Bytes>> rpcReqHandlerDictByte = nullptr;

// The tables are created and dropped together, so testing the first one answers for both.
std::unique_lock<std::recursive_mutex> LockTables() {
    std::unique_lock lock(mutex);
    if (!rpcReqHandlerDict) {
        rpcReqHandlerDict = {};
        rpcReqHandlerDictByte = {};
    }
    return lock;
}

}

void NetReceiver::AddHandler(uint32_t type, const Action<std::string>& handler) {
    const auto lock = LockTables();
    rpcReqHandlerDict.Add(type, handler);
}

void NetReceiver::AddHandlerByte(uint32_t type, const Action<Bytes>& handler) {
    const auto lock = LockTables();
    rpcReqHandlerDictByte.Add(type, handler);
}

void NetReceiver::RemoveHandler(uint32_t type) {
    const auto lock = LockTables();
    // Delivery splits types the same way: 9999 is looked up as text, 10000 as bytes.
    if (IsByteMessage(type))
        rpcReqHandlerDictByte.Remove(type);
    else
        rpcReqHandlerDict.Remove(type);
}

Action<std::string> NetReceiver::GetHandler(uint32_t type) {
    const auto lock = LockTables();
    return rpcReqHandlerDict.GetOr(type, nullptr);
}

Action<Bytes> NetReceiver::GetHandlerByte(uint32_t type) {
    const auto lock = LockTables();
    return rpcReqHandlerDictByte.GetOr(type, nullptr);
}

void NetReceiver::Init() {
    // The returned lock is a temporary and is released at once; what remains is that the tables
    // exist.
    LockTables();
}

void NetReceiver::Destroy() {
    const std::lock_guard lock(mutex);
    rpcReqHandlerDict = nullptr;
    rpcReqHandlerDictByte = nullptr;
}

}
