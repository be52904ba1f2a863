/*
 * Runs the calling side of the connection. Connect and ReConnect hand an Attempt to a pool thread,
 * and each start or close raises generation, which makes the changes of earlier attempts void. The
 * pool thread writes _currSocketState and fills _recvQueue; Dispatch reports the state to the
 * callback and drains the queue into the handlers of NetReceiver. The recursive mutex guards the
 * socket, the address and the generation, and methods that hold it call others that take it again.
 */
#include "net/tcp/socket_manager.h"

#include "foundation/logging/log.h"
#include "net/tcp/net_receiver.h"
#include "net/tcp/tcp_socket.h"
#include "platform/engine/frame/time.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/threads/threads.h"

namespace qx::Quarrix::VantelFramework::Network {

namespace {

constexpr float secondsBetweenDeliveries = 0.5f;

void Deliver(const TmpSocketData& frame) {
    if (IsByteMessage(frame.protocallType))
        NetReceiver::GetHandlerByte(frame.protocallType).Raise(frame.data);
    else
        NetReceiver::GetHandler(frame.protocallType).Raise(Strings::ValidUtf8(ViewOf(frame.data)));
}

}

Ref<SocketManager> SocketManager::Instance() {
    static const Ref<SocketManager> _instance = New<SocketManager>();
    return _instance;
}

void SocketManager::Connect(const std::string& currIP, int currPort, const Action<int>& callback) {
    // This error goes straight to the callback passed in; the state and the stored callback stay
    // as they were.
    if (currIP.empty() && callback) {
        callback(static_cast<int>(SocketState::IP_ERR));
        return;
    }
    if (IsConnceted())
        return;
    // Stored only after the check above, so a call made while connected leaves the earlier
    // callback in place.
    _luaCallback = callback;
    const std::lock_guard lock(mutex);
    _currIP = currIP;
    _currPort = currPort;
    _onConnetThread();
}

void SocketManager::ReConnect() {
    Log::Warning("socket 断开重连。。。");
    // This sets both the current and the reported state back to NONE, so the next SUCCESS counts
    // as a change and is reported again.
    _close(SocketState::NONE);
    _onConnetThread();
}

void SocketManager::Close() {
    _close(SocketState::NONE);
    _luaCallback = nullptr;
    // The queue is emptied after _close has raised the generation; in the other order the old
    // thread could still add a frame afterwards.
    _recvQueue.TakeAll();
    _dispatchTime = 0;
}

bool SocketManager::IsConnceted() const {
    // The shared pointer keeps the socket alive after the lock is released, even if another thread
    // replaces it meanwhile.
    const std::shared_ptr<TcpSocket> socket = CurrentSocket();
    return socket && socket->IsConnected();
}

void SocketManager::SetNetworkErr() {
    const std::lock_guard lock(mutex);
    if (_clientSocket && _currSocketState == SocketState::SUCCESS)
        _currSocketState = SocketState::NETWORK_ERR;
}

void SocketManager::Dispatch() {
    // Frames kept over a ReConnect wait here until the new attempt sets a state.
    if (_currSocketState == SocketState::NONE)
        return;
    DispatchCheckSocketState();
    // With 0.2 s between calls the sum runs 0.2, 0.4, 0.6, so every third call delivers.
    _dispatchTime += Engine::Time::unscaledDeltaTime();
    if (_dispatchTime < secondsBetweenDeliveries)
        return;
    _dispatchTime = 0;
    DispatchRecvQueue(_recvQueue);
}

void SocketManager::DispatchCheckSocketState() {
    // A copy, because the callback may call Close, which clears _luaCallback while it runs.
    const Action<int> callback = _luaCallback;
    std::unique_lock lock(mutex);
    const SocketState state = _currSocketState;
    if (!callback || _currDispatchSocketState == state)
        return;
    // Marked as reported before the callback runs, so one that throws is not called again for the
    // same state. Only the latest state counts: if TIME_OUT turns into SUCCESS between two calls,
    // just SUCCESS is reported.
    const SocketState reported = _currDispatchSocketState.exchange(state);
    // The callback must not run under the lock, or the connection's thread would have to wait for
    // the script.
    lock.unlock();
    try {
        Log::Warning("socket DispatchCheckSocketState 派发事件 currDispatchSocketState :[{}]  _currSocketState :{}",
                     Value(reported).ToString(), Value(state).ToString());
        callback(static_cast<int>(state));
    } catch (const std::exception& error) {
        Log::Exception("DispatchCheckSocketState ==> {}", error.what());
    }
}

void SocketManager::DispatchRecvQueue(const ConcurrentQueue<TmpSocketData>& queue) {
    try {
        while (const std::optional<TmpSocketData> frame = queue.TryDequeue())
            Deliver(*frame);
    } catch (const std::exception& error) {
        Log::Exception("DispatchRecvQueue ==> {}", error.what());
    }
}

Bytes SocketManager::DataToBytes(uint32_t type, const Bytes& data) {
    return ToBytes(EncodeFrame(type, ViewOf(data)));
}

TmpSocketData SocketManager::BytesToSocketData(uint32_t type, const Bytes& data) {
    const auto length = static_cast<uint32_t>(data.Length());
    // Data of 5 bytes gives a dataLength of 5 and a buffLength of 13.
    return {data, type, length + Constants::HEAD_LEN, length};
}

// The data may be longer than dataLength: an array of 10 bytes with dataLength 4 and buffLength 12
// encodes its first 4 bytes.
Bytes SocketManager::SocketDataToBytes(const TmpSocketData& record) {
    if (record.dataLength > ViewOf(record.data).size() || record.buffLength != record.dataLength + Constants::HEAD_LEN)
        throw ArgumentException("The record's lengths do not fit its data.");
    return ToBytes(EncodeFrame(record.protocallType, ViewOf(record.data).substr(0, record.dataLength)));
}

bool SocketManager::_iPCheck(std::string_view IP) {
    const std::vector<std::string> numbers = Strings::Split(IP, ".");
    return numbers.size() == 4 && std::ranges::all_of(numbers, [](const std::string& number) {
               return number.size() <= 3 && number.find_first_not_of("0123456789") == std::string::npos &&
                      Strings::TryParseInt(number).value_or(256) <= 255;
           });
}

void SocketManager::SendPayload(uint32_t type, std::string_view payload) {
    const std::lock_guard lock(mutex);
    if (!_clientSocket || _currSocketState != SocketState::SUCCESS)
        return;
    // The socket can already be lost while the state still says SUCCESS. The message is then
    // dropped, and the state tells the scripts.
    if (_clientSocket->IsConnected())
        _clientSocket->Send(EncodeFrame(type, payload));
    else
        _currSocketState = SocketState::SEND_ERR;
}

std::shared_ptr<TcpSocket> SocketManager::CurrentSocket() const {
    const std::lock_guard lock(mutex);
    return _clientSocket;
}

void SocketManager::_onConnetThread() {
    Log::Info("SocketManager _onConnetThread step 1");
    const std::lock_guard lock(mutex);
    // Closing the earlier socket ends the waits of its thread, which would otherwise go on with an
    // attempt nobody wants.
    if (_clientSocket)
        _clientSocket->Close();
    _clientSocket = std::make_shared<TcpSocket>();
    // The task owns copies of the address and a share of the socket, so a later Connect cannot
    // change them under it.
    ThreadPool::Queue([self = Ref(this), attempt = Attempt{++generation, _clientSocket}, host = _currIP,
                       port = _currPort] { self->Serve(attempt, host, port); });
}

void SocketManager::_close(SocketState newState) {
    {
        const std::lock_guard lock(mutex);
        // Raised under the same lock that IfCurrent takes, so the thread woken by the close below
        // cannot overwrite newState.
        ++generation;
        if (const std::shared_ptr<TcpSocket> socket = std::exchange(_clientSocket, nullptr))
            socket->Close();
        _currSocketState = newState;
        // With the reported state back at NONE, a failure passed as newState is reported even if
        // the same one was reported before.
        _currDispatchSocketState = SocketState::NONE;
    }
    Log::Warning("socket 关闭完成");
}

}
