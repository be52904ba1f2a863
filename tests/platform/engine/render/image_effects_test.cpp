/*
 * Renders small scenes and pictures, reads the pixels back and compares them with known colours,
 * with a second way of drawing the same thing, or with sums worked out on the CPU. The first tests
 * put a Bloom on the fixture's camera, draw a few squares and read the screen. The later ones
 * leave the scene alone: they fill a texture, run a function of ImageFilters on it or on a render
 * texture copied from it, and read the result. Reading goes through the active render texture, so
 * it has to be set before a read, and most helpers set it back to null afterwards. Tolerances are
 * mostly stated in steps of 255, as the pictures hold 8 bits a channel.
 */
#include "platform/engine/render/bloom.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/device/device.h"
#include "platform/engine/render/drawing.h"
#include "platform/engine/render/image_filters.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/render/sprite_renderer.h"
#include "support/screen_pixels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

namespace qx::Engine {
namespace {

using namespace Testing;

// Takes one pixel of the white texture as the sprite and sets the pixels per unit to 1 / size, so
// that the pixel spans `size` units. A size of 2 gives half a pixel per unit, a square two units
// wide, or 20 pixels on the fixture's screen. The pivot in its middle makes the object's position
// the square's centre.
Ref<SpriteRenderer> AddSquare(Color color, float size) {
    const auto square = New<SceneObject>("Square")->AddComponent<SpriteRenderer>();
    square->sprite = Sprite::Create(Texture2D::whiteTexture(), {0, 0, 1, 1}, {0.5f, 0.5f}, 1 / size);
    square->color = color;
    return square;
}

/// A square picture, black but for a white square of that side in the middle.
Ref<Texture2D> Dot(int size, int side = 1) {
    const auto picture = New<Texture2D>(size, size);
    picture->SetPixels(Array<Color>(std::vector<Color>(size * size, Color::black())));
    // The first pixel is (size - side + 1) / 2 in whole numbers. For 32 and 1 that is pixel 16;
    // for 64 and 8 it is 57 / 2 = 28, so the white runs from 28 to 35.
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            picture->SetPixel((size - side + 1) / 2 + x, (size - side + 1) / 2 + y, Color::white());
    picture->Apply();
    return picture;
}

// The pixels lie row after row, so (18, 16) in a picture 32 wide is at 16 * 32 + 18 = 530. The
// byte is brought to the range 0 to 1 in which the expectations are written.
float RedOf(const Array<Color32>& pixels, int width, int x, int y) {
    return pixels[y * width + x].r / 255.0f;
}

/// A screen of 100 by 100, on which a unit of the world is ten pixels and the origin is in the middle.
class ImageEffectsTest : public testing::Test {
protected:
    // The camera member is made before this body runs, which is why it can be set up here. The
    // size of the orthographic view is not set: ten pixels to a unit rests on the camera's default
    // showing ten units over the 100 pixels of height.
    ImageEffectsTest() {
        Screen::SetResolution(100, 100, false);
        camera->transform()->position({0, 0, -10});
        camera->orthographic = true;
        camera->backgroundColor = Color::black();
    }

