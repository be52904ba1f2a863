#pragma once

#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <span>
#include <string>

namespace qx::Quarrix::VantelFramework::Network {

/// One attempt to connect, and the connection that comes of it. One thread connects, waits and receives, and while
/// it waits sends what is queued; any thread may send and close. Failures raise SocketException.
class TcpSocket {
public:
    using Milliseconds = std::chrono::milliseconds;
    static constexpr Milliseconds noLimit{-1};

    TcpSocket();
    ~TcpSocket();

    /// Resolves the name, which blocks, and starts to connect to its first address.
    void BeginConnect(const std::string& host, int port);
    /// False when the time ran out or the socket was closed first.
    bool AwaitConnect(Milliseconds limit);
    /// Raises unless the attempt succeeded.
    void EndConnect();

    /// As of the last operation: only a failed send or receive, or Close, ends it.
    bool IsConnected() const { return isConnected; }
    bool IsClosed() const { return isClosed; }

    /// Never blocks: what the system does not take at once is queued. A failure is logged, not raised.
    void Send(std::string_view data);
    /// Waits for bytes. Gives 0 when the peer has closed its side, or this one was closed.
    size_t Receive(std::span<char> buffer);
    /// Ends early when the socket is closed.
    void Pause(Milliseconds duration);
    /// Also ends every wait.
    void Close();

private:
    /// False when the time ran out or the socket was closed before one of the events came.
    bool Await(short events, Milliseconds limit);
    void SendQueued();
    void Wake() const;

    std::mutex mutex;
    std::atomic<int> descriptor = -1;
    int wakeDescriptor;
    int connectError = 0;
    std::string unsent;
    std::atomic<bool> isConnected = false;
    std::atomic<bool> isClosed = false;
};

}
