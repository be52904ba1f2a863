/*
 * Settles at construction whether the package is a zip or a folder, and that one choice then
 * decides how the paths are formed and how the first scene is read. The constructor also probes
 * the package, so a wrong location raises there and not at the first read.
 */
#include "app/startup/package.h"

#include "platform/engine/assets/asset_bundle.h"
#include "platform/runtime/io/files.h"
#include "platform/runtime/io/zip_archive.h"

#include <fmt/format.h>

#include <filesystem>

namespace qx::Startup {

namespace {

constexpr const char* firstScene = "assets/boot.vantel";

}

Package::Package(const std::string& location)
    : path(std::filesystem::weakly_canonical(std::filesystem::absolute(location))),
      isZip(!std::filesystem::is_directory(path)) {
    // A path that does not exist also counts as a zip here. The archive is opened just for the
    // error it may raise, and is not kept.
    if (isZip)
        New<ZipArchive>(path);
    else if (!std::filesystem::is_directory(path + "/assets"))
        throw DirectoryNotFoundException(fmt::format("The package has no folder assets: \"{}\"", path));
}

void Package::Describe(Engine::ApplicationSettings& settings) const {
    settings.platform = isZip ? Engine::RuntimePlatform::Android : Engine::RuntimePlatform::Desktop;
    settings.dataPath = path;
    settings.streamingAssetsPath = isZip ? fmt::format("jar:file://{}!/assets", path) : path + "/assets";
}

Engine::ContentFile Package::FirstScene() const {
    if (!isZip)
        return {firstScene, Files::ReadAll(fmt::format("{}/{}", path, firstScene)), Engine::AssetBundle::Resolve};
    const Ref<ZipArchive> archive = New<ZipArchive>(path);
    const std::optional<ZipEntry> entry = archive->Find(firstScene);
    if (!entry)
        throw FileNotFoundException(fmt::format("The package has no {}: \"{}\"", firstScene, path));
    return {firstScene, archive->Open(*entry)->ReadToEnd(), Engine::AssetBundle::Resolve};
}

}
