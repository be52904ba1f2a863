/*
 * Tests the socket client from its bytes up: first the framing and the payload layout alone, then
 * ClientSocket and SocketManager against scripted peers. State codes and messages are queued away
 * from the test and reach their handlers only when ClientSocket::Update runs, by hand or with the
 * frames. The tests use this to choose between dispatching with and without game time passing. The
 * socket manager is one shared instance, so each test has to disconnect at its end.
 */
#include "net/tcp/client_socket.h"
#include "net/tcp/socket_manager.h"
#include "platform/engine/frame/application.h"
#include "platform/runtime/threads/threads.h"
#include "support/frames.h"
#include "support/peers.h"

namespace qx::Quarrix::VantelFramework::Network {
namespace {

using namespace Testing;
using namespace std::string_literals;
using enum SocketState;
using testing::ElementsAre;

TEST(Frames, ComeOutWholeHoweverTheStreamIsCut) {
    const std::vector<std::string> payloads{"{}", "", std::string(3000, 'x'), "end"};
    std::string stream;
    for (const std::string& payload : payloads)
        stream += EncodeFrame(2, payload);
    // A frame is eight bytes of header, the payload's length and then its kind, both
    // little-endian, followed by the payload.
    ASSERT_TRUE(stream.starts_with("\2\0\0\0\2\0\0\0{}"s));
    // Steps of 1, 3 and 7 cut inside the first header, 8 ends right after it and 9 takes one byte
    // more. 1024 cuts the long payload, and 4096 holds the whole stream of 3037 bytes at once.
    for (const size_t step : {1, 3, 7, 8, 9, 1024, 4096}) {
        const auto buffer = New<DataBuffer>();
        std::vector<std::string> cut;
        for (size_t at = 0; at < stream.size(); at += step) {
            buffer->AddBuffer(std::string_view(stream).substr(at, step));
            // One piece can complete several frames, so the buffer is drained before more is
            // added.
            for (TmpSocketData frame; buffer->GetData(frame);)
                cut.emplace_back(ViewOf(frame.data));
        }
        EXPECT_EQ(cut, payloads);
    }
}

TEST(Frames, PayloadsHaveTheirFixedLayout) {
    const auto writer = New<ByteStreamBuff>();
    writer->Write_Short(-2);
    writer->Write_UniCodeString("ab");
    writer->Write_Float(1);
    writer->Write_Double(1);
    writer->Write_Int(-1);
    // Integers and lengths are little-endian, and the string's length counts its UTF-16 bytes, 4
    // for "ab". A float or double has its size in front and is itself big-endian: 1 is 4, then 3F
    // 80 00 00.
    EXPECT_EQ(ViewOf(writer->ToArray()),
              "\xFE\xFF\4\0\0\0a\0b\0\4\0\0\0\x3F\x80\0\0\x08\0\0\0\x3F\xF0\0\0\0\0\0\0\xFF\xFF\xFF\xFF"s);
    EXPECT_THROW(writer->Read_Byte(), NullReferenceException);

    const auto reader = New<ByteStreamBuff>(writer->ToArray());
    EXPECT_EQ(reader->Read_Short(), -2);
    EXPECT_EQ(reader->Read_UniCodeString(), "ab");
    EXPECT_EQ(reader->Read_Float(), 1);
    EXPECT_EQ(reader->Read_Double(), 1);
    // The -1 written last is taken as the length and refused. Its four bytes are used up by then,
    // so the next read finds the end.
    EXPECT_THROW(reader->Read_Bytes(), ArgumentException);
    EXPECT_THROW(reader->Read_Byte(), EndOfStreamException);
    // A length far beyond the data gives what there is.
    EXPECT_EQ(New<ByteStreamBuff>(ToBytes("\xFF\xFF\xFF\x7Fok"))->Read_UTF8String(), "ok");
}

class SocketThreads : public testing::Test {
public:
    SocketThreads() {
        // This component dispatches with the frames; the frames run here let it start before a
        // test connects.
        New<Engine::SceneObject>()->AddComponent<SocketDispath>();
        RunFrames();
    }
    // The callback given to Connect holds this fixture, so it must not be called once the fixture
    // is gone.
    ~SocketThreads() override { ClientSocket::DisConnect(); }

protected:
    void Connect(int port, const char* host = "127.0.0.1") {
        ClientSocket::Connect(host, port, [this](int code) { states.push_back(static_cast<SocketState>(code)); });
    }

    /// Dispatches without running frames, so that no game time passes.
    bool Reaches(SocketState state) {
        // Only the latest state is compared, so one that is followed by another within the same
        // update is missed.
        return Eventually([&] { return ClientSocket::Update(), !states.empty() && states.back() == state; });
    }

    /// Runs frames while it keeps the pong watchdog quiet.
    static bool Delivers(const std::function<bool()>& condition) {
        return RunUntil([&] { return ClientSocket::ResetPongTime(), condition(); });
    }

