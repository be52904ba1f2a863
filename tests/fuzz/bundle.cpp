// Bundles: a zip of assets whose content files name one another, loaded whole and unloaded again.
#include "assets.h"
#include "platform/engine/assets/asset_bundle.h"

using namespace qx;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Fuzzing::StartEngine();
    return 0;
}

QX_FUZZ_TARGET {
    const Ref<Engine::AssetBundle> bundle = Engine::AssetBundle::LoadFromMemory(ToBytes(Fuzzing::BytesOf(data, size)));
    if (!bundle)
        return 0;
    for (const std::string& name : bundle->GetAllAssetNames())
        bundle->LoadAsset(name);
    bundle->LoadAllAssets();
    bundle->Unload(true);
    Fuzzing::LetGoOfDestroyed();
    return 0;
}
