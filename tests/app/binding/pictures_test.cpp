#include "platform/engine/render/texture2d.h"
#include "support/uiworld_scripts.h"

#include <stb/stb_image_write.h>

namespace qx {
namespace {

using Testing::ConsoleCapture;
using Testing::RunUi;

std::string Jpeg(int width, int height) {
    const std::vector<Engine::Color32> pixels(size_t(width) * height, Engine::Color32(200, 30, 30, 255));
    std::string file;
    stbi_write_jpg_to_func([](void* text, void* data,
                              int size) { static_cast<std::string*>(text)->append(static_cast<char*>(data), size); },
                           &file, width, height, 4, pixels.data(), 90);
    return file;
}

TEST(UiPictures, AScriptsDamagedPictureIsRefusedByName) {
    const std::string jpeg = Jpeg(64, 64);
    const size_t scan = jpeg.find("\xFF\xDA");
    ASSERT_NE(scan, std::string::npos);
    const auto png = New<Engine::Texture2D>(4, 4)->EncodeToPNG();
    const std::string pngText(ViewOf(png));
    const ConsoleCapture console;
    RunUi(R"(
        local whole, cutScan, cutPng = ...
        local texture = CS.Engine.Texture2D(3, 1)
        texture.name = "crest"
        same(texture:LoadImage(cutScan), false)
        same(texture:LoadImage(cutPng), false)
        same(texture.width, 3)
        same(texture:LoadImage(whole), true)
        same(texture.width, 64)
    )",
          {ToBytes(jpeg), ToBytes(jpeg.substr(0, scan + (jpeg.size() - scan) / 2)),
           ToBytes(pngText.substr(0, pngText.size() - 20))});
    EXPECT_THAT(console.Errors(), testing::ElementsAre(testing::HasSubstr("The picture \"crest\" cannot be decoded"),
                                                       testing::HasSubstr("The picture \"crest\" cannot be decoded")));
}

}
}
