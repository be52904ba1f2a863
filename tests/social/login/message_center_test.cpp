/*
 * Feeds JSON messages to MessageCenter::MessageConsumer and watches what comes out at the
 * KuvoEvent hub, in the console or as the returned text. Ordinary messages are queued and handed
 * out one a frame by the bridge component, which MessageCenter::Instance makes if needed; crash
 * queries are answered in the call itself. The hub and its subscribers outlive a single call, so
 * tests restore or remove what they add. The last tests cover the SDK's start and the debug
 * results, which raise the same events from a settings file.
 */
#include "platform/android/java.h"
#include "platform/runtime/json.h"
#include "social/login/debug_results.h"
#include "social/login/jorv_platform.h"
#include "social/login/kuvo_event.h"
#include "social/login/message_center.h"
#include "support/frames.h"
#include "support/uiworld_scripts.h"

namespace qx {
namespace {

using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;

// `members` goes in without braces, after the method's name: the default gives {"KuvoMethod":
// "...", "flag": 0}.
void Receive(std::string_view handler, std::string_view members = R"("flag": 0)") {
    MessageCenter::MessageConsumer(fmt::format(R"({{"KuvoMethod": "{}", {}}})", handler, members));
}

TEST(MessageCenter, EachHandlerRaisesItsOwnEvent) {
    // The bridge must exist before frames run, since it is what takes messages from the queue.
    MessageCenter::Instance();
    // One set of members serves all handlers, each of which picks its own. The size 5000000000
    // does not fit in 32 bits, so a narrower type on the way would change the text.
    constexpr const char* members = R"("flag": 1, "desc": "d", "scene": 2, "newApkSize": 5000000000, "newFeature": "f",
        "patchSize": 3, "status": 4, "updateDownloadUrl": "w", "updateMethod": 5, "receiveDataLen": 6, "totalDataLen": 7,
        "state": 8, "errorCode": 9, "errorMsg": "m", "url": "u")";
    // Each row holds the message's method, the event it must raise and the arguments as the script
    // below prints them: records by type name, plain values as they are.
    const std::array<const char*, 3> cases[] = {
        {"OnLoginNotify", "Login", "LoginRet"},
        {"OnWakeupNotify", "Wakeup", "WakeupRet"},
        {"OnShareNotify", "Share", "ShareRet"},
        {"OnRelationNotify", "Relation", "RelationRet"},
        {"OnLocationNotify", "Nearby", "RelationRet"},
        {"OnLocationGotNotify", "Locate", "LocationRet"},
        {"OnFeedbackNotify", "Feedback", "1 d"},
        {"OnADNotify", "ShowAD", "ADRet"},
        {"OnQueryGroupInfoNotify", "QueryGroup", "GroupRet"},
        {"OnJoinTavxGroupNotify", "JoinTavxGroup", "GroupRet"},
        {"OnCreateTavxGroupNotify", "CreateTavxGroup", "GroupRet"},
        {"OnRealNameAuthNotify", "RealNameAuth", "RealNameAuthRet"},
        {"OnJoinLumoGroupNotify", "JoinLumoGroup", "GroupRet"},
        {"OnQueryTavxGroupStatusNotify", "QueryTavxGroupStatus", "GroupRet"},
        {"OnWebviewNotify", "Webview", "WebviewRet"},
        {"OnQueryGroupKeyNotify", "QueryLumoGroupKey", "GroupRet"},
        {"OnBindGroupNotify", "BindGroup", "GroupRet"},
        {"OnUnbindGroupNotify", "UnbindGroup", "GroupRet"},
        {"OnADBackPressedNotify", "ADBackPressed", "ADRet"},
        {"OnAddTavxCardNotify", "AddTavxCard", "CardRet"},
        {"OnCheckNeedUpdateInfo", "CheckUpdate", "5000000000 f 3 4 w 5"},
        {"OnDownloadAppProgressChanged", "DownloadAppProgress", "6 7"},
        {"OnDownloadAppStateChanged", "DownloadAppState", "8 9 m"},
        {"OnDownloadZeltProgressChanged", "DownloadZeltProgress", "u 6 7"},
        {"OnDownloadZeltStateChanged", "DownloadZeltState", "u 8 9 m"},
    };
    for (const auto& [handler, event, arguments] : cases) {
        // Subscribers of earlier rows stay, and each adds its event's name, so a message that also
        // raised one of those events would show. A colon in the text marks a record, which is why
        // no plain value in `members` contains one.
        RunUi(R"(local event, hub = ..., CS.KuvoEvent.Instance
            heard = ""
            hub[event .. "Event"](hub, "+", function(...)
                heard = heard .. event
                for _, value in ipairs {...} do
                    local text = tostring(value)
                    heard = heard .. " " .. (text:find(":") and value:GetType().Name or text)
                end
            end))",
              {event});
        Receive(handler, members);
        RunFrames();
        EXPECT_EQ(RunUi("return heard").AsString(), fmt::format("{} {}", event, arguments));
    }
}

