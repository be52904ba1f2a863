/*
 * Builds packages, zips and pictures for tests inside the scratch folder. PackContent writes the
 * given files out and runs the packing tool on them; UseContent then loads the resulting index,
 * while UseZippedPackage points the application's settings at the zip, which must have been packed
 * before it is read.
 */
#include "support/resources_content.h"

#include "platform/engine/frame/application.h"
#include "platform/engine/render/texture2d.h"
#include "resources/res_manager.h"
#include "support/process.h"

namespace qx::Testing {

using namespace Engine;

// The source folder is not emptied here, so files from an earlier call in the same test stay in
// it. A packing that fails throws with the tool's output as its message.
void PackContent(const ContentFiles& files, bool overSample) {
    const std::filesystem::path source = ScratchFolder() / "content";
    create_directories(source);
    for (const auto& [path, content] : files)
        WriteFile(source / path, content);
    std::vector<std::string> command{"/usr/bin/python3", QX_SOURCE_DIR "/tools/pack.py", "-o",
                                     ScratchFolder() / "package"};
    if (overSample)
        command.insert(command.end(), {QX_SOURCE_DIR "/sample", QX_BUILD_DIR "/sample_art"});
    // The test's own files come last, after the sample's folders, which they are to overlay.
    command.push_back(source);
    if (const Finished packing = RunCommand(command); packing.status != 0)
        throw IOException(packing.output);
}

void UseContent(const ContentFiles& files) {
    PackContent(files);
    ResManager::SplitResIndexAsyncAll(nullptr)->MoveNext();
}

void UseZippedPackage() {
    ApplicationSettings settings = Application::Settings();
    settings.platform = RuntimePlatform::Android;
    settings.dataPath = ScratchFolder() / "package.zip";
    settings.streamingAssetsPath = "jar:file://" + settings.dataPath + "!/assets";
    Application::Configure(settings);
}

// Contents are written under their index, so entry names with slashes or repeats cause no trouble
// on disk. The script pairs them again by counting the names from 0. In its last argument, 0 is
// zipfile's stored method and 8 its deflated one.
std::string ZipOf(const ContentFiles& entries) {
    constexpr const char* script = R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1] + "/made.zip", "w") as archive:
    for i, name in enumerate(sys.argv[2:]):
        archive.writestr(name, open(f"{sys.argv[1]}/{i}", "rb").read(), 0 if name.endswith(".ab") else 8)
)";
    const std::filesystem::path folder = ScratchFolder() / "zipping";
    std::vector<std::string> command{"/usr/bin/python3", "-c", script, folder};
    for (size_t i = 0; i < entries.size(); ++i) {
        WriteFile(folder / std::to_string(i), entries[i].second);
        command.push_back(entries[i].first);
    }
    RunCommand(command);
    return ReadFile(folder / "made.zip");
}

std::string PlainPng(int width, int height, uint32_t color) {
    const Ref<Texture2D> picture = New<Texture2D>(width, height);
    // For 0x336699 the shifts bring 0x33, 0x66 and 0x99 into the lowest byte in turn.
    std::ranges::fill(picture->RawPixels(), Color32(color >> 16, color >> 8, color, 255));
    return std::string(ViewOf(picture->EncodeToPNG()));
}

}
