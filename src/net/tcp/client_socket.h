#pragma once

#include "platform/engine/scene/behaviour.h"

namespace qx::Quarrix::VantelFramework::Network {

/// The connection to the game server, as the scripts use it. See SocketManager and NetReceiver.
class REFLECT WRAPPED ClientSocket {
public:
    static void Connect(const std::string& ip, int port, const Action<int>& callBack);
    static void ReConnect();
    /// Also drops every handler, the dispatcher's own included.
    static void DisConnect();
    static void Update();
    static void Send(uint32_t protocallType, std::string_view text);
    static void Send(uint32_t protocallType, const Bytes& bytes);
    static void AddCallBack(uint32_t protocallType, const Action<std::string>& handler);
    static void AddCallBackByte(uint32_t protocallType, const Action<Bytes>& handler);
    static void RemoveCallBack(uint32_t protocallType);
    static bool GetSocketConnectState();
    static void ResetPongTime();
};

/// Drives the connection once a frame: sends heartbeats, watches for pongs and dispatches.
class REFLECT WRAPPED SocketDispath final : public Engine::Behaviour {
public:
    /// In seconds of unscaled time.
    static constexpr float HEART_BEAT_INTERVAL = 15;
    static constexpr float PONG_INTERVAL = 60;

    void OnPong(const std::string& /*msg*/) { ResetPongTime(); }
    void OnConnectSuccess() { ResetPongTime(); }
    void ResetPongTime() { lastPongTime = 0; }

private:
    void Start() override;
    void Update() override;
    void OnApplicationPause(bool isPaused) override;
    void OnApplicationQuit() override { ClientSocket::DisConnect(); }

    /// 0 until the next frame starts the count.
    float lastHeartBeatTime = 0;
    std::atomic<float> lastPongTime = 0;
};

}
