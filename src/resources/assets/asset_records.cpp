/*
 * Parses index lines into descriptors and keeps the records of loaded bundles and assets. While an
 * asset loads, its record refers to the LoadResAsyncRequest; SaveLoadedAsset later converts the
 * result and puts the object in the request's place. That step is reached by polling, from isDone,
 * from asset or from a task that reposts itself on the main thread until the request is done.
 */
#include "resources/assets/asset_records.h"

#include "platform/runtime/strings.h"
#include "platform/runtime/threads/threads.h"

namespace qx::Quarrix::VantelFramework {

using namespace Engine;

namespace {

// Empty entries vanish and later ones move down: "p|n||s|T" yields four fields, so Parse reads no
// types from it.
Array<std::string> Entries(std::string_view list, std::string_view separator) {
    return Array<std::string>(Strings::Split(list, separator, Strings::EmptyFields::Drop));
}

// "64,32" gives 64 at index 0 and 32 at index 1. A missing or unreadable number gives 0.
int SizeAt(const Array<std::string>& size, int index) {
    return index < size.Length() ? Strings::TryParseInt(size[index]).value_or(0) : 0;
}

/// The descriptor of the kind that the types ask for, with what that kind reads in its own way.
Ref<ResManager::AssetDesc> OfKind(const Array<std::string>& fields, const Array<std::string>& types) {
    using R = ResManager;
    // Redirect, DynTex and DynSprite count only as the sole type. The packed kinds are recognised
    // by the last entry, because the one before may carry the sprite prefix. Types exist only on
    // lines of five or more fields, so the branches they select may read fields[3] unchecked.
    const std::string last = types && !types.IsEmpty() ? types[types.Length() - 1] : "";
    const std::string only = types && types.Length() == 1 ? last : "";
    Ref<R::AssetDesc> desc = New<R::AssetDesc>();
    if (only == "Redirect") {
        const auto redirected = New<R::AssetDesc_FromManifest>();
        redirected->Name = Strings::ToLower(fields[1]);
        // "UI/Icons" becomes "ui_icons.ab".
        redirected->BundleName = Strings::Replace(Strings::ToLower(fields[2]), "/", "_") + ".ab";
        return redirected;
    }
    if (last == "PackedTex" || last == "NewPackedTex") {
        desc =
            last == "PackedTex" ? Ref<R::AssetDesc>(New<R::AssetDesc_PackedTex>()) : New<R::AssetDesc_NewPackedTex>();
        desc->Name = fields[1];
        desc->DepBundles = {fields[2]};
        // For the types "ui*x,PackedTex" this keeps {"ui", "x"}; with "PackedTex" alone there is
        // no prefix.
        desc->Types = types.Length() >= 2 ? Entries(types[0], "*") : nullptr;
        return desc;
    }
    if (only == "DynTex") {
        const auto texture = New<R::AssetDesc_DynTex>();
        texture->Width = SizeAt(Entries(fields[3], ","), 0);
        texture->Height = SizeAt(Entries(fields[3], ","), 1);
        desc = texture;
    } else if (only == "DynSprite") {
        desc = New<R::AssetDesc_DynSprite>();
    }
    desc->Name = fields[1];
    // "a<b" gives {"a", "b"}. A line of two fields leaves the list null, not empty.
    desc->DepBundles = fields.Length() > 2 ? Entries(fields[2], "<") : nullptr;
    desc->Types = types;
    return desc;
}

}

Ref<ResManager::AssetDesc> ResManager::AssetDesc::Parse(std::string_view line) {
    const Array<std::string> fields = Entries(line, "|");
    // OfKind reads fields[1] unconditionally.
    if (fields.Length() < 2)
        return nullptr;
    const Ref<AssetDesc> desc = OfKind(fields, fields.Length() >= 5 ? Entries(fields[4], ",") : nullptr);
    desc->Path = fields[0];
    return desc;
}

int ResManager::AssetBundleInfo::Release() {
    if (--RefCnt <= 0 && !Permanent)
        Unload(true);
    return RefCnt;
}

void ResManager::AssetBundleInfo::Unload(bool withObjects) {
    // Bundle is cleared before the unload, so a second call finds nothing to do.
    if (const Ref<AssetBundle> bundle = std::exchange(Bundle, nullptr))
        bundle->Unload(withObjects);
}

// Clearing the object leaves AssetLiveRefCnt as it was.
void ResManager::AssetInfo::Asset(const Ref<Object>& value) {
    asset = value;
    if (value)
        AssetLiveRefCnt = 1;
}

bool ResManager::AssetInfo::Release() {
    --RefCnt;
    return false;
}

// Both collections are taken out of the record before they are walked, so calling this twice does
// not give a bundle's count back twice.
void ResManager::AssetInfo::Destroy() {
    asset = nullptr;
    if (const auto subAssets = std::exchange(SubAssets, nullptr))
        for (const auto& [type, record] : subAssets)
            record->Destroy();
    if (const auto bundles = std::exchange(DepBundles, nullptr))
        for (const Ref<AssetBundleInfo>& bundle : bundles)
            bundle->Release();
}

// A type without a sub-record gives none; the record's own object is not offered instead.
Ref<Object> ResManager::AssetInfo::Held(const Type* type) const {
    const Ref<AssetInfo> record = type && SubAssets ? SubAssets.GetOr(type, nullptr) : nullptr;
    const Ref<Object> held = !type ? Asset() : record ? record->Asset() : nullptr;
    return held ? held : nullptr;
}

Ref<ResManager::AssetInfo> ResManager::AssetInfo::Slot(const Type* type) {
    if (!type)
        return this;
    if (!SubAssets)
        SubAssets = {};
    // A request still loading into the earlier sub-record keeps that one alive and finishes there,
    // so it cannot overwrite what is stored in the new one.
    SubAssets.Set(type, New<AssetInfo>());
    return SubAssets[type];
}

ResManager::LoadResAsyncRequest::LoadResAsyncRequest(Ref<AsyncOperation> asyncOp, Ref<AssetInfo> info)
    : LoadResAsyncRequest(std::move(asyncOp), std::move(info), nullptr) {}

ResManager::LoadResAsyncRequest::LoadResAsyncRequest(Ref<AsyncOperation> asyncOp, Ref<AssetInfo> info,
                                                     Conversion funcConvert)
    : operation(std::move(asyncOp)), _info(std::move(info)), _funcConvert(std::move(funcConvert)) {
    WatchFromNextFrame();
}

void ResManager::LoadResAsyncRequest::asyncOp(Ref<AsyncOperation> value) {
    // Follows the chain of requests before anything is assigned, so a refused value changes
    // nothing. If A waits for B, giving B the operation A reaches B on the second step and throws.
    for (Ref<AsyncOperation> step = value; step;) {
        if (step == this)
            throw ArgumentException("A load request cannot wait for itself.");
        const Ref<LoadResAsyncRequest> request = TryCast<LoadResAsyncRequest>(step);
        step = request ? request->operation : nullptr;
    }
    operation = std::move(value);
}

bool ResManager::LoadResAsyncRequest::isDone() {
    // Saving first means that once this returns true, asset has its final value.
    SaveLoadedAsset();
    return !operation || _loaded;
}

Ref<EngineObject> ResManager::LoadResAsyncRequest::asset() {
    SaveLoadedAsset();
    return _loadedObj;
}

void ResManager::LoadResAsyncRequest::SaveLoadedAsset() {
    MainThread::Require("A load request");
    const RecursionGuard guard;
    if (_loaded || !operation || !operation->isDone())
        return;
    // Set before the conversion runs, so a conversion that comes back to this request returns
    // early instead of converting again.
    _loaded = true;
    const Ref<AssetBundleRequest> load = TryCast<AssetBundleRequest>(operation);
    // Any other kind of operation hands null to the conversion, which must then find its input
    // itself.
    const Ref<EngineObject> loaded = load ? load->asset() : nullptr;
    const Conversion convert = std::exchange(_funcConvert, nullptr);
    _loadedObj = convert ? convert(loaded) : loaded;
    // Only a record that still refers to this request is updated. If a blocking load has stored an
    // object meanwhile, that object stays. A null result clears the record.
    if (const Ref<AssetInfo> record = std::exchange(_info, nullptr); record && record->Asset() == this)
        record->Asset(_loadedObj);
}

void ResManager::LoadResAsyncRequest::WatchFromNextFrame() {
    // The result must be stored even if nobody asks for it.
    MainThread::Post([self = Ref(this)] {
        if (!self->isDone())
            self->WatchFromNextFrame();
    });
}

}