TEST(MessageCenter, BadMessagesAreLoggedAndLaterOnesStillArrive) {
    MessageCenter::Instance();
    // The events are the process's; their subscribers here go with this test.
    const Ref<KuvoEvent> events = KuvoEvent::Instance();
    // Restored puts each event back when the test ends, also after a failure. The subscribers
    // below capture a local of this test and must not outlive it.
    const Testing::Restored keptLogins(events->LoginEvent);
    const Testing::Restored keptFeedback(events->FeedbackEvent);
    const Testing::Restored keptShares(events->ShareEvent);
    std::vector<int> flags;
    KuvoEvent::Instance()->LoginEvent += [&](const Ref<LoginRet>& ret) { flags.push_back(ret->flag); };
    KuvoEvent::Instance()->FeedbackEvent += [](int, const std::string&) { ADD_FAILURE(); };
    KuvoEvent::Instance()->ShareEvent += [](const Ref<ShareRet>&) { throw Exception("subscriber failed"); };
    // Must not run: the exception of the subscriber before it ends the event's round.
    KuvoEvent::Instance()->ShareEvent += [](const Ref<ShareRet>&) { ADD_FAILURE(); };
    const ConsoleCapture console;

    // Each of these is turned away in the call. If one were queued, it would use up one of the
    // frames counted below.
    for (const char* neverQueued : {"", "{", "{}", R"({"KuvoMethod": ""})", R"({"KuvoMethod": 5})"})
        EXPECT_EQ(MessageCenter::MessageConsumer(neverQueued), "");
    EXPECT_EQ(console.Count("Process message error! KuvoMethod is null."), 2);
    EXPECT_EQ(console.Errors().size(), 2u);

    // MessageConsumer and NotifyLogin are names of existing methods but not of message handlers,
    // so a message must not be able to run them.
    Receive("MessageConsumer");
    Receive("NotifyLogin");
    Receive("OnFeedbackNotify", R"("flag": "0", "desc": "")");
    Receive("OnShareNotify");
    Receive("OnLoginNotify", R"("flag": "0")");
    Receive("OnLoginNotify", R"("flag": 7)");
    // One message a frame: four bad ones take frames 1 to 4, and the login with a text as its flag
    // takes frame 5. It still raises its event, with a new record whose flag is -1; the login with
    // 7 waits for frame 6.
    RunFrames(5);
    EXPECT_THAT(flags, ElementsAre(-1));
    RunFrames(5);
    EXPECT_THAT(flags, ElementsAre(-1, 7));
    EXPECT_THAT(console.Errors(),
                ElementsAre(testing::_, HasSubstr("KuvoMethod"), HasSubstr("MessageConsumer"), HasSubstr("NotifyLogin"),
                            HasSubstr("'flag'"), HasSubstr("subscriber failed")));
}

TEST(MessageCenter, CredentialsStayOutOfTheLog) {
    const ConsoleCapture console;
    // The marked values sit under a repeated key, in arrays and in a nested object, so hiding only
    // the first match or only the top level would not be enough.
    Receive("OnLoginNotify",
            R"("open_id": "visible", "token": [{"value": "SECRET"}], "pf_key": "SECRET", "pf_key": "SECRET",
        "extInfo": [{"value": "SECRET"}], "groups": [{"mLumoGroupInfo": {"groupKey": "SECRET"}}])");
    // Unreadable text cannot be searched for keys, so the log gives its size instead: this piece
    // is 18 bytes long.
    MessageCenter::MessageConsumer(R"({"pf_key": "SECRET)");
    MessageCenter::MessageConsumer(R"("SECRET")");
    EXPECT_EQ(console.Count("KUVO Vantel:MessageCenter receive : "), 3);
    EXPECT_EQ(console.Count("visible"), 1);
    EXPECT_EQ(console.Count("18 bytes"), 1);
    EXPECT_EQ(console.Count("SECRET"), 0);
    // The login queued above is delivered here, not in the next test.
    MessageCenter::Instance();
    RunFrames();
}

TEST(MessageCenter, CrashQueriesAreAnsweredAtOnce) {
    // No frame runs between question and answer: the reply is MessageConsumer's return value.
    const auto ask = [](const char* kind) {
        return MessageCenter::MessageConsumer(fmt::format(R"({{"KuvoMethod": "OnCrashExt{}Notify"}})", kind));
    };
    EXPECT_EQ(ask("Message"), "");
    // With no subscriber the data query gives the text of a null reference error, while the
    // message query gives an empty one.
    EXPECT_EQ(ask("Data"), NullReferenceException().Message());

    const Ref<KuvoEvent> hub = KuvoEvent::Instance();
    // The delegates are kept in variables because removal needs the same ones that were added.
    const CrashReportMessageDelegate first = [] { return "first"; };
    const CrashReportMessageDelegate last = [] { return "last"; };
    const CrashReportDataDelegate data = [] { return ToBytes("data"); };
    hub->add_CrashReportMessageEvent(first);
    hub->add_CrashReportMessageEvent(last);
    hub->add_CrashReportDataEvent(data);
    // All subscribers are called, and the result of the one added last is the answer.
    EXPECT_EQ(ask("Message"), "last");
    EXPECT_EQ(ask("Data"), "data");

    // A failing last subscriber empties the answer; the result of an earlier one is not used in
    // its place.
    const CrashReportMessageDelegate failing = []() -> std::string { throw Exception(); };
    hub->add_CrashReportMessageEvent(failing);
    EXPECT_EQ(ask("Message"), "");
    hub->remove_CrashReportMessageEvent(failing);
    EXPECT_EQ(ask("Message"), "last");

    // The hub is the process's: the next test finds it as this one did.
    hub->remove_CrashReportMessageEvent(last);
    hub->remove_CrashReportMessageEvent(first);
    hub->remove_CrashReportDataEvent(data);
    EXPECT_EQ(ask("Message"), "");
}