    const Ref<Camera> camera = New<SceneObject>("Camera")->AddComponent<Camera>();
};

TEST_F(ImageEffectsTest, BloomMakesWhatIsBrightGlowAndLeavesTheRestAlone) {
    // One unit wide about the origin, the square covers pixels 45 to 54. Columns 57 and 58
    // therefore show only glow, and 80 is beyond its reach.
    const auto square = AddSquare(Color::white(), 1);
    const auto bloom = camera->sceneObject()->AddComponent<Bloom>();
    bloom->threshold = 0.5f;
    RunFrames();
    EXPECT_TRUE(HasPixel(50, 50, Color::white()));
    const float nearby = ReadPixel(58, 50).r;
    EXPECT_GT(nearby, 0.05f);
    EXPECT_GT(ReadPixel(57, 50).r, nearby);
    EXPECT_TRUE(HasPixel(80, 50, Color::black()));

    bloom->intensity = 2;
    RunFrames();
    // Twice the glow follows from an intensity of 2 only while the component starts with 1. The
    // tolerance is wide because the rounding of `nearby` to 8 bits is doubled too.
    EXPECT_NEAR(ReadPixel(58, 50).r, 2 * nearby, 0.03f);

    // The brightest channel, 0.4, is under the threshold of 0.5, so nothing may glow and the
    // square must keep its exact colour.
    square->color = Color(0.4f, 0.3f, 0.2f);
    RunFrames();
    EXPECT_TRUE(HasPixel(50, 50, {0.4f, 0.3f, 0.2f}));
    EXPECT_TRUE(HasPixel(57, 50, Color::black()));

    // Red at 0.8 is above the threshold and would glow, so the black pixel beside the square shows
    // that the disabled component does nothing.
    square->color = Color(0.8f, 0, 0);
    bloom->enabled(false);
    RunFrames();
    EXPECT_TRUE(HasPixel(57, 50, Color::black()));
}

TEST_F(ImageEffectsTest, TheFramesTrianglesAsRecordedLeaveOutTheQuadsOfItsImageEffects) {
    AddSquare(Color::white(), 2);
    const auto bloom = camera->sceneObject()->AddComponent<Bloom>();
    bloom->threshold = 0.5f;
    // Draws one frame while the device records the triangles that go to the screen's texture, and
    // joins the corners of all recorded views in their order.
    const auto cornersOfAFrame = [] {
        std::vector<RecordedTriangles> recorded;
        Device::Get().Record(Drawing::ScreenTexture().Get(), &recorded);
        Drawing::DrawFrame();
        // Ends the recording before the lambda returns. The device was given a pointer to the
        // local vector, which would dangle for any later draw.
        Device::Get().Record(nullptr, nullptr);
        std::vector<Vector3> corners;
        for (const RecordedTriangles& view : recorded)
            corners.insert(corners.end(), view.corners.begin(), view.corners.end());
        return corners;
    };
    const std::vector<Vector3> withGlow = cornersOfAFrame();
    // Has to be read before the next frame is drawn without the effect. The square covers pixels
    // 40 to 59, so light at 62 can only be glow; without this check the equal triangles would
    // prove nothing.
    EXPECT_GT(ReadPixel(62, 50).r, 0.02f) << "it glows";
    bloom->enabled(false);
    const std::vector<Vector3> without = cornersOfAFrame();
    EXPECT_EQ(withGlow.size(), 6u) << "the square's two triangles";
    EXPECT_EQ(withGlow, without);
}

// Depth of field keeps sharp the whole of what its focus draws, as a figure standing on its feet, wherever the focus
// transform itself lies in it, and blurs what lies farther from it.
TEST_F(ImageEffectsTest, DepthOfFieldKeepsTheWholeOfItsFocusSharpAndBlursWhatLiesAway) {
    // A figure a unit wide and six tall whose transform stands at its feet, pixels 10 to 70 from the bottom, and a
    // small square up in the left-hand corner.
    const auto figure = New<SceneObject>("Figure")->AddComponent<MeshRenderer>();
    const Ref<Mesh> mesh = figure->sceneObject()->AddComponent<MeshFilter>()->mesh();
    mesh->vertices({{-0.5f, 0, 0}, {-0.5f, 6, 0}, {0.5f, 6, 0}, {0.5f, 0, 0}});
    mesh->triangles({0, 1, 2, 0, 2, 3});
    figure->material()->color(Color::white());
    figure->transform()->position({0, -4, 0});
    // Covers pixels 10 to 19 across and 80 to 89 up. It lies at the same depth from the camera as
    // the figure, so it can only be blurred for its distance from the focus within that plane.
    const auto corner = AddSquare(Color::white(), 1);
    corner->transform()->position({-3.5f, 3.5f, 0});
    const auto bloom = camera->sceneObject()->AddComponent<Bloom>();
    // With the glow off, light outside an edge can only come from the blur.
    bloom->EnableBloom = false;
    bloom->EnableDOF = true;
    bloom->focalSize = 0.05f;
    bloom->focalBlend = 0.05f;
    // Two pixels lie just inside the figure, near its top at 70 and its bottom at 10, and two just
    // outside it, above the top and left of its edge at 45. A blur would darken the first two and
    // lighten the others.
    const auto sharpAtItsTop = [] {
        return HasPixel(50, 68, Color::white()) && HasPixel(50, 73, Color::black()) &&
               HasPixel(44, 40, Color::black()) && HasPixel(50, 11, Color::white());
    };
    // A blur carries light out to column 21, past the square's edge, and takes light from its
    // middle at column 15. Both must show.
    const auto cornerIsBlurred = [] { return ReadPixel(21, 85).r > 0.02f && ReadPixel(15, 85).r < 0.98f; };

    bloom->DOFFocalTransform = figure->transform();
    RunFrames();
    EXPECT_TRUE(sharpAtItsTop()) << ReadPixel(50, 68).ToString() << " " << ReadPixel(50, 73).ToString();
    EXPECT_TRUE(cornerIsBlurred()) << ReadPixel(21, 85).ToString() << " " << ReadPixel(15, 85).ToString();

    // A focus that draws nothing is a point: the figure's feet stay sharp, its head is blurred.
    const auto feet = New<SceneObject>("Feet");
    // The same place as the figure's own transform, so the only difference from the run before is
    // that this focus draws nothing.
    feet->transform()->position({0, -4, 0});
    bloom->DOFFocalTransform = feet->transform();
    RunFrames();
    EXPECT_TRUE(HasPixel(50, 11, Color::white()));
    EXPECT_LT(ReadPixel(50, 68).r, 0.98f) << "the head";
    EXPECT_GT(ReadPixel(50, 73).r, 0.02f) << "above the head";
}

TEST_F(ImageEffectsTest, ABlurSpreadsADotEvenlyAndKeepsItsLight) {
    const Ref<Texture2D> dot = Dot(32);
    const auto blurred = New<RenderTexture>(32, 32);
    ImageFilters::Blur(dot, blurred, 0, 1, 1);
    // ReadPixels copies from the active render texture, so the target is made active first and let
    // go once its pixels are in memory.
    RenderTexture::active(blurred);
    const auto picture = New<Texture2D>(32, 32);
    picture->ReadPixels({0, 0, 32, 32}, 0, 0);
    const Array<Color32> pixels = picture->GetPixels32();
    RenderTexture::active(nullptr);

    // With seven taps a pixel apart, weighing 1, 6, 15, 20, 15, 6 and 1 of 64, the dot keeps (20 /
    // 64)² or about 0.098 after a pass each way. Two pixels aside it is 6 / 64 * 20 / 64, about
    // 0.029, and four pixels aside no tap reaches it, hence the exact zero below.
    const float middle = RedOf(pixels, 32, 16, 16);
    EXPECT_LT(middle, 0.2f);
    EXPECT_GT(middle, 0.05f);
    for (const auto [x, y] : {std::pair(18, 16), {14, 16}, {16, 18}, {16, 14}})
        EXPECT_NEAR(RedOf(pixels, 32, x, y), RedOf(pixels, 32, 18, 16), 1.5f / 255) << x << ", " << y;
    EXPECT_GT(RedOf(pixels, 32, 18, 16), 0.02f);
    EXPECT_EQ(RedOf(pixels, 32, 20, 16), 0);
    float total = 0;
    for (const Color32 pixel : pixels)
        total += pixel.r / 255.0f;
    // The weights sum to one, so the dot's light is kept but for rounding: 7 by 7 pixels, each off
    // by up to half a step of 255, can shift the sum by about 0.096.
    EXPECT_NEAR(total, 1, 0.1f);

    // Taps farther apart, and more rounds, spread it farther.
    ImageFilters::Blur(dot, blurred, 0, 2, 2);
    RenderTexture::active(blurred);
    // Six pixels from the dot, twice as far as the first blur's outermost tap.
    EXPECT_GT(ReadPixel(22, 16).r, 0);
    EXPECT_LT(ReadPixel(16, 16).r, middle);
}

TEST_F(ImageEffectsTest, ABlurOfOnePixelOverAFilteredPictureSumsAsItsSevenTapsDo) {
    // Stripes, steps and a dot, up to the edges; one copy filtered, which reads two taps at once, one not.
    const auto pattern = New<Texture2D>(48, 40);
    std::vector<Color> colors;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 48; ++x)
            colors.emplace_back(x % 3 == 0 ? 1.0f : 0.0f, static_cast<float>((x * 7 + y * 13) % 17) / 16.0f,
                                x == 30 && y == 20 ? 1.0f : static_cast<float>(y) / 40.0f);
    pattern->SetPixels(Array<Color>(colors));
    pattern->Apply();
    // Only the filter mode of the texture differs between the two runs, and it decides which way
    // of sampling BlurInPlace takes. Each run starts from a fresh copy of the pattern, as the blur
    // overwrites its picture.
    const auto blurredAs = [&](FilterMode filter) {
        const auto picture = New<RenderTexture>(48, 40);
        picture->filterMode = filter;
        Graphics::Blit(pattern, picture);
        ImageFilters::BlurInPlace(picture, 1, 2);
        RenderTexture::active(picture);
        const auto read = New<Texture2D>(48, 40);
        read->ReadPixels({0, 0, 48, 40}, 0, 0);
        RenderTexture::active(nullptr);
        return read->GetPixels32().Items();
    };
    const std::vector<Color32> paired = blurredAs(FilterMode::Bilinear);
    const std::vector<Color32> tapped = blurredAs(FilterMode::Point);
    // Stops the test on a mismatch, as the loop below indexes both with the size of the first.
    ASSERT_EQ(paired.size(), tapped.size());
    int largest = 0;
    for (size_t i = 0; i < paired.size(); ++i)
        for (const auto channel : {&Color32::r, &Color32::g, &Color32::b})
            largest = std::max(largest, std::abs(int(paired[i].*channel) - int(tapped[i].*channel)));
    EXPECT_LE(largest, 1) << "of 255";
    // The dot at (30, 20) was 255 in blue. Without this, two blurs that both did nothing would
    // pass.
    EXPECT_NE(paired[20 * 48 + 30].b, 255) << "and it blurs";
}

TEST_F(ImageEffectsTest, ABlurOfHalfAPixelOverAFilteredPictureSumsAsItsSevenTapsWouldBetweenPixels) {
    // Stripes, steps and a dot, up to the edges. Taps half a pixel apart read on pixels and midway between them, which
    // weighs the pixels 0.5, 14, 35, 14 and 0.5 of 64 in each pass; the picture keeps 8 bits between passes.
    constexpr int width = 48;
    constexpr int height = 40;
    // Holds the exact pattern at first, from which the texture is filled, and then becomes the
    // CPU's own blurred picture, pass by pass.
    std::vector<std::array<float, 3>> expected;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            expected.push_back({x % 3 == 0 ? 1.0f : 0.0f, static_cast<float>((x * 7 + y * 13) % 17) / 16.0f,
                                x == 30 && y == 20 ? 1.0f : static_cast<float>(y) / height});
    std::vector<Color> colors;
    colors.reserve(expected.size());
    for (const auto& [r, g, b] : expected)
        colors.emplace_back(r, g, b);
    const auto pattern = New<Texture2D>(width, height);
    pattern->SetPixels(Array<Color>(colors));
    pattern->Apply();
    const auto picture = New<RenderTexture>(width, height);
    Graphics::Blit(pattern, picture);
    ImageFilters::BlurInPlace(picture, 0.5f, 2);
    RenderTexture::active(picture);
    const auto read = New<Texture2D>(width, height);
    read->ReadPixels({0, 0, width, height}, 0, 0);
    RenderTexture::active(nullptr);
    const std::vector<Color32> blurred = read->GetPixels32().Items();

    // Rounds as a channel of 8 bits does: 0.5 becomes 128 / 255. It is applied to the pattern
    // before the first pass and to the result of each pass; left out, the rounding errors of four
    // passes would set the two pictures apart.
    const auto eightBits = [](float value) { return std::round(std::clamp(value, 0.0f, 1.0f) * 255) / 255; };
    for (auto& pixel : expected)
        for (float& channel : pixel)
            channel = eightBits(channel);
    // Taps of 1, 6, 15, 20, 15, 6 and 1 lie half a pixel apart, and one that falls midway gives
    // half its weight to each neighbour. The middle pixel gets 20 + 7.5 + 7.5 = 35, the next 7.5 +
    // 6 + 0.5 = 14, and the outer one 0.5.
    constexpr std::array<float, 5> weights{0.5f, 14, 35, 14, 0.5f};
    const auto pass = [&](int dx, int dy) {
        // A pass writes into a picture of its own, since each sum needs neighbours that this pass
        // has not changed yet.
        std::vector<std::array<float, 3>> next(expected.size());
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                for (int c = 0; c < 3; ++c) {
                    float sum = 0;
                    for (int k = -2; k <= 2; ++k) {
                        // Beyond the edge the outermost pixel is repeated, as a clamped texture
                        // does: at x = 0 the taps for k = -2 and -1 both read column 0.
                        const int sx = std::clamp(x + k * dx, 0, width - 1);
                        const int sy = std::clamp(y + k * dy, 0, height - 1);
                        sum += weights[k + 2] * expected[sy * width + sx][c];
                    }
                    next[y * width + x][c] = eightBits(sum / 64);
                }
        expected = next;
    };
    // Two rounds, as asked of BlurInPlace above, each across and then up. The order matters
    // because every pass rounds.
    for (int i = 0; i < 2; ++i) {
        pass(1, 0);
        pass(0, 1);
    }
    ASSERT_EQ(blurred.size(), expected.size());
    int largest = 0;
    for (size_t i = 0; i < blurred.size(); ++i) {
        const std::array<int, 3> got{blurred[i].r, blurred[i].g, blurred[i].b};
        for (int c = 0; c < 3; ++c)
            largest = std::max(largest, std::abs(got[c] - static_cast<int>(std::round(expected[i][c] * 255))));
    }
    EXPECT_LE(largest, 1) << "of 255";
    // The dot is 1 on a ramp that is 0.5 there, so a single round already leaves about 0.5 + 0.5 *
    // (35 / 64)², or 166 of 255.
    EXPECT_LT(blurred[20 * width + 30].b, 200) << "and it blurs";
}

TEST_F(ImageEffectsTest, AGlowBlurredTwoRoundsAtATimeIsBlurredRoundByRoundButAtItsEdges) {
    // Stripes, steps and a dot, up to the edges. Two rounds made as one pass each way read beyond the edge of the
    // picture once, where the rounds one by one read beyond it in each pass: only the outer two pixels may differ.
    constexpr int width = 48;
    constexpr int height = 40;
    std::vector<Color> colors;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            colors.emplace_back(x % 3 == 0 ? 1.0f : 0.0f, static_cast<float>((x * 7 + y * 13) % 17) / 16.0f,
                                x == 30 && y == 20 ? 1.0f : static_cast<float>(y) / height);
    const auto pattern = New<Texture2D>(width, height);
    pattern->SetPixels(Array<Color>(colors));
    pattern->Apply();
    // Gives each blur a fresh copy of the same pattern and returns the pixels, so that the two
    // differ only by the function passed in.
    const auto blurredBy = [&](auto blur) {
        const auto picture = New<RenderTexture>(width, height);
        Graphics::Blit(pattern, picture);
        blur(picture);
        RenderTexture::active(picture);
        const auto read = New<Texture2D>(width, height);
        read->ReadPixels({0, 0, width, height}, 0, 0);
        RenderTexture::active(nullptr);
        return read->GetPixels32().Items();
    };
    // An even count and an odd one: of three rounds taken two at a time, one is left over.
    for (const int rounds : {2, 3}) {
        const std::vector<Color32> folded =
            blurredBy([&](const Ref<RenderTexture>& picture) { ImageFilters::BlurGlowInPlace(picture, 0.5f, rounds); });
        const std::vector<Color32> oneByOne =
            blurredBy([&](const Ref<RenderTexture>& picture) { ImageFilters::BlurInPlace(picture, 0.5f, rounds); });
        ASSERT_EQ(folded.size(), oneByOne.size());
        int inside = 0;
        int atEdges = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const size_t i = (static_cast<size_t>(y) * width) + x;
                // A reference to one of the two maxima, so the loop below raises the right one.
                // Inside means columns 2 to 45 and rows 2 to 37; the rest is held to the looser
                // bound.
                int& largest = x >= 2 && y >= 2 && x < width - 2 && y < height - 2 ? inside : atEdges;
                for (const auto channel : {&Color32::r, &Color32::g, &Color32::b})
                    largest = std::max(largest, std::abs(int(folded[i].*channel) - int(oneByOne[i].*channel)));
            }
        EXPECT_LE(inside, 1) << rounds << " rounds, of 255";
        EXPECT_LE(atEdges, 16) << rounds << " rounds, of 255";
        EXPECT_LT(folded[20 * width + 30].b, 200) << "and it blurs";
    }
}

