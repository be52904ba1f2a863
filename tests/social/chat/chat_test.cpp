/*
 * Runs a Chat in a window and feeds it through the fake Java side, then checks its rows, the calls
 * that reach Java and what the bubble script was told. Past answers the latest history request, so
 * Refresh must come first; Live answers the listener that the fixture's InitSDK registered. What
 * they hand over waits for the main thread, so rows are read after frames have run. SendThrough
 * takes the sending path, with a local HTTP peer as the text filter.
 */
#include "social/chat/chat.h"

#include "chat_fixture.h"
#include "platform/runtime/json.h"
#include "platform/runtime/threads/locked.h"
#include "social/chat/time_labels.h"
#include "support/peers.h"
#include "support/screen_pixels.h"

#include <fmt/format.h>

namespace qx::ChatUI {
namespace {

using namespace Testing;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

/// 2020-09-13 14:26:40 in the fixture's zone.
constexpr int64_t longAgo = 1'600'000'000;

class ChatWindow : public ChatFixture {
protected:
    ChatWindow() {
        chat = Open(R"({"type": "ChatUI.Chat", "Content": "#Content", "ScrollRect": "#Window"})")->GetComponent<Chat>();
        chat->Init("club", "GROUP");
    }

    void Past(const char* sender, const char* text, int64_t time) {
        java.Answer("GetMessage", {"club", "GROUP", sender, JavaChat::Message(text), time});
    }
    void Live(const char* sender, const Value& message, int64_t time, const char* conversation = "club",
              const char* type = "GROUP") {
        java.Answer("RegisterNewMessageEvent", {conversation, type, sender, message, time});
        RunFrames();
    }
    /// Runs the sending to its end against a filter that answers so.
    void SendThrough(std::string_view reply, int status = 200) {
        const ScriptedPeer filter([&](const PeerConnection& peer) {
            peer.ReceiveRequest();
            Respond(peer, reply, status);
        });
        const Engine::Routine sending = chat->ISendMessage(filter.Url(), ToBytes("typed"));
        // Shared with the routine, which can outlive this call when the wait runs out.
        const auto isDone = std::make_shared<bool>();
        chat->StartRoutine(Finish(sending, isDone));
        ASSERT_TRUE(RunUntil([&] { return *isDone; }));
    }
    static void Respond(const PeerConnection& peer, std::string_view reply, int status = 200) {
        // The length is in bytes, as HTTP wants: "裁判" counts six.
        peer.Send(fmt::format("HTTP/1.1 {} X\r\nContent-Length: {}\r\n\r\n{}", status, reply.size(), reply));
    }
    static Engine::Routine Finish(Engine::Routine work, std::shared_ptr<bool> isDone) {
        co_yield work;
        *isDone = true;
    }

    Ref<Chat> chat;
};

TEST_F(ChatWindow, HistoryGrowsAtTheTopAndLiveMessagesAtTheBottom) {
    chat->Refresh(20);
    EXPECT_THAT(java.TakeCalls(),
                ElementsAre(StartsWith("GetMessage(club, GROUP, 20, 0,"), "SetReadMessage(club, GROUP)"));
    // History comes newest first and each message goes on top. 180 seconds between two messages
    // give a gap; the 181 between "second" and "third" give a time line.
    Past("ada", "third", longAgo + 361);
    Past("me", "second", longAgo + 180);
    Past("ada", "first", longAgo);
    RunFrames(2);
    EXPECT_EQ(TakeTold(), "club GROUP ada 360;club GROUP me 360;club GROUP ada 360;");
    RunUi("same(unread, 'clubclubclub')");

    // The first live message gets a time line even one second after the history, and the next, a
    // second later, a gap.
    Live("ben", JavaChat::Message("fourth"), longAgo + 362);
    Live("me", JavaChat::Message("fifth"), longAgo + 363);
    EXPECT_THAT(Rows(chat->Content),
                ElementsAre("Time 2020/09/13", "Left first", "Gap", "Right second", "Time 2020/09/13", "Left third",
                            "Time 2020/09/13", "Left fourth", "Gap", "Right fifth"));
    EXPECT_THAT(java.TakeCalls(), ElementsAre("SetReadMessage(club, GROUP)", "SetReadMessage(club, GROUP)"));

    // Refresh drops the ten rows. A history that starts just now opens with a gap, unlike the old
    // one above, which opened with its date.
    chat->Refresh(20);
    Past("ada", "recent", Chat::GetCurrentUnixTimeSeconds());
    RunFrames(2);
    EXPECT_THAT(Rows(chat->Content), ElementsAre("Gap", "Left recent"));
}

TEST_F(ChatWindow, MessagesThatAreNotMeantForItAreLeftOutAndUnread) {
    const Value message = JavaChat::Message("hi");
    // Each of these fails on one point: a blacklisted sender, another conversation, another type,
    // and listening switched off.
    Live("troll", message, longAgo);
    Live("ada", message, longAgo, "other");
    Live("ada", message, longAgo, "club", "C2C");
    chat->SetIsListenEvent(false);
    Live("ada", message, longAgo);
    EXPECT_THAT(Rows(chat->Content), IsEmpty());
    EXPECT_THAT(java.TakeCalls(), IsEmpty());

    chat->SetIsListenEvent(true);
    chat->Init("troll", "C2C");
    // InitBlackList takes up the model's new answer, so "troll" is heard. Hidden content still
    // gets its rows.
    RunUi("isBlackListOff = true");
    chat->InitBlackList();
    chat->Content->SetActive(false);
    Live("troll", message, longAgo, "troll", "C2C");
    EXPECT_THAT(Rows(chat->Content), ElementsAre("Gap", "Left hi"));

    java.TakeCalls();
    Engine::EngineObject::DestroyImmediate(chat);
    Live("troll", message, longAgo, "troll", "C2C");
    EXPECT_THAT(java.TakeCalls(), IsEmpty());
    // The inbox is the process's: the message nobody took must not reach the next test's listeners.
    Parlex::RefreshEvent();
}

TEST_F(ChatWindow, ASystemNoticeWaitsForItsProfile) {
    // The notice names its user, here "subject", by a profile that scripts must fetch. The row
    // keeps its "..." until `reply` brings the name, which fills the {1} of "sys_chat_join".
    Live("", JavaChat::Message("join", true), longAgo);
    EXPECT_EQ(Rows(chat->Content).back(), "System ...");
    RunUi("reply({name = 'Ada'})");
    EXPECT_EQ(Rows(chat->Content).back(), "System Ada has joined");

    // `true` puts the notice on top. Its window is gone when the profile comes: the cache must
    // still take the name, and a logged error would fail the fixture's destructor.
    chat->AddSystemMessage("join", "ben", true);
    EXPECT_EQ(Rows(chat->Content).front(), "System ...");
    Engine::EngineObject::DestroyImmediate(chat->sceneObject());
    RunFrames(2);
    RunUi("reply({name = 'Ben'})");
    EXPECT_EQ(ProfileCache::GetInstance()->GetProfile("ben")->Name, "Ben");
}

TEST_F(ChatWindow, ARowWithoutItsTemplateIsLeftOut) {
    chat =
        Open(R"({"type": "ChatUI.Chat", "Content": "#Content", "elementLeftPrefab": "Assets/QuarrixRes/None.prefab"})")
            ->GetComponent<Chat>();
    // AddMessage adds the bubble alone, with no gap or time line. The left one has no prefab to
    // load.
    chat->AddMessage("ada", "hi", 0, false);
    chat->AddMessage("me", "hello", 0, false);
    EXPECT_THAT(Rows(chat->Content), ElementsAre("Right hello"));
}

TEST_F(ChatWindow, TimeLinesGoByTheLocalCalendar) {
    // Midnight in the fixture's zone, and the clock stands at 00:10. One second before midnight is
    // already "Yesterday", though only 601 seconds back. Two days and a second before it falls on
    // 28 September, the third day back, and gets a date.
    constexpr int64_t firstOfOctober = 1'601'503'200;
    constexpr int64_t day = 24 * 60 * 60;
    const std::pair<int64_t, const char*> cases[] = {{0, "00:00"},
                                                     {-1, "Yesterday 23.59"},
                                                     {-day, "Yesterday 00.00"},
                                                     {-day - 1, "Two days ago 23.59"},
                                                     {-2 * day - 1, "2020/09/28"},
                                                     {day, "2020/10/02"}};
    for (const auto& [offset, label] : cases)
        EXPECT_EQ(TimeLineLabel(DateTime::FromUnixSeconds(firstOfOctober + offset),
                                DateTime::FromUnixSeconds(firstOfOctober + 600)),
                  label);
}

TEST_F(ChatWindow, TheFilteredTextIsSentAndShown) {
    Locked<std::string> request;
    const ScriptedPeer filter([&](const PeerConnection& peer) {
        request = peer.ReceiveRequest();
        Respond(
            peer,
            R"({"ActionStatus":"OK","ErrorInfo":"","ErrorCode":0,"MsgBody":[{"MsgContent":{"Text":"**** 裁判"}}]})");
    });
    // The empty text must leave no trace: one call and one bubble are expected, both with the
    // filter's text and not the typed one.
    RunUi("local chat, url = ... chat:SendFilteredMessage(url, '') chat:SendFilteredMessage(url, 'darn 裁判')",
          {chat, filter.Url()});
    ASSERT_TRUE(RunUntil([&] { return !Rows(chat->Content).empty(); }));
    EXPECT_THAT(request.Get(), testing::AllOf(StartsWith("POST / "), testing::EndsWith("\r\n\r\ndarn 裁判")));
    EXPECT_THAT(java.TakeCalls(), ElementsAre("SendMessage(club, GROUP, **** 裁判)"));
    EXPECT_THAT(Rows(chat->Content), ElementsAre(StartsWith("Time "), "Right **** 裁判"));
}

TEST_F(ChatWindow, RefusalsAndBansStopTheSending) {
    const auto ok = [](std::string_view members) {
        return fmt::format(R"({{"ActionStatus": "OK", "MsgBody": [{{"MsgContent": {{"Text": "t"}}}}], {}}})", members);
    };
    // Json::Write quotes the record, so ErrorInfo is a string that holds JSON.
    const auto banned = [&](std::string_view code, std::string_view record) {
        return ok(fmt::format(R"("ErrorCode": {}, "ErrorInfo": {})", code, Json::Write(record)));
    };
    // With no handler registered yet a ban stands, even the one whose message the handler below
    // lets through.
    SendThrough(banned("1", R"({"banEndTime": 5, "banMsg": "go on"})"));
    EXPECT_THAT(java.TakeCalls(), IsEmpty()) << "nobody answers the ban";

    RunUi(
        R"(luaevt.reg("CHAT_ERROR_CODE", function(_, message, ...) tell(message, ...) return message == "go on" end))");
    // The text is sent when the status is 200, ActionStatus is OK, ErrorInfo is present, even as
    // null, and MsgBody has an entry. A ban needs a code of 1, as number or string, and a record
    // with banEndTime. A null code falls back to the one in the record, while a 0 overrides it.
    // "soon" reads as 0 and a missing noPlay as false, which gives "go on 0 false;". The record
    // with backslashes is escaped twice and must still be read.
    const struct {
        std::string reply;
        bool isSent;
        const char* ban = "";
        int status = 200;
    } cases[] = {
        {ok(R"("ErrorInfo": null)"), true},
        {ok(R"("ErrorInfo": null)"), false, "", 500},
        {ok(R"("ErrorCode": 0)"), false},
        {"<html>", false},
        {R"({"ActionStatus": "FAIL", "ErrorInfo": "", "MsgBody": [{"MsgContent": {"Text": "t"}}]})", false},
        {R"({"ActionStatus": "OK", "ErrorInfo": "", "MsgBody": []})", false},
        {banned(R"("1")", R"({\"banEndTime\": \"99\", \"banMsg\": \"no\", \"noPlay\": \"true\"})"), false,
         "no 99 true;"},
        {banned("null", R"({"ErrorCode": 1, "banEndTime": "soon", "banMsg": "go on"})"), true, "go on 0 false;"},
        {banned("0", R"({"ErrorCode": 1, "banEndTime": 5, "banMsg": "no"})"), true},
        {banned("1", R"({"banMsg": "no"})"), true},
        {banned("1", "no record"), true},
    };
    for (const auto& [reply, isSent, ban, status] : cases) {
        SendThrough(reply, status);
        // `true` counts as 1: a text that is sent makes exactly one Java call.
        EXPECT_EQ(java.TakeCalls().size(), isSent) << reply;
        EXPECT_EQ(TakeTold(), std::string(ban) + (isSent ? "club GROUP me 360;" : "")) << reply;
    }
    EXPECT_EQ(console.Count("IndexOutOfRangeException"), 1);
}

TEST_F(ChatWindow, AFullWindowShowsItsLatestBubblesOnTheirSides) {
    const int64_t now = Chat::GetCurrentUnixTimeSeconds();
    ProfileCache::GetInstance()->SetProfile("subject", "Ben", std::nullopt);
    chat->Refresh(20);
    // The steps between messages grow by 100 seconds, 50, 150, 250 and on, so the history holds
    // both gaps and time lines.
    for (int i = 0; i < 10; ++i)
        Past(i % 2 ? "ada" : "me", i % 2 ? "Who plays up front tonight?" : "Same eleven as last week",
             now - 86'400 - i * i * 50);
    RunFrames(2);
    Live("", JavaChat::Message("join", true), now);
    Live("ben",
         JavaChat::Message("Hello everybody! 大家好! I bring a striker who has not missed a penalty in two seasons."),
         now);
    Live("me", JavaChat::Message("Welcome"), now);
    RunFrames();

    const Engine::Color own(0.6f, 0.9f, 0.5f);
    const Engine::Color background(0.9f, 0.9f, 0.92f);
    // Column padding 8 and row padding 2 put a plate's edge at 10, so 13 lies inside it and short
    // of the text, which starts at 18. "Welcome" stands on the right of the last row, and the long
    // message above it on the left.
    EXPECT_TRUE(HasPixel(347, 13, own));
    EXPECT_TRUE(HasPixel(13, 13, background));
    EXPECT_TRUE(HasPixel(13, 70, Engine::Color::white()));
}

}
}