    // All codes reported so far, in order of their dispatch.
    std::vector<SocketState> states;
};

TEST_F(SocketThreads, DeliversMessagesInOrderToTheHandlersOfTheirKind) {
    const std::string large(3 << 20, 'x');
    const ScriptedPeer peer([&](const PeerConnection& client) {
        // The peer compares the bytes of both frames exactly, so a reordered, torn or extra frame
        // would make it answer "broken".
        const std::string wanted = EncodeFrame(20000, large) + EncodeFrame(5, "é");
        const char* verdict = client.Receive(wanted.size()) == wanted ? "whole" : "broken";
        // A kind without a handler and a handler that throws stand before the last two frames:
        // neither may keep those from being delivered.
        client.Send(EncodeFrame(9999, verdict) + EncodeFrame(77, "no handler") + EncodeFrame(1, "") +
                    EncodeFrame(10000, "\0\xFF"s) + EncodeFrame(9999, "\xFF"));
        client.WaitForClose();
    });
    const ConsoleCapture console;
    std::vector<std::string> received;
    ClientSocket::AddCallBack(9999, [&](const std::string& text) { received.push_back(text); });
    ClientSocket::AddCallBack(1, [](const std::string&) { throw Exception("oops"); });
    ClientSocket::AddCallBackByte(10000, [&](const Bytes& bytes) { received.emplace_back(ViewOf(bytes)); });
    EXPECT_THROW(ClientSocket::AddCallBack(1, nullptr), ArgumentException);
    // Were this kept and sent later, it would come before the large frame and spoil the peer's
    // comparison.
    ClientSocket::Send(5, "dropped before the connection is there");
    Connect(peer.Port());
    ASSERT_TRUE(Reaches(SUCCESS));
    ClientSocket::Send(20000, ToBytes(large));
    ClientSocket::Send(5, "é");
    ASSERT_TRUE(Delivers([&] { return received.size() == 3; }));
    // The byte handler gets its payload untouched, while in a text the invalid byte becomes the
    // replacement character.
    EXPECT_THAT(received, ElementsAre("whole", "\0\xFF"s, "\uFFFD"));
    EXPECT_EQ(console.Count("DispatchRecvQueue ==> oops"), 1);
}

TEST_F(SocketThreads, FailedAttemptsGiveTheirCodes) {
    // Ports end at 65535.
    Connect(70000);
    EXPECT_TRUE(Reaches(IP_ERR));
    IdlePort port;
    Connect(port.Port());
    EXPECT_TRUE(Reaches(CONNECT_FAIL));

    port.Jam();
    SocketManager::Instance()->TIME_OUT = 50;
    ClientSocket::ReConnect();
    EXPECT_TRUE(Reaches(TIME_OUT));
    // No new attempt is made here: the one reported as timed out goes on and can still succeed.
    port.Unjam();
    EXPECT_TRUE(Reaches(SUCCESS));
    EXPECT_THAT(states, ElementsAre(IP_ERR, CONNECT_FAIL, TIME_OUT, SUCCESS));
}

TEST_F(SocketThreads, ALengthThatCannotBeHeldOrAResetIsAReceiveFailure) {
    for (const bool resets : {false, true}) {
        const ScriptedPeer peer([=](const PeerConnection& client) {
            // The frame sent below has no payload, so it is just these eight bytes. Waiting for it
            // keeps the failure from coming before the test has seen SUCCESS.
            client.Receive(8);
            // As a signed number this length is -7. Together with the eight header bytes it makes
            // 1, so a check of the sum alone would accept it.
            client.Send(resets ? "" : "\xF9\xFF\xFF\xFF\1\0\0\0"s);
            resets ? client.Abort() : client.WaitForClose();
        });
        Connect(peer.Port());
        ASSERT_TRUE(Reaches(SUCCESS));
        ClientSocket::Send(1, "");
        EXPECT_TRUE(Reaches(CONNECT_FAIL));
        EXPECT_FALSE(ClientSocket::GetSocketConnectState());
    }
}

TEST_F(SocketThreads, APeersCloseShowsOnlyWhenSendsFail) {
    std::atomic<int> connections = 0;
    // The script returns without waiting, which closes the connection right after the farewell.
    const ScriptedPeer peer([&](const PeerConnection& client) {
        client.Send(EncodeFrame(1, "bye"));
        ++connections;
    });
    int farewells = 0;
    ClientSocket::AddCallBack(1, [&](const std::string&) { ++farewells; });
    Connect(peer.Port());
    const auto manager = SocketManager::Instance();
    // Which of the two threads notices first is a matter of chance, so it may take several connections.
    std::set<SocketState> seen;
    for (int round = 1; round <= 20 && !(seen.contains(SEND_ERR) && seen.contains(SOCKET_ERR)); ++round) {
        ASSERT_TRUE(Delivers([&] { return farewells == round; }));
        // The first send after a peer's close usually still succeeds and only draws a reset, so it
        // takes repeated sends until the loss is noticed.
        ASSERT_TRUE(Eventually([&] { return ClientSocket::Send(1, "anyone?"), !manager->IsConnceted(); }));
        ClientSocket::Send(1, "anyone?");
        seen.insert(manager->CurrSocketState());
        // SEND_ERR gives way to another state by itself, so the state is read once before and once
        // after the change.
        ASSERT_TRUE(Eventually([&] { return manager->CurrSocketState() != SEND_ERR; }));
        seen.insert(manager->CurrSocketState());
        ClientSocket::ReConnect();
    }
    EXPECT_THAT(seen, testing::IsSupersetOf({SEND_ERR, SOCKET_ERR}));
}

TEST_F(SocketThreads, HeartbeatsGoOutAndMissingPongsAreANetworkError) {
    Locked<std::string> beats;
    const ScriptedPeer peer([&](const PeerConnection& client) {
        // Three heartbeats of ten bytes each: the header and "{}".
        beats = client.Receive(30);
        client.WaitForClose();
    });
    Connect(peer.Port());
    ASSERT_TRUE(Reaches(SUCCESS));
    RunSeconds(50);
    // The pause signal starts the wait for a pong anew. Without that the 50 seconds before it and
    // the 59 after it would add up to 109, well past the point where the error comes.
    Engine::Application::SignalPause(true);
    RunSeconds(59);
    EXPECT_THAT(states, ElementsAre(SUCCESS));
    RunSeconds(2);
    EXPECT_THAT(states, ElementsAre(SUCCESS, NETWORK_ERR));
    const std::string beat = EncodeFrame(2, "{}");
    EXPECT_TRUE(Eventually([&] { return beats.Get() == beat + beat + beat; }));
}

TEST_F(SocketThreads, AReconnectDropsHalfAFrameAndKeepsWholeOnes) {
    std::atomic<int> connections = 0;
    const ScriptedPeer peer([&](const PeerConnection& client) {
        // The second frame is cut after its header and one letter. If those nine bytes stayed in
        // the buffer, the next connection's bytes would be taken for the rest of it.
        client.Send(++connections == 1 ? EncodeFrame(1, "first") + EncodeFrame(1, "half").substr(0, 9)
                                       : EncodeFrame(1, "second"));
        client.WaitForClose();
    });
    std::vector<std::string> received;
    ClientSocket::AddCallBack(1, [&](const std::string& text) { received.push_back(text); });
    Connect(peer.Port());
    Value manager = SocketManager::Instance();
    // The queue is reached by reflection to see that the first frame has arrived but is not
    // dispatched yet, which is the moment the reconnect must not lose it.
    const Value queue = manager.GetType()->FindField("_recvQueue", Type::Access::Any)->Get(manager);
    ASSERT_TRUE(Eventually([&] { return queue.As<ConcurrentQueue<TmpSocketData>>().Count() == 1; }));
    ClientSocket::ReConnect();
    ASSERT_TRUE(Delivers([&] { return received.size() == 2; }));
    EXPECT_THAT(received, ElementsAre("first", "second"));
}

TEST_F(SocketThreads, ManyRoundsLeaveNoThreadOrDescriptor) {
    // It ends the process's own life, which the tests after it still need.
    Testing::InOwnProcess([&] {
        // Listing a folder of descriptors opens one itself, but it does so in both counts alike.
        const auto count = [](const char* folder) {
            return std::ranges::distance(std::filesystem::directory_iterator(folder));
        };
        // A sanitizer starts a thread of its own along with the first other one.
        std::jthread([] {}).join();
        const auto descriptors = count("/proc/self/fd");
        const auto threads = count("/proc/self/task");
        {
            const ScriptedPeer peer([](const PeerConnection& client) { client.WaitForClose(); });
            for (int round = 0; round < 200; ++round) {
                // Otherwise a SUCCESS from an earlier round could satisfy the wait below.
                states.clear();
                Connect(peer.Port());
                // Reconnecting at once in even rounds and skipping the wait in every third lets
                // the disconnect meet attempts at different stages.
                if (round % 2 == 0)
                    ClientSocket::ReConnect();
                if (round % 3 != 0)
                    ASSERT_TRUE(Reaches(SUCCESS));
                ClientSocket::ReConnect();
                ClientSocket::DisConnect();
            }
        }
        Shutdown::Run();
        EXPECT_EQ(count("/proc/self/fd"), descriptors);
        // An ended thread can stay listed for a moment, so this count is polled, while the
        // descriptors must be gone when Shutdown::Run returns.
        EXPECT_TRUE(Eventually([&] { return count("/proc/self/task") <= threads; }));
    });
}

}
}
