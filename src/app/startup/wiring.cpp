/*
 * Fills in the function tables through which the lower layers call code above them without
 * including it. The overloads of Connect each serve one table, and ConnectLayers runs them and
 * then hooks up what has no table here. Code that uses a connection depends on this having run
 * first.
 */
#include "app/startup/wiring.h"

#include "app/binding/ui_world.h"
#include "app/events/lua_event.h"
#include "foundation/connections.h"
#include "match/host/bridge/data_provider.h"
#include "match/scene/audio/audio_manager.h"
#include "net/http/large_download.h"
#include "platform/engine/frame/application.h"
#include "resources/connections.h"
#include "resources/ondemand/split_res_manager.h"
#include "resources/res_manager.h"
#include "script/binding/services/connections.h"
#include "ui/toolkit/images/quarrix_image.h"

namespace qx::Startup {

namespace {

using namespace Engine;

void Connect(Foundation::Connections& foundation) {
    foundation.download = StartLargeDownload;
    foundation.setVestBag = Engine::UI::QuarrixImage::SetVestBag;
    // The key is asked for by an event at each call and not stored here, so an answer that changes
    // later is still seen.
    foundation.cipherKey = [] { return VesperExt::LuaEvent::TrigClrEvent<std::string>("Stb_MltjpyvIxl"); };
    foundation.loadTextAsset = [](const std::string& path) {
        // A resource that is missing or is no TextAsset gives an empty text, not an error.
        const Ref<TextAsset> asset = TryCast<TextAsset>(ResManager::LoadRes(path));
        return asset ? asset->text() : "";
    };
    foundation.markPermanent = [](const Ref<SceneObject>& object) { ResManager::DontDestroyOnLoad(object, true); };
}

void Connect(Script::Connections& scripts) {
    scripts.distributeFlags = [] { return ResManager::GetDistributeFlags().Items(); };
    scripts.loadAssetsFromApk = [] { return ResManager::LoadAssetsFromApk(); };
    scripts.apkArchive = [] { return ResManager::AndroidApkZipArchive(); };
    scripts.unloadAllRes = [] { ResManager::UnloadAllRes(); };
    scripts.reloadDistributeFlags = [] { ResManager::ReloadDistributeFlags(); };
    scripts.initDataProvider = DataProvider::Init;
}

}

void ConnectLayers() {
    Connect(Foundation::TheConnections());
    Connect(Script::TheConnections());
    Vesper::UiWorld::Connect([] { return SplitResManager::IsSplitLimitResApp(); });
    ResourceLayer::TheConnections().removeUnusedAudioKeys = AudioManager::RemoveUnusedKeys;
    // This adds a handler where the tables above are assigned, so the function is not meant to be
    // repeated.
    Application::lowMemory += ResManager::OnLowMemory;
}

}
