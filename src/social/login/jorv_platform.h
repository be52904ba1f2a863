#pragma once

#include "social/login/kuvo.h"

namespace qx {

/// The way to the login SDK.
class REFLECT JorvPlatform {
public:
    /// Made on first use, but not yet set up: that is IKuvo::Init.
    PROPERTY static Ref<IKuvo> Instance();
    /// Of this client layer, not of the SDK.
    PROPERTY static std::string Version() { return std::string(kuvoVantelVersion); }

    /// A switch for the scripts; nothing in this layer depends on it.
    static void SetPCDebug(bool open) { pcDebug = open; }
    static bool GetPCDebug() { return pcDebug; }

private:
    static constexpr std::string_view kuvoVantelVersion = "3.0.10u";

    static inline Ref<IKuvo> _instance;
    static inline bool pcDebug = false;
};

/// What the SDK's implementations for all platforms share.
class REFLECT JorvPlatformVantel : public Object {
public:
    /// Makes the callback bridge, asks for all permissions, and turns crash reports on.
    void Init();
};

}
