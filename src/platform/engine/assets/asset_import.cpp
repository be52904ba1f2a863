#include "platform/engine/assets/asset_import.h"

#include "platform/engine/assets/model_import.h"

#include "platform/engine/assets/text_asset.h"
#include "platform/engine/audio/audio_clip.h"
#include "platform/engine/canvas/text/font.h"
#include "platform/engine/render/shader.h"
#include "platform/engine/render/sprite.h"
#include "platform/engine/scene/member_reader.h"
#include "platform/runtime/strings.h"

#include <filesystem>

namespace qx::Engine {

namespace {

using Objects = std::vector<Ref<EngineObject>>;

Ref<Sprite> CutSprite(const Ref<Texture2D>& texture, const Json::Map& description, const ContentFile& file) {
    const Ref<Sprite> sprite = New<Sprite>();
    sprite->name(description.GetOr("name", StemOf(file.path)).ToString());
    sprite->texture(texture);
    description.Remove("name");
    Value target = sprite;
    MemberReader(file).ReadMembers(description, target, "sprites");
    return sprite;
}

Objects ImportPicture(const AssetSource& source) {
    const Ref<Texture2D> texture = New<Texture2D>(1, 1);
    // Named before it is read, so that a damaged file is named in the error.
    texture->name(StemOf(source.file.path));
    texture->LoadImage(ToBytes(source.file.text));
    if (!source.meta.GetOr("repeats", false).As<bool>())
        texture->wrapMode = TextureWrapMode::Clamp;
    Objects objects{texture};
    for (const Value& description : source.meta.GetOr("sprites", Json::Items{Json::Map()}).As<Json::Items>())
        objects.emplace_back(CutSprite(texture, description.As<Json::Map>(), source.file));
    return objects;
}

Objects ImportTemplate(const AssetSource& source) {
    return {ReadTemplate(source.file)};
}

Objects ImportData(const AssetSource& source) {
    const Ref<EngineObject> asset = Cast<EngineObject>(ReadDataObject(source.file));
    if (const Ref<DataAsset> data = TryCast<DataAsset>(asset))
        data->OnAfterDeserialize();
    return {asset};
}

template <class Asset>
Objects FromText(const AssetSource& source) {
    return {New<Asset>(source.file.text)};
}

template <class Asset>
Objects FromBytes(const AssetSource& source) {
    return {New<Asset>(ToBytes(source.file.text))};
}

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
    {".controller", ImportData},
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
    const std::string extension = source.meta.GetOr("as", ExtensionOf(source.file.path)).ToString();
    if (extension == sceneExtension)
        return {};
    const auto importer = std::ranges::find(importers, extension, [](const auto& entry) { return entry.first; });
    const Objects objects = importer == std::end(importers) ? FromText<TextAsset>(source) : importer->second(source);
    // Templates and shaders bring their own names.
    if (objects.front()->name().empty())
        objects.front()->name(StemOf(source.file.path));
    return objects;
}

std::string StemOf(std::string_view path) {
    return std::filesystem::path(path).stem();
}

std::string ExtensionOf(std::string_view path) {
    return Strings::ToLower(std::filesystem::path(path).extension().string());
}

}
