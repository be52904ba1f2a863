#pragma once

#include "platform/runtime/runtime.h"

namespace qx {

/// Sharing through the two messengers, for the scripts. A `shareType` is "Sociality" for the public space or
/// "Friend" for a conversation; with any other nothing is shared.
class REFLECT KuvoShare {
public:
    /// The picture of the Tavik shares from now on.
    static void SetImageData(const Bytes& newImageData) { imgData = newImageData; }
    /// The device's external storage folder. Raises where there is no Android to ask.
    static std::string GetImageSavePath();

    static void StructurizationShareLumo(std::string_view shareType, std::string_view title, std::string_view desc,
                                         std::string_view targetUrl, std::string_view imgLocalUrl);
    static void BackEndShareLumo(int act, std::string_view fopenid, std::string_view title, std::string_view summary,
                                 std::string_view targetUrl, std::string_view imgUrl, std::string_view previewText,
                                 std::string_view gameTag, std::string_view kuvoExtInfo);
    static void BigPicShareLumo(std::string_view shareType, std::string_view imgFilePath);

    static void StructurizationShareTavik(std::string_view title, std::string_view desc, std::string_view mediaTagName,
                                          std::string_view messageExt);
    static void BackEndShareTavik(std::string_view fopenid, std::string_view title, std::string_view description,
                                  std::string_view mediaId, std::string_view messageExt, std::string_view mediaTagName,
                                  std::string_view kuvoExtInfo);
    static void BigPicShareTavik(std::string_view shareType, std::string_view mediaTagName, std::string_view messageExt,
                                 std::string_view messageAction);

    /// The ePlatform of the last login, or 0.
    static int GetLoginPlatform();

private:
    static Bytes Image() { return imgData ? imgData : Bytes(); }

    static inline Bytes imgData = nullptr;
};

}
