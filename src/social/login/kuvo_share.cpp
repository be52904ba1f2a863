/*
 * Turns share requests into calls on the JorvPlatform instance, with one family of methods for
 * Lumo and one for Tavik. Where a share type is given, ChooseScene first maps it to the
 * messenger's own scene value, and an unknown type ends the request before the SDK is called. The
 * Tavik methods that send picture bytes take them from the stored image, so SetImageData has to be
 * called before them.
 */
#include "social/login/kuvo_share.h"

#include "foundation/logging/log.h"
#include "platform/android/java.h"
#include "platform/runtime/strings.h"
#include "social/login/jorv_platform.h"

namespace qx {

namespace {

// One template serves both scene enums, so both messengers accept the same words. For Lumo,
// "Friend" gives LumoScene_Session and "Sociality" gives LumoScene_Quistor. The comparison is
// case-sensitive, so "friend" gives nullopt and no log line.
template <class Scene>
std::optional<Scene> ChooseScene(std::string_view shareType, Scene publicSpace, Scene session) {
    if (shareType != "Sociality" && shareType != "Friend")
        return std::nullopt;
    const Scene scene = shareType == "Friend" ? session : publicSpace;
    Log::Info("Share to {}", Value(scene).ToString());
    return scene;
}

std::optional<eLumoScene> ChooseLumoScene(std::string_view shareType) {
    return ChooseScene(shareType, eLumoScene::LumoScene_Quistor, eLumoScene::LumoScene_Session);
}

}

std::string KuvoShare::GetImageSavePath() {
    // The Java method returns a File object and not a text, hence the second call for its path.
    const auto folder =
        Android::Java::FindClass("android.os.Environment")->CallForObject("getExternalStorageDirectory");
    return folder->Call("getPath").AsString();
}

void KuvoShare::StructurizationShareLumo(std::string_view shareType, std::string_view title, std::string_view desc,
                                         std::string_view targetUrl, std::string_view imgLocalUrl) {
    // The last argument is the length of the path in UTF-16 units, not in bytes: an "é" takes two
    // bytes in UTF-8 but counts as one here.
    if (const auto scene = ChooseLumoScene(shareType))
        JorvPlatform::Instance()->JorvSendToLumo(*scene, title, desc, targetUrl, imgLocalUrl,
                                                 Strings::Utf16Length(imgLocalUrl));
}

void KuvoShare::BackEndShareLumo(int act, std::string_view fopenid, std::string_view title, std::string_view summary,
                                 std::string_view targetUrl, std::string_view imgUrl, std::string_view previewText,
                                 std::string_view gameTag, std::string_view kuvoExtInfo) {
    JorvPlatform::Instance()->JorvSendToLumoGameFriend(act, fopenid, title, summary, targetUrl, imgUrl, previewText,
                                                       gameTag, kuvoExtInfo);
}

void KuvoShare::BigPicShareLumo(std::string_view shareType, std::string_view imgFilePath) {
    if (const auto scene = ChooseLumoScene(shareType))
        JorvPlatform::Instance()->JorvSendToLumoWithPhoto(*scene, imgFilePath);
}

void KuvoShare::StructurizationShareTavik(std::string_view title, std::string_view desc, std::string_view mediaTagName,
                                          std::string_view messageExt) {
    Log::Info("Share a structured message to Tavik");
    // Without a stored picture this is an empty array and not null, so its length can still be
    // read and is 0. The local makes sure that the bytes and the length come from the same array.
    const Bytes image = Image();
    JorvPlatform::Instance()->JorvSendToTavik(title, desc, mediaTagName, image, image.Length(), messageExt);
}

void KuvoShare::BackEndShareTavik(std::string_view fopenid, std::string_view title, std::string_view description,
                                  std::string_view mediaId, std::string_view messageExt, std::string_view mediaTagName,
                                  std::string_view kuvoExtInfo) {
    JorvPlatform::Instance()->JorvSendToTavxGameFriend(fopenid, title, description, mediaId, messageExt, mediaTagName,
                                                       kuvoExtInfo);
}

void KuvoShare::BigPicShareTavik(std::string_view shareType, std::string_view mediaTagName, std::string_view messageExt,
                                 std::string_view messageAction) {
    const Bytes image = Image();
    if (const auto scene = ChooseScene(shareType, eTavikScene::TavikScene_Timeline, eTavikScene::TavikScene_Session))
        JorvPlatform::Instance()->JorvSendToTavikWithPhoto(*scene, mediaTagName, image, image.Length(), messageExt,
                                                           messageAction);
}

int KuvoShare::GetLoginPlatform() {
    // Read from the SDK's login record on each call and not kept here, so the answer is as current
    // as that record.
    return JorvPlatform::Instance()->JorvGetLoginRecord()->platform;
}

}
