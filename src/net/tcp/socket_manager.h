#pragma once

#include "net/tcp/byte_stream_buff.h"
#include "net/tcp/frames.h"
#include "platform/runtime/collections/concurrent_queue.h"
#include "platform/runtime/threads/locked.h"

namespace qx::Quarrix::VantelFramework::Network {

class TcpSocket;

enum class REFLECT SocketState {
    NONE = -1,
    SUCCESS = 0,
    /// The attempt goes on, and may still succeed.
    TIME_OUT = 1000,
    CONNECT_FAIL,
    SEND_ERR,
    SOCKET_ERR,
    IP_ERR,
    /// For the scripts; the client never sets it.
    IP_ILLEGAL,
    /// No pong came in time.
    NETWORK_ERR,
};

/// The one connection to the game server. It never reconnects by itself. A thread of the pool connects and receives;
/// state changes and frames reach the scripts through Dispatch, on the main thread.
class REFLECT SocketManager final : public Object {
public:
    PROPERTY static Ref<SocketManager> Instance();

    /// How long an attempt may take before that is reported, in milliseconds.
    std::atomic<int> TIME_OUT = 3000;
    /// Runs on the connection's thread when it has connected.
    Locked<Action<>> connetcSuccess;
    Locked<Action<>> resetPongTime;

    /// Changes nothing while connected, and replaces an attempt that is still under way. The callback gets each new
    /// state as a number.
    void Connect(const std::string& currIP, int currPort, const Action<int>& callback);
    /// Frames that have arrived whole are still delivered.
    void ReConnect();
    /// Also drops the callback and the frames that have not been delivered.
    void Close();

    PROPERTY bool IsConnceted() const;
    PROPERTY SocketState CurrSocketState() const { return _currSocketState; }
    void OnChanageSocketState(SocketState value) { _currSocketState = value; }
    /// Only out of SUCCESS.
    void SetNetworkErr();

    /// In any state but SUCCESS a message is dropped without a word.
    void SendMsgBase(uint32_t type, const Bytes& data) { SendPayload(type, ViewOf(data)); }
    void SendMsgStr(uint32_t type, std::string_view text) { SendPayload(type, text); }
    void SendMsg(uint32_t type, const Ref<ByteStreamBuff>& buff) { SendMsgBase(type, buff->ToArray()); }

    /// Reports a changed state, and every half second delivers the frames.
    void Dispatch();
    void DispatchCheckSocketState();
    /// An error in a handler costs that frame, and leaves the rest for the next time.
    void DispatchRecvQueue(const ConcurrentQueue<TmpSocketData>& queue);

    static Bytes DataToBytes(uint32_t type, const Bytes& data);
    static TmpSocketData BytesToSocketData(uint32_t type, const Bytes& data);
    static Bytes SocketDataToBytes(const TmpSocketData& record);
    /// Whether the text is a dotted IPv4 address.
    static bool _iPCheck(std::string_view IP);

private:
    /// What a connection's thread knows. It may change the manager only while its generation is the current one.
    struct Attempt {
        uint64_t generation;
        std::shared_ptr<TcpSocket> socket;
    };

    void SendPayload(uint32_t type, std::string_view payload);
    std::shared_ptr<TcpSocket> CurrentSocket() const;
    void _onConnetThread();
    void _close(SocketState newState);

    // On the connection's thread.
    void Serve(const Attempt& attempt, const std::string& host, int port);
    bool _onConnet(const Attempt& attempt, const std::string& host, int port);
    bool _onConnect_complete(const Attempt& attempt);
    void _onReceiveSocket(const Attempt& attempt);
    /// Runs the change under the lock, unless the attempt has been closed or replaced.
    bool IfCurrent(const Attempt& attempt, const std::function<void()>& change);
    void Fail(const Attempt& attempt, std::string_view step, const std::exception& error, SocketState state,
              bool closes);

    mutable std::recursive_mutex mutex;
    HIDDEN uint64_t generation = 0;
    HIDDEN std::string _currIP;
    HIDDEN int _currPort = 0;
    std::shared_ptr<TcpSocket> _clientSocket;
    std::atomic<SocketState> _currSocketState = SocketState::NONE;
    std::atomic<SocketState> _currDispatchSocketState = SocketState::NONE;
    const ConcurrentQueue<TmpSocketData> _recvQueue;
    Locked<Action<int>> _luaCallback;
    std::atomic<float> _dispatchTime = 0;
};

}
