/*
 * Picks an importer for one bundle file by its extension and gives back the objects it makes, the
 * main one first. `ImportAsset` looks the extension up in the `importers` table, falls back to a
 * text asset, and names the first object after the file if it has no name yet. Pictures,
 * templates, data objects and controllers have importers here, models have theirs in
 * `ImportModel`, and assets made straight from text or bytes share two function templates.
 * Controllers are searched for missing clips before they are read.
 */
#include "platform/engine/assets/asset_import.h"

#include "platform/engine/assets/model_import.h"

#include "platform/engine/animator/animation_clip.h"
#include "platform/engine/assets/text_asset.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/canvas/text/font.h"
#include "platform/engine/render/shader.h"
#include "platform/engine/render/sprite.h"
#include "platform/engine/scene/member_reader.h"
#include "platform/runtime/console.h"
#include "platform/runtime/strings.h"

#include <fmt/format.h>

#include <filesystem>

namespace qx::Engine {

namespace {

using Objects = std::vector<Ref<EngineObject>>;

Ref<Sprite> CutSprite(const Ref<Texture2D>& texture, const Json::Map& description, const ContentFile& file) {
    const Ref<Sprite> sprite = New<Sprite>();
    sprite->name(description.GetOr("name", StemOf(file.path)).ToString());
    sprite->texture(texture);
    // The name is set by hand above and taken out here, so that the reader below does not meet it
    // as a member of the sprite.
    description.Remove("name");
    Value target = sprite;
    MemberReader(file).ReadMembers(description, target, "sprites");
    return sprite;
}

Objects ImportPicture(const AssetSource& source) {
    // The size is only a placeholder until `LoadImage` reads the picture.
    const Ref<Texture2D> texture = New<Texture2D>(1, 1);
    // Named before it is read, so that a damaged file is named in the error.
    texture->name(StemOf(source.file.path));
    texture->LoadImage(ToBytes(source.file.text));
    if (!source.meta.GetOr("repeats", false).As<bool>())
        texture->wrapMode = TextureWrapMode::Clamp;
    Objects objects{texture};
    // Without a "sprites" key there is one empty description, which gives one sprite named after
    // the file. An empty list gives a texture without sprites.
    for (const Value& description : source.meta.GetOr("sprites", Json::Items{Json::Map()}).As<Json::Items>())
        objects.emplace_back(CutSprite(texture, description.As<Json::Map>(), source.file));
    return objects;
}

Objects ImportTemplate(const AssetSource& source) {
    return {ReadTemplate(source.file)};
}

Objects ImportData(const AssetSource& source) {
    const Ref<EngineObject> asset = Cast<EngineObject>(ReadDataObject(source.file));
    // Only a `DataAsset` has this step, and it must come after its members are read. Other
    // objects, such as materials, are returned as they were read.
    if (const Ref<DataAsset> data = TryCast<DataAsset>(asset))
        data->OnAfterDeserialize();
    return {asset};
}

/// A clip that a controller's state names and that is not there, with that state.
struct MissingClip {
    std::string clip;
    std::string state;
};

/// Whether `json` names, by path, a clip that is not there, which is then added to `missing`.
bool NamesMissingClip(const ContentFile& file, const Value& json, const std::string& state,
                      std::vector<MissingClip>& missing) {
    // Values that are not text, and text that starts with '#', are not looked up as paths here,
    // and stay in the JSON for the reader.
    if (!json.IsString() || json.AsString().starts_with('#'))
        return false;
    const std::string& path = json.AsString();
    const Ref<EngineObject> found = file.resolveAsset ? file.resolveAsset(path, TypeOf<AnimationClip>()) : nullptr;
    // An asset of another type under that path counts as missing too, and so does every path when
    // the file has no resolver.
    if (TryCast<AnimationClip>(found))
        return false;
    missing.push_back({path, state});
    return true;
}

/// One error for all the clips of a controller that are not there, naming the first few: a bundle of clips that is
/// missing as a whole is one cause, and its controller would otherwise say so for each of its states.
void SayMissingClips(const ContentFile& file, const std::vector<MissingClip>& missing) {
    if (missing.size() == 1) {
        Console::Error(fmt::format("The controller \"{}\" plays the clip \"{}\" in its state \"{}\", but there is no "
                                   "such clip: the state plays nothing.",
                                   file.path, missing[0].clip, missing[0].state));
        return;
    }
    if (missing.empty())
        return;
    // With five clips missing, three are listed and the text ends in "and 2 more"; with three,
    // nothing is added.
    constexpr size_t named = 3;
    std::string list;
    for (size_t index = 0; index < std::min(named, missing.size()); ++index)
        list +=
            fmt::format("{}\"{}\" in its state \"{}\"", index ? ", " : "", missing[index].clip, missing[index].state);
    if (missing.size() > named)
        list += fmt::format(" and {} more", missing.size() - named);
    Console::Error(
        fmt::format("The controller \"{}\" plays {} clips that are not there: {}; those states play nothing.",
                    file.path, missing.size(), list));
}

/// A controller whose states name clips that are not there still loads: those states, or those children of a blend
/// tree, play nothing, and the others play as they are.
Objects ImportController(const AssetSource& source) {
    const MemberReader reader(source.file);
    const Json::Map json = reader.Parse();
    reader.NamedType(json, "");
    // A key that is absent or holds something other than a list gives an empty list, so this
    // search passes over odd content and leaves it to the read at the end to judge.
    const auto listAt = [](const Json::Map& map, const char* key) {
        const Value* found = map.Find(key);
        return found && found->Is<Json::Items>() ? found->As<Json::Items>() : Json::Items();
    };
    std::vector<MissingClip> missing;
    for (const Value& layer : listAt(json, "layers")) {
        if (!layer.Is<Json::Map>())
            continue;
        for (const Value& state : listAt(layer.As<Json::Map>(), "states")) {
            if (!state.Is<Json::Map>())
                continue;
            // The map is a handle to shared contents: removing "motion" through it, or through a
            // child below, changes the `json` that is read at the end. That is why the search must
            // come before the read.
            const auto stateMap = state.As<Json::Map>();
            const Value* named = stateMap.Find("name");
            const std::string stateName = named && named->IsString() ? named->AsString() : std::string();
            if (const Value* motion = stateMap.Find("motion");
                motion && NamesMissingClip(source.file, *motion, stateName, missing))
                stateMap.Remove("motion");
            for (const Value& child : listAt(stateMap, "children"))
                if (child.Is<Json::Map>())
                    if (const Value* motion = child.As<Json::Map>().Find("motion");
                        motion && NamesMissingClip(source.file, *motion, stateName, missing))
                        child.As<Json::Map>().Remove("motion");
        }
    }
    SayMissingClips(source.file, missing);
    return {
        Cast<EngineObject>(reader.At("", [&] { return reader.Read(json, TypeOf<Value>(), "").As<Ref<Object>>(); }))};
}

template <class Asset>
Objects FromText(const AssetSource& source) {
    return {New<Asset>(source.file.text)};
}

template <class Asset>
Objects FromBytes(const AssetSource& source) {
    return {New<Asset>(ToBytes(source.file.text))};
}

// Keys are compared exactly, so a new one must be in lower case and start with its dot, as
// `ExtensionOf` gives it. An extension without a row becomes a `TextAsset`.
constexpr std::pair<std::string_view, Objects (*)(const AssetSource&)> importers[] = {
    {".png", ImportPicture},
    {".jpg", ImportPicture},
    {".jpeg", ImportPicture},
    {".prefab", ImportTemplate},
    {".asset", ImportData},
    {".mat", ImportData},
    {".mesh", ImportData},
    {".anim", ImportData},
    {".shader", FromText<Shader>},
    {".controller", ImportController},
    {".overridecontroller", ImportData},
    {".glb", ImportModel},
    {".gltf", ImportModel},
    {".ttf", FromBytes<Font>},
    {".otf", FromBytes<Font>},
    {".wav", FromBytes<AudioClip>},
    {".mp3", FromBytes<AudioClip>},
    {".ogg", FromBytes<AudioClip>},
};

}

Objects ImportAsset(const AssetSource& source) {
    // The meta key "as" overrides the extension and is used as written: ".png" works, but "png" or
    // ".PNG" match no row and give a text asset.
    const std::string extension = source.meta.GetOr("as", ExtensionOf(source.file.path)).ToString();
    // Scenes are loaded by name through the bundle's scene source, so as assets they have no
    // objects.
    if (extension == sceneExtension)
        return {};
    const auto importer = std::ranges::find(importers, extension, [](const auto& entry) { return entry.first; });
    // The lines below use the first object without a check, so an importer must return at least
    // one or raise.
    const Objects objects = importer == std::end(importers) ? FromText<TextAsset>(source) : importer->second(source);
    // Templates and shaders bring their own names.
    if (objects.front()->name().empty())
        objects.front()->name(StemOf(source.file.path));
    return objects;
}

// Only the last extension is cut off: "a/b.tar.gz" gives "b.tar" here and ".gz" below.
std::string StemOf(std::string_view path) {
    return std::filesystem::path(path).stem();
}

std::string ExtensionOf(std::string_view path) {
    return Strings::ToLower(std::filesystem::path(path).extension().string());
}

}
