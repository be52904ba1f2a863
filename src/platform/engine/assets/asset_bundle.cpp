/*
 * Opens zip archives as bundles and turns their entries into engine objects when they are asked
 * for. Each bundle enters `openBundles` through `Open` and leaves it in `TearDown`; asset paths,
 * scene names and the sweep are all served by walking that list. A load goes from a name to an
 * index through `FindEntry` and on to `ObjectsOf`, which imports the file and keeps its objects in
 * the entry for the next call. Asynchronous requests are the same loads, posted to the main
 * thread.
 */
#include "platform/engine/assets/asset_bundle.h"

#include "platform/engine/assets/asset_import.h"
#include "platform/engine/assets/resources.h"
#include "platform/engine/scene/scene_manager.h"
#include "platform/runtime/console.h"
#include "platform/runtime/io/files.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/threads/threads.h"

namespace qx::Engine {

namespace {

using Objects = Array<Ref<EngineObject>>;

constexpr std::string_view metaExtension = ".meta";

/// The newest first.
std::vector<Ref<AssetBundle>> openBundles;

// The entry's own reference is the one that is counted, so a count of 1 means that nobody outside
// the bundle holds the object.
bool IsUnused(const Ref<EngineObject>& object) {
    return object.AsObject() && object->ReferenceCount() == 1;
}

}

Ref<AssetBundleRequest> AssetBundleRequest::Start(Load load) {
    const Ref<AssetBundleRequest> request = New<AssetBundleRequest>();
    // The posted function holds the request, which therefore lives until the load has run, even if
    // the caller drops it.
    MainThread::Post([request, load = std::move(load)] {
        // Set before the load, so that a load that raises still leaves the request done, with
        // nothing in it.
        request->hasRun = true;
        request->loaded = load();
    });
    return request;
}

Ref<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
    // The last '!' splits the path: "a.zip!b.zip" opens the entry "b.zip" of "a.zip". A file that
    // exists under the whole name goes first, so a plain path may contain the mark.
    const size_t mark = path.rfind('!');
    if (mark == std::string::npos || Files::Exists(path))
        return Open([&] { return New<ZipArchive>(path); });
    return Open([&] { return New<ZipArchive>(path.substr(0, mark))->OpenNested(path.substr(mark + 1)); });
}

Ref<AssetBundle> AssetBundle::LoadFromMemory(const Bytes& bytes) {
    return Open([&] { return New<ZipArchive>("memory", std::string(ViewOf(bytes))); });
}

Ref<AssetBundle> AssetBundle::LoadFromEntry(const Ref<ZipArchive>& container, const std::string& entryName) {
    return Open([&] { return container->OpenNested(entryName); });
}

Ref<AssetBundle> AssetBundle::Open(const std::function<Ref<ZipArchive>()>& openArchive) {
    MainThread::Require("AssetBundle");
    // A static is initialised once, so the scene source is registered at the first open only.
    // `FindScene` walks all open bundles, and needs no registration for each.
    [[maybe_unused]] static const bool servesScenes = (SceneManager::AddSource(FindScene), true);
    try {
        // The archive is opened before the insertion, so a failure leaves the list as it was. The
        // front place lets a newer bundle hide assets and scenes of the same name in older ones.
        return *openBundles.insert(openBundles.begin(), New<AssetBundle>(openArchive()));
    } catch (const IOException&) {
        return nullptr;
    }
}

AssetBundle::AssetBundle(Ref<ZipArchive> source) : archive(std::move(source)) {
    for (const ZipEntry& file : archive->Entries()) {
        if (file.IsFolder() || file.name.ends_with(metaExtension))
            continue;
        const std::string name = Strings::ToLower(file.name);
        // A full name is assigned, but a short one is only added where the key is free. With
        // "ui/Icon.png" before "ui/Icon.mat", "ui/icon" gives the picture, and "ui/icon.mat" still
        // gives the material.
        byName[name] = entries.size();
        byName.emplace(name.substr(0, name.size() - ExtensionOf(name).size()), entries.size());
        entries.push_back({file, archive->Find(file.name + std::string(metaExtension))});
    }
}

Array<std::string> AssetBundle::GetAllAssetNames() const {
    const Array<std::string> names;
    for (const Entry& entry : entries)
        names.Items().push_back(Strings::ToLower(entry.file.name));
    return names;
}

Ref<EngineObject> AssetBundle::LoadAsset(std::string_view name, const Type* type) {
    const Objects found = LoadAssetWithSubAssets(name, type);
    return found.IsEmpty() ? nullptr : found[0];
}

Objects AssetBundle::LoadAssetWithSubAssets(std::string_view name, const Type* type) {
    const std::optional<size_t> index = FindEntry(name);
    const Objects found = index ? Objects(ObjectsOf(*index)) : Objects();
    // `ObjectsOf` gives a copy of the entry's list, so leaving out other types here takes nothing
    // from what the bundle keeps.
    std::erase_if(found.Items(),
                  [&](const Ref<EngineObject>& object) { return type && !type->IsInstanceOfType(object); });
    return found;
}

Objects AssetBundle::LoadAllAssets() {
    const Objects all;
    for (const std::string& name : GetAllAssetNames())
        std::ranges::copy(LoadAssetWithSubAssets(name).Items(), std::back_inserter(all.Items()));
    return all;
}