TEST(MessageCenter, ADestroyedBridgeIsMadeAgain) {
    const ConsoleCapture console;
    const Ref<Engine::SceneObject> bridge = MessageCenter::Instance()->sceneObject();
    // Destroys the component alone, so the next Instance call puts a new one on the same scene
    // object. Further down the scene object goes as well, and both have to be made again.
    Engine::EngineObject::DestroyImmediate(MessageCenter::Instance());
    EXPECT_EQ(console.Count("KUVO Vantel:KUVOCallbackBridge OnDestroy"), 1);
    EXPECT_TRUE(MessageCenter::Instance()->sceneObject() == bridge);

    Engine::EngineObject::DestroyImmediate(bridge);
    EXPECT_TRUE(MessageCenter::Instance()->isActiveAndEnabled());
}

TEST(JorvPlatform, InitReportsTheVersionOrLogsThatItCannot) {
    const ConsoleCapture console;
    // The Java class for reports is not registered yet. Init logs that as an error and the script
    // goes on to the SDK calls, which answer with defaults.
    RunUi(R"(local sdk = CS.JorvPlatform.Instance
        sdk:Init()
        same(sdk:JorvLogout(), true)
        same(sdk:JorvGetLoginRecord().flag, CS.eFlag.eFlag_Error)
        same(sdk:JorvGetNoticeData("1").Count, 0))");
    EXPECT_EQ(console.Count("KUVO Vantel:KUVO Vantel Version : 3.0.10u"), 1);
    EXPECT_THAT(console.Errors(), ElementsAre(HasSubstr("KuvoDataReport")));
    EXPECT_TRUE(Engine::SceneObject::Find("KUVOCallbackBridge"));

    using Android::JavaObject;
    std::string reported;
    // Writes the four arguments as one JSON array, so a single comparison covers their values,
    // types and order.
    const auto report = New<JavaObject>("report")->Define("reportData", 4, [&](JavaObject::Arguments args) {
        return reported = Json::Write(Json::Items(std::vector(args.begin(), args.end())));
    });
    Android::Java::Register(
        New<JavaObject>("com.ombrel.kuvo.request.KuvoDataReport")
            ->Define(Android::Java::constructor, 0, [=](JavaObject::Arguments) {
                return report; // NOLINT(performance-no-automatic-move): each call gives the same object
            }));
    // Init looks for the Java class again on each call, so this second one reports although the
    // first could not.
    JorvPlatform::Instance()->Init();
    EXPECT_EQ(reported, R"([{"kuvoVantelVersion":"3.0.10u"},"vantel_version_report","",0])");
}

TEST(DebugResults, FollowTheSettingsFile) {
    // The settings file is found through the working folder; in the emptied scratch folder there
    // is none, so Load gives null.
    std::filesystem::current_path(ScratchFolder());
    EXPECT_FALSE(CallbackStates::Load());
    const auto states = New<CallbackStates>();
    states->loginState = "eFlag_Lumo_UserCancel";
    // Must come before the first notify: `states` is a local object, and its login state reaches
    // the debug results only through the saved file.
    ASSERT_TRUE(states->Update());

    const Testing::Restored keptLogins(KuvoEvent::Instance()->LoginEvent);
    const Testing::Restored keptWakeups(KuvoEvent::Instance()->WakeupEvent);
    std::vector<int> flags;
    KuvoEvent::Instance()->LoginEvent += [&](const Ref<LoginRet>& ret) { flags.push_back(ret->flag); };
    KuvoEvent::Instance()->WakeupEvent += [&](const Ref<WakeupRet>& ret) { flags.push_back(ret->flag); };
    // SendMessage calls the bridge's methods by name, login before wakeup, which fixes the order
    // of `flags`.
    const auto notify = [] {
        for (const char* name : {"NotifyLogin", "NotifyWakeup"})
            MessageCenter::Instance()->sceneObject()->SendMessage(name);
    };
    notify();
    DataGenerator::Instance()->callback->loginState = "eFlag_NoSuch";
    DataGenerator::Instance()->callback->wakeupState = "eFlag_UrlLogin";
    notify();
    // Four notifications give three flags. The file's user cancel is 1001 and the unset wakeup
    // state 0; then the unknown login name raises no event, and the URL login gives 3002.
    EXPECT_THAT(flags, ElementsAre(1001, 0, 3002));
}

}
}