TEST_F(ImageEffectsTest, ABlurScaledDownStillCoversThePictureAndTakesItsTint) {
    const Ref<Texture2D> dot = Dot(64, 8);
    const auto blurred = New<RenderTexture>(64, 64);
    // The tint's alpha says how far the picture goes toward its colour: at 0.5, black becomes half
    // blue, and red can be at most half of what it was, which is why the middle must stay under
    // 0.5.
    ImageFilters::Blur(dot, blurred, 2, 1, 1, Color(0, 0, 1, 0.5f));
    RenderTexture::active(blurred);
    // Pixels near two opposite corners show that the result fills the whole target after being
    // worked out at a smaller size.
    EXPECT_TRUE(HasPixel(2, 2, {0, 0, 0.5f}));
    EXPECT_TRUE(HasPixel(61, 61, {0, 0, 0.5f}));
    const float middle = ReadPixel(32, 32).r;
    EXPECT_GT(middle, 0.1f);
    EXPECT_LT(middle, 0.5f);
    // The white block ends at column 35, so light at column 44 has been spread there. The same
    // distance upward must give the same value.
    const float aside = ReadPixel(44, 32).r;
    EXPECT_GT(aside, 0);
    EXPECT_LT(aside, middle);
    EXPECT_NEAR(ReadPixel(32, 44).r, aside, 1.5f / 255);

    // In place it reads the picture before it writes it, and gives what it gives into another texture.
    const auto apart = New<RenderTexture>(64, 64);
    // This has to come first, since the next call overwrites the picture that both start from.
    ImageFilters::Blur(blurred, apart, 1, 2, 1, Color(1, 0, 0, 0.25f));
    ImageFilters::Blur(blurred, blurred, 1, 2, 1, Color(1, 0, 0, 0.25f));
    const auto pixelsOf = [](const Ref<RenderTexture>& texture) {
        RenderTexture::active(texture);
        const auto picture = New<Texture2D>(64, 64);
        picture->ReadPixels({0, 0, 64, 64}, 0, 0);
        RenderTexture::active(nullptr);
        return picture->GetPixels32().Items();
    };
    EXPECT_EQ(pixelsOf(blurred), pixelsOf(apart));
}

