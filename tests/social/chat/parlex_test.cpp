/*
 * Tests Parlex without a window: what its operations pass to the fake Java class, and how Java's
 * answers come back. Answers arrive on other threads and wait until Parlex::RefreshEvent or a
 * frame hands them over on the main thread. The later tests cover patching by scripts and the
 * order of messages from several threads.
 */
#include "java_chat.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/runtime/reflection/registry.h"
#include "support/patch_slots.h"

namespace qx::ChatUI {
namespace {

using namespace Testing;
using testing::ElementsAre;

TEST(Parlex, OperationsReachJavaUnlessAnIdentifierIsEmpty) {
    JavaChat java;
    const ConsoleCapture console;
    // The unread counts are 10 and 11 because the fake returns the number of calls so far, and
    // these are the tenth and eleventh. The text "{0}" has to arrive untouched, not be taken for a
    // placeholder. Of the two identifiers in the loop just "x" gets through, and a deletion needs
    // both its identifier and its type.
    RunUi(R"(local P, f = CS.ChatUI.Parlex, function() end
        P.InitSDK("14", "7") P.Login("me", "SECRET", "14", f) P.GetConversation("g", "Group", f) P.GetConversationList(f)
        P.DeleteMessage("ada", "C2C", true) P.SendMessage("ada", "C2C", "{0}") P.GetMessage("ada", "C2C", 20, 1, f)
        P.SetReadMessage("ada", "C2C")
        same(P.GetUnReadMessageNum("ada", "C2C"), 10)
        same(P.GetUnReadMessageTotalNum(), 11)
        for _, id in ipairs {"", "x"} do P.JoinGroup(id) P.AddBlackList(id) P.DelBlackList(id) P.IsInBlackList(id, f, f) end
        P.DeleteMessage("", "C2C", true) P.DeleteMessage("ada", "", true)
        P.RemoveMessageListener() P.Logout())");
    EXPECT_THAT(java.TakeCalls(),
                ElementsAre("InitSDK(14, 7)", "RegisterNewMessageEvent(com.quarrix.sdk.Parlex$MessageCallback)",
                            "Login(me, SECRET, com.ombrel.parlex.PeltoCallBack)",
                            "GetConversation(g, Group, com.quarrix.sdk.Parlex$ConversationCallback)",
                            "GetConversationList(com.quarrix.sdk.Parlex$ConversationCallback)",
                            "DeleteMessage(ada, C2C, True)", "SendMessage(ada, C2C, {0})",
                            "GetMessage(ada, C2C, 20, 1, com.quarrix.sdk.Parlex$MessageCallback)",
                            "SetReadMessage(ada, C2C)", "GetUnReadMessageNum(ada, C2C)", "GetUnReadMessageTotalNum()",
                            "JoinGroup(x)", "AddBlackList(x)", "DelBlackList(x)",
                            "IsInBlackList(x, com.ombrel.parlex.PeltoCallBack, com.ombrel.parlex.PeltoCallBack)",
                            "RemoveMessageListener()", "Logout()"));
    EXPECT_EQ(console.Count("Parlex JoinGroup id=''"), 1);
    EXPECT_EQ(console.Count("Parlex DeleteMessage"), 1);
    // The signature goes to Java but must not show in the log.
    EXPECT_EQ(console.Count("SECRET"), 0);
}

TEST(Parlex, WithoutItsJavaClassItOnlyWarns) {
    const ConsoleCapture console;
    // Each of the three calls looks for the class and warns once; a count that cannot be had is
    // -1.
    Parlex::InitSDK("14", "7");
    EXPECT_EQ(Parlex::GetUnReadMessageNum("ada", "C2C"), -1);
    EXPECT_EQ(Parlex::GetUnReadMessageTotalNum(), -1);
    EXPECT_EQ(console.Count("ClassNotFoundException: com.quarrix.sdk.Parlex"), 3);
    EXPECT_THAT(console.Errors(), testing::IsEmpty());
}

TEST(Parlex, AnswersComeBeforeMessagesAndLogins) {
    JavaChat java;
    New<Engine::SceneObject>()->AddComponent<ParlexEvent>();
    Parlex::InitSDK("14", "7");
    // Nobody has subscribed yet, so this one is lost: it must not turn up in `heard` later.
    java.Answer("RegisterNewMessageEvent", {"g", "GROUP", "ada", JavaChat::Message("unheard"), 1});
    RunFrames();

    // The brackets show which identities are filled in: a conversation's message has its sender
    // alone, a new system message its user alone, and a plain new message neither.
    RunUi(R"(local P = CS.ChatUI.Parlex
        heard = {}
        local function note(...) heard[#heard + 1] = table.concat({...}, " ") end
        P.NewMessageEvent("+", function(_, _, sender, m) note(sender, m.text, "[" .. m.sender .. m.user .. "]") end)
        P.Login("me", "sig", "14", function() note("login") end)
        P.GetConversationList(function(receiver, _, m, unread) note(receiver, "[" .. m.sender .. m.user .. "]", unread) end)
        P.IsInBlackList("x", function() note("listed") end, function() note("unlisted") error("script failed") end))");
    // The login succeeds first but is heard last: a refresh runs the answers, then the messages,
    // then the logins. The error the script raises after "unlisted" must not stop those behind it.
    java.Succeed("Login");
    java.Answer("RegisterNewMessageEvent", {"g", "GROUP", "ada", JavaChat::Message("hi"), 2});
    java.Answer("RegisterNewMessageEvent", {"g", "GROUP", "ben", JavaChat::Message("join", true), 3});
    java.Succeed("IsInBlackList", 1);
    java.Answer("GetConversationList", {"g", "GROUP", JavaChat::Message("join", true), 4, 5});
    RunUi("same(#heard, 0)");
    RunFrames();
    RunUi(R"(same(table.concat(heard, ","), "unlisted,g [author] 4,ada hi [],ben join [subject],login"))");
}

TEST(Parlex, EachLoginCallbackFiresOnceAtTheNextSuccess) {
    JavaChat java;
    std::string fired;
    Parlex::Login("me", "sig", "14", [&] { fired += "a"; });
    // A refusal does not use the callback up: "a" stays and fires with "b" at the next success.
    java.Proxy("Login")->Call("onError", {6, "refused"});
    Parlex::RefreshEvent();
    EXPECT_EQ(fired, "");

    // The login made inside a callback waits for the success after, so "c" joins in the second
    // round and the third adds nothing.
    Parlex::Login("me", "sig", "14", [&] {
        fired += "b";
        Parlex::Login("me", "sig", "14", [&] { fired += "c"; });
    });
    for (const char* expected : {"ab", "abc", "abc"}) {
        java.Succeed("Login");
        Parlex::RefreshEvent();
        EXPECT_EQ(fired, expected);
    }
}

TEST(Parlex, ScriptsCanPatchIt) {
    // The result is the length of "ada", which shows that a C++ caller gets the script's function.
    RunUi(R"(vesper.hotfix(CS.ChatUI.Parlex, "GetUnReadMessageNum", function(receiver) return #receiver end))");
    EXPECT_EQ(Parlex::GetUnReadMessageNum("ada", "C2C"), 3);
}

// A slot that its method does not consult would take a script's patch and change nothing.
TEST(Parlex, EveryMethodOfThePatchableChatClassesHonoursItsPatchSlot) {
    JavaChat java;
    int classCount = 0;
    for (const Type* type : Registry::AllTypes()) {
        if (!type->IsPatchable() || !type->Namespace().starts_with("ChatUI"))
            continue;
        SCOPED_TRACE(type->FullName());
        ++classCount;
        Value target;
        // Tries the ways to an object in turn: component, singleton, default constructor. A type
        // with none of them keeps an empty target.
        if (type->IsSubclassOf(TypeOf<Engine::Component>())) {
            // On an inactive object it does not wake, which would run its scripts.
            const Ref<Engine::SceneObject> holder = New<Engine::SceneObject>();
            holder->SetActive(false);
            target = Value(Ref<Object>(holder->AddComponent(type)));
        } else if (const Method* get = type->FindMethod("GetInstance"); get && get->IsStatic())
            target = get->InvokeStatic({});
        else if (type->DefaultConstructor())
            target = type->CreateInstance();
        ASSERT_NO_FATAL_FAILURE(ExpectEveryMethodHonoursItsPatchSlot(*type, target, WithoutObject::Skip));
    }
    // Keeps the test from passing when the filter above finds no classes.
    EXPECT_GE(classCount, 3);
}

TEST(ParlexThreads, MessagesOfEachThreadArriveInOrderOnTheMainThread) {
    constexpr int threadCount = 4;
    constexpr int messageCount = 100;
    JavaChat java;
    New<Engine::SceneObject>()->AddComponent<ParlexEvent>();
    std::map<std::string, int64_t> nextBySender;
    int heard = 0;
    // Its counters need no lock, as it runs on the main thread alone. Each sender's times go from
    // 0 to 99 in steps of one, so a lost, doubled or swapped message breaks the count.
    const ParlexBridge::MessageCallback listener = [&](const auto&, const auto&, const std::string& sender, const auto&,
                                                       int64_t time) {
        EXPECT_EQ(time, nextBySender[sender]++);
        ++heard;
    };
    Parlex::InitSDK("14", "7");
    // Whatever an earlier test left waiting goes before this listener subscribes.
    Parlex::RefreshEvent();
    Parlex::add_NewMessageEvent(listener);
    Parlex::GetMessage("g", "GROUP", messageCount, 0, listener);

    std::vector<std::jthread> threads;
    threads.reserve(threadCount);
    for (int t = 0; t < threadCount; ++t) {
        // The proxy is fetched here, before the thread starts, so the threads never touch the map
        // in `java`. Even threads use the listener and odd ones the history answer, which mixes
        // both ways in.
        threads.emplace_back([t, proxy = java.Proxy(t % 2 ? "GetMessage" : "RegisterNewMessageEvent")] {
            for (int i = 0; i < messageCount; ++i)
                proxy->Call("callback", {"g", "GROUP", std::to_string(t), JavaChat::Message("hi"), i});
        });
    }
    // Frames run while the threads still post. The wait ends at 400, and the equality then rejects
    // a surplus heard by that time.
    EXPECT_TRUE(RunUntil([&] { return heard >= threadCount * messageCount; }));
    EXPECT_EQ(heard, threadCount * messageCount);
    // The subscribers are the process's, and this one lives in this frame.
    Parlex::remove_NewMessageEvent(listener);
}

}
}
