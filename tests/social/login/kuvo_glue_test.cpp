/*
 * Follows SDK messages from the message center through the KuvoInstance component into the
 * functions of the script table `kuvo_login`, and shares in the other direction, from scripts
 * through KuvoShare into the SDK object. Messages are queued by Send and delivered as frames run,
 * so a test must run frames before it looks at `heard`. The share tests need no frames: a
 * recording SDK notes each call at once, and registered Java objects answer the path query.
 */
#include "platform/android/java.h"
#include "social/login/jorv_platform_android.h"
#include "social/login/kuvo_instance.h"
#include "social/login/kuvo_share.h"
#include "support/frames.h"
#include "support/peers.h"
#include "support/resources_content.h"
#include "support/uiworld_scripts.h"

#include <fmt/format.h>

namespace qx {
namespace {

using namespace Testing;

Ref<KuvoInstance> StartInstance() {
    UiEnv();
    const Ref<KuvoInstance> instance = New<Engine::SceneObject>()->AddComponent<KuvoInstance>();
    RunFrames(2);
    return instance;
}

// Builds the message that the SDK would send: "Login" with flag 7 becomes the method
// "OnLoginNotify" with "flag": 7. Each message carries the word SECRET in three places, so that a
// test can count it in the console.
void Send(std::string_view handler, int flag = 0, int platform = 0) {
    MessageCenter::MessageConsumer(fmt::format(
        R"({{"KuvoMethod": "On{}Notify", "flag": {}, "platform": {}, "pf_key": "SECRET", "token": [{{"value": "SECRET"}}],
            "mLumoGroupInfo": {{"groupKey": "SECRET"}}}})",
        handler, flag, platform));
}

TEST(KuvoInstance, ResultsReachTheirScriptFunctionsWhileItLives) {
    const Ref<KuvoInstance> instance = StartInstance();
    EXPECT_TRUE(JorvPlatform::GetPCDebug());
    const ConsoleCapture console;
    Send("Login");
    RunFrames();
    EXPECT_EQ(console.Count("LoginCallback LoginRet.ToSting():flag:0"), 1);

    // The metatable answers any name with a function that stores that name and the flag, so a
    // callback under an unexpected name shows up in the comparison instead of failing as a missing
    // function.
    RunUi("kuvo_login = setmetatable({}, {__index = function(_, name) return function(ret) heard = name .. ret.flag "
          "end end})");
    // The handler's part of the name and the callback's differ in places: Location arrives as
    // Nearby, and LocationGot as Location.
    const std::pair<const char*, const char*> cases[] = {{"Login", "Login"},
                                                         {"Wakeup", "Wakeup"},
                                                         {"Relation", "Relation"},
                                                         {"Location", "Nearby"},
                                                         {"LocationGot", "Location"},
                                                         {"Share", "Share"},
                                                         {"CreateTavxGroup", "CreateTavxGroup"},
                                                         {"QueryGroupInfo", "QueryGroup"},
                                                         {"JoinTavxGroup", "JoinTavxGroup"},
                                                         {"JoinLumoGroup", "JoinLumoGroup"},
                                                         {"QueryTavxGroupStatus", "QueryTavxGroupStatus"},
                                                         {"BindGroup", "BindGroup"},
                                                         {"UnbindGroup", "UnbindGroup"},
                                                         {"QueryGroupKey", "QueryLumoGroupKey"}};
    // `heard` keeps the previous case's text, but the callback names are all different, so a
    // message that never arrives cannot pass on an old value.
    for (const auto& [handler, callback] : cases) {
        Send(handler, 7);
        RunFrames();
        EXPECT_EQ(RunUi("return heard").AsString(), fmt::format("KUVO{}Callback7", callback));
    }

    // The script table is still in place, so `heard` staying nil shows that the destroyed
    // component no longer forwards messages.
    Engine::EngineObject::DestroyImmediate(instance);
    RunUi("heard = nil");
    Send("Login");
    RunFrames();
    RunUi("same(heard, nil)");
    EXPECT_THAT(console.Errors(), testing::IsEmpty());
    EXPECT_EQ(console.Count("SECRET"), 0);
}

// `platform` carries the sending thread's number and `flag` its own running count. Order is
// therefore checked within each thread; between threads any mix is accepted.
TEST(KuvoInstanceThreads, MessagesOfSeveralThreadsArriveOneAFrameAndInOrder) {
    constexpr int threadCount = 4;
    constexpr int messageCount = 25;
    StartInstance();
    RunUi(R"(heard, nextFlag = 0, {}
        kuvo_login = {KUVOLoginCallback = function(ret)
            if ret.flag ~= (nextFlag[ret.platform] or 0) then isOutOfOrder = true end
            nextFlag[ret.platform], heard = ret.flag + 1, heard + 1
        end})");
    std::vector<std::jthread> threads;
    threads.reserve(threadCount);
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < messageCount; ++i)
                Send("Login", i, t);
        });
    }
    // RunUntil checks the condition once before each frame, so the difference between two checks
    // is what a single frame delivered. The 4 * 25 = 100 messages thus need at least 100 frames.
    int heard = 0;
    EXPECT_TRUE(RunUntil([&] {
        const int before = std::exchange(heard, RunUi("return heard").As<int>());
        EXPECT_LE(heard - before, 1);
        return heard == threadCount * messageCount;
    }));
    RunUi("assert(not isOutOfOrder)");
}

