/*
 * Serves pictures by URL from a disk cache. GetCachePicCallback turns the URL into a file path and
 * starts one of two routines: LoadPic when the file exists, otherwise DownloadPic, which saves the
 * bytes and then yields to LoadPic. The sprite is thus built from the file either way, and
 * whichever routine fails raises the callback with null. Encode shares nothing with them.
 */
#include "resources/ondemand/url_picture_cache.h"

#include "foundation/logging/log.h"
#include "platform/engine/web/web_request.h"
#include "platform/runtime/io/codecs.h"
#include "platform/runtime/io/files.h"
#include "platform/runtime/strings.h"
#include "resources/updates/update_files.h"

namespace qx::Quarrix::VantelFramework {

using namespace Engine;

namespace {

std::string KeyOf(std::string_view url) {
    const size_t scheme = url.find("://");
    url.remove_prefix(std::min(scheme == std::string_view::npos ? 2 : scheme + 3, url.size()));
    return Strings::Replace(Strings::ToLower(url), "/", "");
}

}

std::string UrlPictureChache::cachePicDirectory() {
    return InUpdateFolder("Pic");
}

void UrlPictureChache::GetCachePicCallback(const std::string& url, int width, int height,
                                           const Ref<Behaviour>& behaviour, const Callback& callback) {
    const std::string picPath = fmt::format("{}/{}", cachePicDirectory(), KeyOf(url));
    Log::Info("picPath = {}", picPath);
    behaviour->StartRoutine(Files::Exists(picPath) ? LoadPic(picPath, width, height, callback)
                                                   : DownloadPic(url, picPath, width, height, callback));
}

Routine UrlPictureChache::DownloadPic(std::string url, std::string picPath, int width, int height, Callback callback) {
    Log::Info("url : {}", url);
    const Ref<WebRequest> request = New<WebRequest>(url);
    co_yield request;
    if (request->error()) {
        Log::Info("Download Pic Error");
        callback.Raise(nullptr);
        co_return;
    }
    // Where the file cannot be written, loading it fails too, and so the caller still hears.
    Log::Failures([&] { Files::WriteAtomically(picPath, ViewOf(request->bytes())); });
    Log::Info("download bytes.Length = {}", request->bytes().Length());
    co_yield LoadPic(picPath, width, height, callback);
}

Routine UrlPictureChache::LoadPic(std::string picPath, int width, int height, Callback callback) {
    Log::Info("wwwPath : file://{}", picPath);
    // Yields once even for a cached file, so the callback never runs in the routine's first step.
    co_yield nullptr;
    Bytes bytes = nullptr;
    IgnoringFailure([&] { bytes = ToBytes(Files::ReadAll(picPath)); });
    if (!bytes) {
        Log::Info("Load Pic Error");
        callback.Raise(nullptr);
        co_return;
    }
    Log::Info("load bytes.Length = {}", bytes.Length());
    // The given size only has to be valid here, so 0 becomes 1; LoadImage sets the real one, which
    // the sprite's rectangle reads afterwards.
    const Ref<Texture2D> texture =
        New<Texture2D>(std::clamp(width, 1, Texture::MaxSide), std::clamp(height, 1, Texture::MaxSide));
    texture->name(picPath);
    texture->LoadImage(bytes, true);
    callback.Raise(Sprite::Create(texture, Rect(0, 0, texture->width(), texture->height())));
}

std::string UrlPictureChache::Encode(std::string_view jsonString, std::string_view secret) {
    std::string text = Codecs::ToBase64(jsonString);
    std::ranges::replace(text, '+', '-');
    std::ranges::replace(text, '/', '_');
    std::erase(text, '=');
    return text + Codecs::Md5(text + std::string(secret)).substr(8, 16);
}

}
