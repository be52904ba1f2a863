/*
 * Checks the textures of the engine through what comes back from them: files are encoded and
 * decoded again, pixels are blitted into a render texture and read from the active one, and misuse
 * must raise. Most expectations lean on the 2 by 2 picture of FourColors, whose four pixels all
 * differ, so that a flipped or shifted picture shows. Because ReadPixel reads from whatever is
 * active, a test makes its target active before it reads. The count of live device handles is also
 * shared, which is why the test of spares measures differences from a starting count.
 */
#include "platform/engine/render/device/gpu_handle.h"
#include "platform/engine/render/graphics.h"
#include "platform/engine/render/sprite.h"
#include "support/frames.h"
#include "support/screen_pixels.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

namespace qx::Engine {
namespace {

using namespace Testing;

// Pixels run from the bottom row up: red is (0, 0), green (1, 0), blue (0, 1) and the transparent
// white (1, 1). Point filtering keeps the colours unmixed when the picture is drawn larger.
Ref<Texture2D> FourColors(TextureFormat format = TextureFormat::RGBA32) {
    const auto texture = New<Texture2D>(2, 2, format);
    texture->SetPixels({Color::red(), Color::green(), Color::blue(), Color(1, 1, 1, 0)});
    texture->filterMode = FilterMode::Point;
    return texture;
}

TEST(Textures, PngFilesRunFromTheTopAndComeBackTheSame) {
    for (const auto [format, channels] : {std::pair(TextureFormat::RGBA32, 4), std::pair(TextureFormat::RGB24, 3)}) {
        const Ref<Texture2D> original = FourColors(format);
        const Bytes file = original->EncodeToPNG();
        int width = 0, height = 0, found = 0;
        // The last argument asks for three channels per pixel whatever the file has, while `found`
        // still reports the file's own count, 4 or 3.
        stbi_uc* rows = stbi_load_from_memory(file.Items().data(), file.Length(), &width, &height, &found, 3);
        ASSERT_TRUE(rows);
        EXPECT_EQ(found, channels);
        // A PNG starts with its top row, so the first pixel is blue, the one at (0, 1), and not
        // the red of (0, 0).
        EXPECT_THAT(std::vector(rows, rows + 3), testing::ElementsAre(0, 0, 255));
        stbi_image_free(rows);

        // Starts at another size, so the comparison also proves that loading takes over the size
        // of the file.
        const auto copy = New<Texture2D>(1, 1);
        ASSERT_TRUE(copy->LoadImage(file));
        EXPECT_EQ(copy->GetPixels32().Items(), original->GetPixels32().Items());
    }
}

std::string RedJpeg() {
    const std::vector<Color32> red(16 * 8, Color::red());
    std::string file;
    // The writer hands over the file in pieces, so each call appends to the string that is passed
    // through as context.
    stbi_write_jpg_to_func([](void* text, void* data,
                              int size) { static_cast<std::string*>(text)->append(static_cast<char*>(data), size); },
                           &file, 16, 8, 4, red.data(), 95);
    return file;
}

TEST(Textures, DecodesJpeg) {
    const std::string file = RedJpeg();
    const auto texture = New<Texture2D>(1, 1);
    ASSERT_TRUE(texture->LoadImage(ToBytes(file)));
    EXPECT_EQ(texture->width(), 16);
    // JPEG is lossy, so red may be off by about 5 of 255 steps. (15, 7) is the last pixel of the
    // 16 by 8 picture.
    EXPECT_NEAR(texture->GetPixel(15, 7).r, 1, 0.02);
}

TEST(Textures, DamagedPicturesAreLoggedAndChangeNothing) {
    const std::string png(ViewOf(FourColors()->EncodeToPNG()));
    std::string huge = png;
    // Bytes 16 to 19 of a PNG hold the width, highest byte first. Setting the third turns 2 into
    // 0x7F02, a width of 32514 with pixel data for only 2.
    huge[18] = 0x7F;
    // A Huffman table that claims more codes than there can be, as in an attack on the reader.
    std::string badTable = RedJpeg();
    // 0xFFC4 marks a Huffman table. Two bytes of marker, two of length and one of table number
    // come before the 16 counts of codes by length, hence the 5 below. At 255 each they claim 4080
    // codes, where a table has at most 256.
    const size_t table = badTable.find("\xFF\xC4");
    ASSERT_NE(table, std::string::npos);
    std::fill_n(badTable.begin() + table + 5, 16, '\xFF');
    // Cut halfway through its scan, as a broken download leaves it: the library only warns and fills in grey.
    const std::string whole = RedJpeg();
    // 0xFFDA marks the start of the scan; everything before it, tables and size included, stays
    // whole in the cut file.
    const size_t scan = whole.find("\xFF\xDA");
    ASSERT_NE(scan, std::string::npos);
    const std::string cutScan = whole.substr(0, scan + (whole.size() - scan) / 2);
    // Three pixels match neither the 4 of the PNG nor the 128 of the JPEG, so a length of 3
    // afterwards shows that no part of a damaged picture was taken over.
    const auto texture = New<Texture2D>(3, 1);
    texture->name("kit.jpg");
    // The PNG's signature and header chunk take 33 bytes, so a cut at 45 leaves a valid header
    // with almost nothing after it.
    for (const Bytes& file : {Bytes(nullptr), ToBytes("GIF89a"), ToBytes(png.substr(0, 45)), ToBytes(huge),
                              ToBytes(badTable), ToBytes(whole.substr(0, 30)), ToBytes(cutScan)}) {
        // A new capture for each file, so that exactly one error must come from each of them.
        const ConsoleCapture console;
        EXPECT_FALSE(texture->LoadImage(file));
        EXPECT_THAT(console.Errors(), testing::ElementsAre(testing::HasSubstr("The picture \"kit.jpg\" cannot be")));
        EXPECT_EQ(texture->GetPixels().Length(), 3);
    }
}

TEST(Textures, MisuseRaises) {
    const Ref<Texture2D> texture = FourColors();
    EXPECT_THROW(New<Texture2D>(0, 1), ArgumentException);
    EXPECT_THROW(New<RenderTexture>(1, INT_MAX), ArgumentException);
    // 1 + INT_MAX does not fit an int, so a range check that adds the two would overflow instead
    // of refusing.
    EXPECT_THROW(texture->GetPixels(1, 0, INT_MAX, 1), ArgumentException);
    EXPECT_THROW(texture->SetPixels({Color::red()}), ArgumentException);
    EXPECT_THROW(texture->ReadPixels({-1, 0, 1, 1}, 0, 0), ArgumentException);
    EXPECT_THROW(texture->ReadPixels({0, 0, 3, 1}, 0, 0), ArgumentException);
    EXPECT_THROW(Sprite::Create(texture, {1, 0, 2, 2}), ArgumentException);
    // Reading a pixel outside wraps around instead of raising: by the width of 2, -1 becomes 1,
    // and INT_MIN is even and becomes 0, which is green.
    EXPECT_EQ(texture->GetPixel(-1, INT_MIN), Color::green());

    // The second argument gives up the readable copy of the pixels, after which reading them
    // raises.
    texture->Apply(false, true);
    EXPECT_THROW(texture->GetPixel(0, 0), InvalidOperationException);
    const auto target = New<RenderTexture>(1, 1);
    EXPECT_THROW(Graphics::Blit(target, target), ArgumentException);
    EngineObject::DestroyImmediate(target);
    EXPECT_THROW(Graphics::Blit(texture, target), ObjectDisposedException);
}

TEST(Textures, RenderTexturesHoldWhatWasLastPutInThem) {
    const Ref<RenderTexture> target = RenderTexture::GetTemporary(4, 4);
    RenderTexture::active(target);
    const Ref<Texture2D> source = FourColors();
    Graphics::Blit(source, target);
    // Each source pixel covers a block of 2 by 2 in the target, so (3, 0) lies in the green one
    // and (3, 3) in the transparent one, whose alpha must arrive unblended.
    EXPECT_EQ(ReadPixel(3, 0), Color::green());
    EXPECT_EQ(ReadPixel(3, 3), Color(1, 1, 1, 0));

    source->SetPixel(1, 0, Color::blue());
    // Drawing must still work from the device's texture once the readable copy is gone.
    source->Apply(false, true);
    Graphics::Blit(source, target);
    EXPECT_EQ(ReadPixel(3, 0), Color::blue());

    target->WritePixels(std::vector<Color32>(16, Color::red()));
    EXPECT_EQ(ReadPixel(3, 3), Color::red());
    target->Release();
    EXPECT_EQ(ReadPixel(3, 3), Color::clear());

    RenderTexture::ReleaseTemporary(target);
    // Giving it back twice must not list it twice: the first request below gets it, and the second
    // has to get another.
    RenderTexture::ReleaseTemporary(target);
    EXPECT_EQ(RenderTexture::GetTemporary(4, 4), target);
    EXPECT_NE(RenderTexture::GetTemporary(4, 4), target);
}

// A temporary that one screen drew into at its own size, as a picture made at a match's start, must not keep its
// texture, framebuffer and depth buffer on the device for as long as the client runs; one that is taken every frame
// is the same one each time.
TEST(Textures, ASpareRenderTextureLetsGoOfTheDeviceWhenNothingTakesItAgain) {
    // What a blit needs for good, such as its program, is made once in a process: a first one, in a spare of another
    // size that has gone again before the count, makes it.
    {
        const Ref<RenderTexture> warm = RenderTexture::GetTemporary(4, 4, 24);
        Graphics::Blit(FourColors(), warm);
        RenderTexture::ReleaseTemporary(warm);
    }
    // Longer than a spare is kept, so the one above is gone before the count is taken.
    RunFrames(40);
    ReadPixel(0, 0);
    const int64_t before = GpuHandle::LiveCount();
    int made = 0;
    {
        const Ref<RenderTexture> first = RenderTexture::GetTemporary(8, 8, 24);
        Graphics::Blit(FourColors(), first);
        // The number is kept instead of a reference, which would itself keep the texture alive.
        made = first->GetInstanceID();
        RenderTexture::ReleaseTemporary(first);
    }
    // Twice as long as an untouched spare lasts, so each taking has to start its time anew.
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames();
        const Ref<RenderTexture> again = RenderTexture::GetTemporary(8, 8, 24);
        ASSERT_EQ(again->GetInstanceID(), made) << frame;
        RenderTexture::ReleaseTemporary(again);
    }
    ReadPixel(0, 0);
    // Three handles: the texture, its framebuffer and its depth buffer.
    EXPECT_EQ(GpuHandle::LiveCount(), before + 3);