// The second request must be answered without the server, which counts every request it receives.
// The text expected from Encode at the end is the middle of the MD5's 32 hex digits: 16 of them,
// from the 9th to the 24th.
TEST(KuvoInstance, APictureIsDownloadedOnce) {
    std::atomic<int> downloads = 0;
    const ScriptedPeer server([&, png = PlainPng(6, 4, 0xFF0000)](const PeerConnection& peer) {
        peer.ReceiveRequest();
        ++downloads;
        peer.Send(fmt::format("HTTP/1.1 200 OK\r\nContent-Length: {}\r\n\r\n{}", png.size(), png));
    });
    const Ref<KuvoInstance> instance = StartInstance();
    for (int i = 0; i < 2; ++i) {
        // `width` is cleared before each request; otherwise the 6 from the first round would end
        // the second wait before its callback had run.
        RunUi("local instance, url = ... width = nil instance:GetCachePicCallback(url, 1, 1, function(sprite) width = "
              "sprite.rect.width end)",
              {instance, server.Url("/Faces/Ada.png")});
        ASSERT_TRUE(RunUntil([] { return RunUi("return width").As<int>() == 6; }));
    }
    EXPECT_EQ(downloads, 1);
    // The MD5 of "abc" is 900150983cd24fb0d6963f7d28e17f72.
    EXPECT_EQ(KuvoInstance::Encode("", "abc"), "3cd24fb0d6963f7d");
}

// Notes the arguments that the share type and the image decide, and passes nothing on. The
// brackets around the image make an empty one visible as [].
class RecordingSdk final : public JorvPlatformAndroid {
public:
    using Text = std::string_view;

    void JorvSendToLumo(eLumoScene scene, Text, Text, Text, Text imgUrl, int length) override {
        shares.push_back(fmt::format("Lumo {} {} {}", static_cast<int>(scene), imgUrl, length));
    }
    void JorvSendToLumoWithPhoto(eLumoScene scene, Text path) override {
        shares.push_back(fmt::format("Lumo photo {} {}", static_cast<int>(scene), path));
    }
    void JorvSendToTavikWithPhoto(eTavikScene scene, Text, const Bytes& image, int length, Text, Text) override {
        shares.push_back(fmt::format("Tavik photo {} [{}] {}", static_cast<int>(scene), ViewOf(image), length));
    }

    std::vector<std::string> shares;
};

TEST(KuvoShare, TheShareTypeChoosesTheScene) {
    const auto sdk = New<RecordingSdk>();
    // The field is static, so Set gets an empty value in place of an object. From here on the
    // scripts' shares go to the recording SDK.
    Value none;
    TypeOf<JorvPlatform>()->FindField("_instance", Type::Access::Any)->Set(none, sdk);
    // The image is set at the end of each pass, so the first Tavik share still has none and the
    // later one has the 3 bytes of "png". Three passes give just six shares: the two spellings of
    // friend are not treated alike.
    RunUi(R"(for _, shareType in ipairs {"Sociality", "friend", "Friend"} do
            CS.KuvoShare.StructurizationShareLumo(shareType, "title", "desc", "url", "图.png")
            CS.KuvoShare.BigPicShareLumo(shareType, "a.png")
            CS.KuvoShare.BigPicShareTavik(shareType, "tag", "ext", "action")
            CS.KuvoShare.SetImageData("png")
        end
        same(CS.KuvoShare.GetLoginPlatform(), 0))");
    // The length 5 counts characters, one for 图 and four for ".png"; in UTF-8 the name would take
    // 7 bytes. The friend scene is 2 for Lumo but 0 for Tavik.
    EXPECT_THAT(sdk->shares, testing::ElementsAre("Lumo 1 图.png 5", "Lumo photo 1 a.png", "Tavik photo 1 [] 0",
                                                  "Lumo 2 图.png 5", "Lumo photo 2 a.png", "Tavik photo 0 [png] 3"));
}

TEST(KuvoShare, TheSavePathComesFromAndroid) {
    using namespace Android;
    // No class is registered yet, so the Java error reaches the caller instead of an empty path.
    EXPECT_THROW(KuvoShare::GetImageSavePath(), JavaException);
    const auto folder = New<JavaObject>("java.io.File")->Define("getPath", 0, [](auto) { return "/sdcard"; });
    Java::Register(New<JavaObject>("android.os.Environment")->Define("getExternalStorageDirectory", 0, [=](auto) {
        return folder; // NOLINT(performance-no-automatic-move): each call gives the same object
    }));
    EXPECT_EQ(KuvoShare::GetImageSavePath(), "/sdcard");
}

}
}