TEST_F(ImageEffectsTest, AGlowBlendedOverThePictureGivesWhatAddingItWithThePictureReadGives) {
    // A picture of steps under a glow of a few specks, some at its edges and corners, stretched over pictures of three
    // sizes; a glow that is black all over, which changes nothing; and specks so faint that, weakened, they add less
    // than a step of 8 bits anywhere, beside one that adds a step.
    struct Case {
        int width;
        int height;
        int glowWidth;
        int glowHeight;
        std::vector<std::array<int, 3>> specks;
        float intensity = 1.5f;
        bool shows = true;
    };
    // A speck of 1 weakened to 0.3 adds less than half a step of 255, which rounds away, so the
    // fourth case must leave the picture as it was, like the black glow of the third.
    const std::vector<Case> cases{
        {100, 100, 25, 25, {{0, 0, 255}, {4, 3, 200}, {12, 12, 90}, {24, 7, 1}, {7, 24, 30}, {16, 17, 255}}},
        {97, 61, 24, 15, {{3, 0, 255}, {23, 14, 128}, {11, 8, 3}, {0, 14, 60}}},
        {64, 48, 16, 12, {}, 1.5f, false},
        {64, 48, 16, 12, {{5, 5, 1}, {10, 3, 1}, {0, 11, 1}}, 0.3f, false},
        {100, 100, 25, 25, {{3, 3, 1}, {20, 20, 1}, {12, 5, 2}, {24, 24, 1}}, 0.3f, true},
    };
    const auto pixelsOf = [](const Ref<RenderTexture>& texture) {
        RenderTexture::active(texture);
        const auto picture = New<Texture2D>(texture->width(), texture->height());
        picture->ReadPixels({0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())}, 0, 0);
        RenderTexture::active(nullptr);
        return picture->GetPixels32().Items();
    };
    // The reference: a material that reads picture and glow together and writes every pixel,
    // against which the blending done by AddGlow is measured.
    const Ref<Material> everywhere = ImageFilters::MaterialFor(ImageShaders::AddBloom);
    for (const Case& each : cases) {
        SCOPED_TRACE(testing::Message() << each.width << " at " << each.intensity);
        std::vector<Color> steps;
        for (int y = 0; y < each.height; ++y)
            for (int x = 0; x < each.width; ++x)
                steps.emplace_back(static_cast<float>(x % 7) / 8, static_cast<float>(y % 5) / 6, 0.25f);
        const auto pattern = New<Texture2D>(each.width, each.height);
        pattern->SetPixels(Array<Color>(steps));
        pattern->Apply();
        const auto specks = New<Texture2D>(each.glowWidth, each.glowHeight);
        specks->SetPixels(Array<Color>(std::vector<Color>(each.glowWidth * each.glowHeight, Color::black())));
        for (const auto& [x, y, value] : each.specks)
            specks->SetPixel(x, y, Color(static_cast<float>(value) / 255, static_cast<float>(value) / 510, 0));
        // Green gets half of red, as 255 / 510 is 0.5, and blue none, so the channels are tested
        // with different amounts of glow.
        specks->Apply();
        const auto glow = New<RenderTexture>(each.glowWidth, each.glowHeight);
        Graphics::Blit(specks, glow);

        const auto picture = New<RenderTexture>(each.width, each.height);
        Graphics::Blit(pattern, picture);
        // Taken before AddGlow writes into the picture, as it is the only record of what the glow
        // changed.
        const auto before = pixelsOf(picture);
        ImageFilters::AddGlow(glow, picture, each.intensity);
        const auto added = pixelsOf(picture);

        const auto whole = New<RenderTexture>(each.width, each.height);
        everywhere->SetTexture("_Bloom", glow);
        everywhere->SetFloat("_Intensity", each.intensity);
        // Drawn from the untouched pattern into another texture; `picture` already holds the glow
        // by now, which would then count twice.
        Graphics::Blit(pattern, whole, everywhere);
        const auto expected = pixelsOf(whole);

        ASSERT_EQ(added.size(), expected.size());
        int largest = 0;
        int changed = 0;
        for (size_t i = 0; i < added.size(); ++i) {
            for (const auto channel : {&Color32::r, &Color32::g, &Color32::b})
                largest = std::max(largest, std::abs(added[i].*channel - expected[i].*channel));
            // Counts pixels, not channels: the comparison adds one for each pixel that differs at
            // all.
            changed += added[i] != before[i];
        }
        EXPECT_LE(largest, 1) << "of 255";
        EXPECT_EQ(changed > 0, each.shows);
    }
    // Unbinds the last case's glow, so that the material does not keep hold of it.
    everywhere->SetTexture("_Bloom", nullptr);
}

}
}