    RunFrames(29);
    ReadPixel(0, 0);
    EXPECT_EQ(GpuHandle::LiveCount(), before + 3) << "a spare is kept for a second of frames";
    // 31 frames since it was last given back, against 29 at the check before.
    RunFrames(2);
    ReadPixel(0, 0);
    EXPECT_EQ(GpuHandle::LiveCount(), before);
    EXPECT_NE(RenderTexture::GetTemporary(8, 8, 24)->GetInstanceID(), made);
}

TEST(Textures, AMipChainIsDrawnWhereThePictureShrinks) {
    const auto picture = New<Texture2D>(64, 64, TextureFormat::RGBA32, true);
    // 64, 32, 16, 8, 4, 2 and 1 make seven levels, numbered 0 to 6; level 3 is 8 wide.
    ASSERT_EQ(picture->mipmapCount(), 7);
    EXPECT_EQ(picture->MipSize(3), std::pair(8, 8));
    EXPECT_ANY_THROW(picture->GetPixels(7));
    picture->SetPixels(Array<Color>(std::vector<Color>(64 * 64, Color::red())));
    for (int level = 1; level < 7; ++level) {
        const auto [width, height] = picture->MipSize(level);
        picture->SetPixels(Array<Color>(std::vector<Color>(static_cast<size_t>(width) * height, Color::blue())), level);
    }
    // Level 5 is 2 by 2 and needs four colours, not three.
    EXPECT_ANY_THROW(picture->SetPixels(Array<Color>(std::vector<Color>(3, Color::blue())), 5));
    // False uploads the levels as they were set; true, further down, makes levels 1 to 6 again
    // from level 0.
    picture->Apply(false);
    const auto small = New<RenderTexture>(4, 4);
    RenderTexture::active(small);
    // From 64 to 4 is a shrinking by 16, which calls for level 4. Red here would mean that level 0
    // was drawn.
    Graphics::Blit(picture, small);
    EXPECT_EQ(ReadPixel(1, 1), Color::blue()) << "the hand-made level";
    picture->Apply(true);
    EXPECT_EQ(picture->GetPixels(6)[0], Color::red());
    Graphics::Blit(picture, small);
    EXPECT_EQ(ReadPixel(1, 1), Color::red()) << "the levels made again from the picture";
    const auto large = New<RenderTexture>(64, 64);
    RenderTexture::active(large);
    picture->SetPixels(Array<Color>(std::vector<Color>(64 * 64, Color::green())));
    // The smaller levels stay red, so only level 0 can give green.
    picture->Apply(false);
    Graphics::Blit(picture, large);
    EXPECT_EQ(ReadPixel(10, 10), Color::green()) << "full size draws level 0";
    RenderTexture::active(nullptr);
}

TEST(Textures, SpritesKnowTheirPlaceInTheAtlas) {
    const Ref<Sprite> sprite = Sprite::Create(New<Texture2D>(100, 50), {10, 10, 40, 20}, {0, 1}, 10, {10, 5, 20, 0});
    // The rectangle spans 10 to 50 of 100 across and 10 to 30 of 50 up.
    EXPECT_EQ(sprite->outerUV(), Vector4(0.1f, 0.2f, 0.5f, 0.6f));
    // The borders are left, bottom, right, top: across 10 + 10 to 50 - 20, up 10 + 5 to 30 - 0.
    EXPECT_EQ(sprite->innerUV(), Vector4(0.2f, 0.3f, 0.3f, 0.6f));
    // At 10 pixels a unit the sprite is 4 by 2, and its pivot at the top left puts the lowest
    // corner at (0, -2).
    EXPECT_EQ(Clone(sprite)->bounds().min(), Vector3(0, -2));
}

}
}
