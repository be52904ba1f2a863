/*
 * Keeps the table of recorded versions in two places, a text file in the update folder and a
 * mirror table among the Lua globals, and writes listings of the loaded assets. Lookups go to the
 * mirror, which is filled from the file when it is first wanted. Recording a version rewrites the
 * file and then sets the mirror. A bundle carries its own name and version in a "version" asset,
 * and the number recorded under that name decides whether the bundle is out of date.
 */
#include "app/components/lua_behaviour.h"
#include "platform/runtime/io/files.h"
#include "platform/runtime/strings.h"
#include "resources/assets/res_tables.h"
#include "resources/updates/update_files.h"
#include "script/dynamic/model/dynamic_helper.h"

#include <fmt/format.h>

namespace qx::Quarrix::VantelFramework {

using namespace Engine;
using Vesper::LuaTable;

namespace {

constexpr const char* mirrorPath = "exports.___resver";

std::string VersionFile() {
    return InUpdateFolder("version.txt");
}

/// In the order in which the names were last recorded.
Dictionary<std::string, int> ReadVersionFile() {
    const Dictionary<std::string, int> versions;
    for (const std::string& line : LinesOf(Files::Exists(VersionFile()) ? ReadText(VersionFile()) : "")) {
        if (const auto [name, version] = VersionRecord::Parse(line); !name.empty()) {
            // Removing first moves a repeated name to the end: "a|1", "b|2", "a|3" gives b=2 and
            // then a=3.
            versions.Remove(name);
            versions.Set(name, version);
        }
    }
    return versions;
}

Ref<LuaTable> FindMirror() {
    return LuaBehaviour::luaEnv()->Global()->GetInPath<LuaTable>(mirrorPath);
}

Ref<LuaTable> NewMirror() {
    const Ref<LuaTable> mirror = LuaBehaviour::luaEnv()->NewTable();
    LuaBehaviour::luaEnv()->Global()->SetInPath(mirrorPath, mirror);
    return mirror;
}

// A bundle without that asset gives an empty name and version 0.
VersionRecord VersionOf(AssetBundle& bundle) {
    const Ref<TextAsset> record = bundle.LoadAsset<TextAsset>("version");
    return VersionRecord::Parse(record ? record->text() : "");
}

// Ends with a comma too: "a" and "b" give "a,b,". A null or empty array gives an empty string.
std::string EachWithComma(const Array<std::string>& names) {
    return names && !names.IsEmpty() ? fmt::format("{},", fmt::join(names.Items(), ",")) : "";
}

}

Ref<LuaTable> ResManager::GetCachedVersion() {
    // Once there is a mirror, the file is not read here again until ResetCacheVersion drops the
    // mirror.
    if (const Ref<LuaTable> mirror = FindMirror())
        return mirror;
    const Ref<LuaTable> mirror = NewMirror();
    for (const auto& [name, version] : ReadVersionFile())
        mirror->Set(name, version);
    return mirror;
}

// With 5 recorded, version 6 is out of date, while 5 and 4 are not. A negative version, or a name
// with no recorded number, is out of date whatever else holds.
bool ResManager::IsCachedAssetOutOfDate(const std::string& name, int version) {
    const std::optional<int> recorded = RecordedVersion(name);
    return !recorded || version < 0 || *recorded < version;
}

std::optional<int> RecordedVersion(const std::string& name) {
    const Value stored = ResManager::GetCachedVersion()->Get(name);
    // Scripts can reach the mirror by its global path, so a version may also be text there. Text
    // that is no number counts as not recorded.
    if (stored.IsNumber())
        return DynamicHelper::ConvertType<int>(stored);
    return stored.IsString() ? Strings::TryParseInt(stored.AsString()) : std::nullopt;
}

bool ResManager::IsCachedBundleOutOfDate(const Ref<AssetBundle>& bundle) {
    // A step that returns true keeps the version from being recorded, so this call only asks.
    return IsCachedBundleOutOfDateThenUpdate(bundle, [](const std::string&, int) { return true; });
}

bool ResManager::IsCachedBundleOutOfDateThenUpdate(const Ref<AssetBundle>& bundle, const UpdateStep& doUpdate) {
    if (!bundle)
        return false;
    const auto [name, version] = VersionOf(*bundle);
    if (!IsCachedAssetOutOfDate(name, version))
        return false;
    // A step that returns true has taken over the recording. With no step, or one that returns
    // false, the version is recorded here.
    if (!doUpdate || !doUpdate(name, version))
        RecordCacheVersion(name, version);
    return true;
}

void ResManager::RecordCacheVersion(const std::string& name, int version) {
    if (name.empty())
        return;
    const Dictionary<std::string, int> versions = ReadVersionFile();
    versions.Remove(name);
    versions.Set(name, version);
    std::string text;
    for (const auto& [key, value] : versions)
        text += fmt::format("{}|{}\r\n", key, value);
    // The file comes first: if this raises, the mirror still holds the old version.
    Install(text, VersionFile());

    const Ref<LuaTable> mirror = FindMirror();
    (mirror ? mirror : NewMirror())->Set(name, version);
}

void ResManager::ResetCacheVersion() {
    PlatDependant::DeleteFile(VersionFile());
    // The next GetCachedVersion finds no mirror and builds one from the file, which is gone by
    // then.
    if (const Ref<Vesper::LuaEnv> env = LuaBehaviour::luaEnv())
        env->Global()->SetInPath(mirrorPath, nullptr);
}

void ResManager::DumpLoadedAssets() {
    std::string text;
    for (const auto& [path, record] : ResTables::Get().LoadedAssets)
        DumpLoadedAssetsImpl(text, record, 0);
    const std::string time = DateTime::Now().ToString("yyyy_MM_dd_hh_mm_ss_fff");
    Install(text + "\n", fmt::format("{0}/LoadedAssets_{1}.log", UpdatePath(), time));
}

void ResManager::DumpLoadedAssetsImpl(std::string& sb, const Ref<AssetInfo>& assetInfo, int indent) {
    const RecursionGuard guard;
    // Scripts may call this too, and an indentation is never that deep.
    if (indent < 0 || indent > 100)
        throw ArgumentOutOfRangeException("The indentation is from 0 to 100.");
    // An entry without a description is left out together with its subassets.
    if (!assetInfo || !assetInfo->Desc)
        return;
    const AssetDesc& desc = *assetInfo->Desc;
    // The range check above matters here, since the cast would turn a negative indentation into a
    // huge count. An indentation of 2 gives 8 spaces.
    sb.append(4 * static_cast<size_t>(indent), ' ');
    sb += fmt::format("Name={0}, RefCnt={1}, LiveRefCnt={2}, Permant={3}, Path={4}, Types={5}, DepBundles={6}\n",
                      desc.Name, assetInfo->RefCnt, assetInfo->AssetLiveRefCnt, Value(desc.Permanent).ToString(),
                      desc.Path, EachWithComma(desc.Types), EachWithComma(desc.DepBundles));
    if (assetInfo->SubAssets)
        for (const auto& [type, subAsset] : assetInfo->SubAssets)
            DumpLoadedAssetsImpl(sb, subAsset, indent + 1);
}

}
