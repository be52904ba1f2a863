/*
 * Offers static calls for the single socket connection and watches over it from the frame loop.
 * ClientSocket passes connecting and sending to SocketManager, and handlers to NetReceiver. In
 * each Update, SocketDispath checks how long ago a pong was noted, sends a heartbeat when one is
 * due, and lets SocketManager dispatch.
 */
#include "net/tcp/client_socket.h"

#include "foundation/logging/log.h"
#include "net/tcp/net_receiver.h"
#include "net/tcp/socket_manager.h"
#include "platform/engine/frame/time.h"

namespace qx::Quarrix::VantelFramework::Network {

namespace {

constexpr uint32_t heartbeatType = 2;
constexpr uint32_t pongType = 3;

}

void ClientSocket::Connect(const std::string& ip, int port, const Action<int>& callBack) {
    // An empty address ends here: callBack is not raised, and the receiver is not set up.
    if (ip.empty()) {
        Log::Info("ClientSocket Connect step 1");
        return;
    }
    NetReceiver::Init();
    SocketManager::Instance()->Connect(ip, port, callBack);
}

void ClientSocket::ReConnect() {
    SocketManager::Instance()->ReConnect();
}

void ClientSocket::DisConnect() {
    SocketManager::Instance()->Close();
    NetReceiver::Destroy();
}

void ClientSocket::Update() {
    SocketManager::Instance()->Dispatch();
}

void ClientSocket::Send(uint32_t protocallType, std::string_view text) {
    SocketManager::Instance()->SendMsgStr(protocallType, text);
}

void ClientSocket::Send(uint32_t protocallType, const Bytes& bytes) {
    SocketManager::Instance()->SendMsgBase(protocallType, bytes);
}

void ClientSocket::AddCallBack(uint32_t protocallType, const Action<std::string>& handler) {
    NetReceiver::AddHandler(protocallType, handler);
}

void ClientSocket::AddCallBackByte(uint32_t protocallType, const Action<Bytes>& handler) {
    NetReceiver::AddHandlerByte(protocallType, handler);
}

void ClientSocket::RemoveCallBack(uint32_t protocallType) {
    NetReceiver::RemoveHandler(protocallType);
}

bool ClientSocket::GetSocketConnectState() {
    return SocketManager::Instance()->IsConnceted();
}

void ClientSocket::ResetPongTime() {
    // Raises the delegate that SocketDispath::Start sets, so the call reaches the dispatcher that
    // started last.
    SocketManager::Instance()->resetPongTime.Get().Raise();
}

void SocketDispath::Start() {
    SocketManager::Instance()->connetcSuccess = {this, &SocketDispath::OnConnectSuccess};
    SocketManager::Instance()->resetPongTime = {this, &SocketDispath::ResetPongTime};
    // An earlier dispatcher's handler would take the pongs, and this one would then time out a sound connection.
    const Ref<DelegateObject> earlier = Value(NetReceiver::GetHandler(pongType)).As<Ref<DelegateObject>>();
    if (earlier && earlier->Target().Is<SocketDispath>())
        ClientSocket::RemoveCallBack(pongType);
    ClientSocket::AddCallBack(pongType, {this, &SocketDispath::OnPong});
}

void SocketDispath::Update() {
    // Unscaled time goes on while the game's time scale is zero, so heartbeats continue in a
    // paused match.
    const float now = Engine::Time::unscaledTime();
    // Zero means not yet set. The first heartbeat is thus due one full interval after the first
    // frame.
    if (lastHeartBeatTime == 0)
        lastHeartBeatTime = now;
    // Read once: the connection's thread may clear it at any moment.
    if (const float pongTime = lastPongTime; pongTime == 0) {
        // Zero means that no time is known, so the wait begins now. Measured from zero, a game
        // running for 500 seconds would seem to have had 500 seconds of silence.
        lastPongTime = now;
    } else if (now - pongTime >= PONG_INTERVAL) {
        Log::Info("SocketDispatch Update step 1 NETWORK_ERR");
        SocketManager::Instance()->SetNetworkErr();
        // Keeps the same old time from being held against the connection again in the next frame.
        ResetPongTime();
    }
    // While disconnected, the time of the last heartbeat stays as it is, so an overdue one goes
    // out in the first connected frame.
    if (now - lastHeartBeatTime >= HEART_BEAT_INTERVAL && ClientSocket::GetSocketConnectState()) {
        ClientSocket::Send(heartbeatType, "{}");
        lastHeartBeatTime = now;
    }
    ClientSocket::Update();
}

void SocketDispath::OnApplicationPause(bool isPaused) {
    // Updates stop while the application is paused, and the time away would otherwise count as
    // silence on return.
    if (isPaused)
        ResetPongTime();
}

}