Ref<AssetBundleRequest> AssetBundle::LoadAssetAsync(std::string name, const Type* type) {
    return LoadAssetWithSubAssetsAsync(std::move(name), type);
}

Ref<AssetBundleRequest> AssetBundle::LoadAssetWithSubAssetsAsync(std::string name, const Type* type) {
    // The bundle is held until the load runs. If it is torn down before that, its names are gone
    // and the request comes out empty.
    return AssetBundleRequest::Start(
        [self = Ref(this), name = std::move(name), type] { return self->LoadAssetWithSubAssets(name, type); });
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    MainThread::Require("AssetBundle");
    // Each list is taken out of its entry before its objects are destroyed, and the size is read
    // again at each step, in case the entries are cleared meanwhile.
    for (size_t i = 0; unloadAllLoadedObjects && i < entries.size(); ++i)
        for (const Ref<EngineObject>& object : std::exchange(entries[i].objects, {}))
            DestroyImmediate(object);
    DestroyImmediate(this);
}

void AssetBundle::SweepUnused() {
    MainThread::Require("AssetBundle");
    // Letting go of a material may leave its texture unused.
    while (std::ranges::count_if(std::vector(openBundles), &AssetBundle::DropUnused) > 0) {
    }
}

bool AssetBundle::DropUnused() {
    bool hasDropped = false;
    for (Entry& entry : entries) {
        // Sprites hold their texture, so a picture goes as a whole or not at all.
        const auto sprites = static_cast<int>(entry.objects.size()) - 1;
        // A texture with two sprites must count 3: one reference from the entry and one from each
        // sprite. A fourth means an outside holder, and the entry stays. An entry with nothing
        // loaded gives -1 and is passed over.
        if (sprites >= 0 && entry.objects[0]->ReferenceCount() == 1 + sprites &&
            std::all_of(entry.objects.begin() + 1, entry.objects.end(), IsUnused)) {
            entry.objects.clear();
            hasDropped = true;
        }
    }
    return hasDropped;
}

Ref<EngineObject> AssetBundle::Resolve(const std::string& path, const Type* type) {
    const auto holder =
        std::ranges::find_if(openBundles, [&](const Ref<AssetBundle>& bundle) { return bundle->Contains(path); });
    // Built-in resources are asked only when no open bundle has the path: a bundle that has it,
    // but not of the type, gives none. The extra reference holds the bundle during the load.
    return holder == openBundles.end() ? Resources::Load(path, type) : Ref(*holder)->LoadAsset(path, type);
}

std::optional<ContentFile> AssetBundle::FindScene(const std::string& name) {
    for (const Ref<AssetBundle>& bundle : openBundles)
        for (const Entry& entry : bundle->entries)
            if (ExtensionOf(entry.file.name) == sceneExtension &&
                Strings::EqualsIgnoringCase(StemOf(entry.file.name), name))
                return bundle->Read(entry.file);
    return std::nullopt;
}

std::optional<size_t> AssetBundle::FindEntry(std::string_view name) const {
    MainThread::Require("AssetBundle");
    const auto found = byName.find(Strings::ToLower(name));
    return found == byName.end() ? std::nullopt : std::optional(found->second);
}

ContentFile AssetBundle::Read(const ZipEntry& entry) const {
    return {entry.name, archive->Open(entry)->ReadToEnd(), Resolve};
}

std::vector<Ref<EngineObject>> AssetBundle::ObjectsOf(size_t index) {
    // A copy, because the import may load other assets or tear this bundle down, and a reference
    // into `entries` would not outlive that.
    const Entry before = entries[index];
    const bool isWhole =
        !before.objects.empty() && std::ranges::all_of(before.objects, &Ref<EngineObject>::operator bool);
    // A file that is being loaded has come to name itself, and gets nothing.
    if (isWhole || before.isLoading)
        return isWhole ? before.objects : std::vector<Ref<EngineObject>>();

    entries[index].isLoading = true;
    std::vector<Ref<EngineObject>> objects;
    Guarded(before.file.name, [&] {
        objects = ImportAsset(
            {Read(before.file), before.meta ? Json::Parse(Read(*before.meta).text).As<Json::Map>() : Json::Map()});
    });
    // The entries may have been cleared during the import. Writing the entry anew also resets
    // `isLoading`, so a file that failed is tried again at the next load.
    if (index < entries.size())
        entries[index] = {before.file, before.meta, objects};
    return objects;
}

void AssetBundle::TearDown() {
    std::erase(openBundles, this);
    byName.clear();
    entries.clear();
    archive = nullptr;
}

Array<std::string> AssetBundleManifest::GetAllAssetBundles() const {
    const Array<std::string> names;
    for (const auto& [name, needed] : dependencies)
        names.Items().push_back(name);
    return names;
}

Array<std::string> AssetBundleManifest::GetAllDependencies(const std::string& bundleName) const {
    // The list is also the queue: if a needs b and c, and b needs a, it grows from {a} to {a, b,
    // c}. Names already in it are not added, which ends cycles, and the bundle itself is removed
    // last.
    const List<std::string> found{bundleName};
    for (const std::string& name : found)
        for (const std::string& needed : dependencies.GetOr(name, {}))
            if (!found.Contains(needed))
                found.Add(needed);
    found.RemoveAt(0);
    return Array<std::string>(found.Items());
}

}
