#pragma once

#include "platform/engine/render/sprite.h"
#include "platform/engine/scene/behaviour.h"

namespace qx::Quarrix::VantelFramework {

/// Pictures from web servers, kept in the folder "Pic" of the persistent data. Nothing there is ever checked or
/// expired.
class REFLECT WRAPPED UrlPictureChache {
public:
    /// Takes none when the picture cannot be had.
    using Callback = Action<Ref<Engine::Sprite>>;

    PROPERTY static std::string cachePicDirectory();
    /// Calls back once, later, from a routine of that component. The picture's own size wins over the one given.
    static void GetCachePicCallback(const std::string& url, int width, int height,
                                    const Ref<Engine::Behaviour>& behaviour, const Callback& callback);
    /// The text in URL-safe Base64, followed by 16 digits of a digest of that and the secret.
    static std::string Encode(std::string_view jsonString, std::string_view secret);

    // The two steps behind GetCachePicCallback.
    HIDDEN static Engine::Routine DownloadPic(std::string url, std::string picPath, int width, int height,
                                              Callback callback);
    HIDDEN static Engine::Routine LoadPic(std::string picPath, int width, int height, Callback callback);
};

}
