/*
 * Carries one attempt from connecting to the end of its connection, on a pool thread. Serve runs
 * the steps in order, and each goes ahead only if the one before returned true. Changes to the
 * manager's state and queue pass through IfCurrent, so an attempt that was closed or replaced runs
 * out without effect.
 */
#include "foundation/logging/log.h"
#include "net/tcp/socket_manager.h"
#include "net/tcp/tcp_socket.h"
#include "platform/runtime/threads/threads.h"

// The connection's thread.
namespace qx::Quarrix::VantelFramework::Network {

namespace {

using Milliseconds = TcpSocket::Milliseconds;

constexpr size_t readSize = 4096;
constexpr Milliseconds pauseAfterData{100};
constexpr Milliseconds pauseAfterNothing{200};

bool IsAddressError(const std::exception& error) {
    return dynamic_cast<const ArgumentException*>(&error) || dynamic_cast<const SocketException*>(&error);
}

}

void SocketManager::Serve(const Attempt& attempt, const std::string& host, int port) {
    // At shutdown this closes the socket, which ends whatever wait the thread is in and lets Serve
    // return.
    const std::stop_callback closeAtShutdown(Shutdown::Token(), [&] { attempt.socket->Close(); });
    if (_onConnet(attempt, host, port) && _onConnect_complete(attempt))
        _onReceiveSocket(attempt);
}

bool SocketManager::_onConnet(const Attempt& attempt, const std::string& host, int port) {
    try {
        attempt.socket->BeginConnect(host, port);
    } catch (const std::exception& error) {
        // A name that does not resolve raises SocketException and so becomes IP_ERR. A refused
        // connection does not raise here but in EndConnect, and becomes CONNECT_FAIL.
        Fail(attempt, "_onConnet Exception = ", error,
             IsAddressError(error) ? SocketState::IP_ERR : SocketState::CONNECT_FAIL, false);
        return false;
    }
    // At least 1 ms, because a TIME_OUT of -1 would equal noLimit and never be reported.
    if (attempt.socket->AwaitConnect(Milliseconds(std::max(TIME_OUT.load(), 1))))
        return true;
    // Running late only changes the state. With the default limit, a connection made after 5 s
    // sets TIME_OUT at 3 s and SUCCESS at 5 s.
    return IfCurrent(attempt, [this] { _currSocketState = SocketState::TIME_OUT; }) &&
           attempt.socket->AwaitConnect(TcpSocket::noLimit);
}

bool SocketManager::_onConnect_complete(const Attempt& attempt) {
    try {
        attempt.socket->EndConnect();
        if (!IfCurrent(attempt, [] { Log::Info("_onConnect_complete step 1"); }))
            return false;
        // Raised outside the lock and before the state becomes SUCCESS. An exception from the
        // handler ends the connection as CONNECT_FAIL.
        connetcSuccess.Get().Raise();
        return IfCurrent(attempt, [this] { _currSocketState = SocketState::SUCCESS; });
    } catch (const std::exception& error) {
        Fail(attempt, "_onConnect_complete = ", error, SocketState::CONNECT_FAIL, true);
        return false;
    }
}

void SocketManager::_onReceiveSocket(const Attempt& attempt) {
    TcpSocket& socket = *attempt.socket;
    // Each connection has its own, so half a frame of a broken one cannot run into the next.
    const Ref<DataBuffer> _databuffer = New<DataBuffer>();
    std::array<char, readSize> _tmpReceiveBuff;
    try {
        while (socket.IsConnected()) {
            const size_t count = socket.Receive(_tmpReceiveBuff);
            _databuffer->AddBuffer({_tmpReceiveBuff.data(), count});
            // One read may complete several frames; a partial one stays in the buffer for the next
            // read.
            for (TmpSocketData frame; _databuffer->GetData(frame);)
                IfCurrent(attempt, [&] { _recvQueue.Enqueue(frame); });
            // A count of 0 does not end the loop, and once the peer has closed its side Receive
            // returns at once, so the pause keeps the thread from spinning. Queued sends still go
            // out meanwhile.
            socket.Pause(count > 0 ? pauseAfterData : pauseAfterNothing);
        }
        // Reached without an exception when a send has failed. After a Close, IfCurrent refuses
        // the change.
        IfCurrent(attempt, [this] { _currSocketState = SocketState::SOCKET_ERR; });
    } catch (const std::exception& error) {
        Fail(attempt, "_onReceiveSocket Exception = ", error, SocketState::CONNECT_FAIL, true);
    }
}

bool SocketManager::IfCurrent(const Attempt& attempt, const std::function<void()>& change) {
    const std::lock_guard lock(mutex);
    // The generation shows that the manager closed or replaced the attempt; IsClosed also covers
    // the close at shutdown, which leaves the generation alone.
    const bool isCurrent = attempt.generation == generation && !attempt.socket->IsClosed();
    if (isCurrent)
        change();
    return isCurrent;
}

void SocketManager::Fail(const Attempt& attempt, std::string_view step, const std::exception& error, SocketState state,
                         bool closes) {
    IfCurrent(attempt, [&] {
        Log::Exception("{}{}", step, error.what());
        // _close takes the lock a second time and raises the generation, so nothing this attempt
        // does later is accepted.
        if (closes)
            _close(state);
        else
            _currSocketState = state;
    });
}

}
