/*
 * Runs the screenshot capture and the background video player in the test engine and judges them
 * by saved pictures, pixels on screen, console text and delegate calls. Screenshots prepares a
 * blue scene; a test captures it, loads the file back through Saved and looks at pixels or passes
 * the picture to ScanCode. BackgroundVideo starts a player through Show and collects the loop ends
 * that it signals.
 */
#include "foundation/quality/quality_manager.h"
#include "platform/engine/canvas/surface/canvas.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/screen.h"
#include "resources/media/screenshot.h"
#include "resources/media/video_player_manager.h"
#include "resources/res_manager.h"
#include "support/media_files.h"
#include "support/resources_content.h"
#include "support/screen_pixels.h"

#include <zbar.h>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;

// A missing path is a recorded failure, not an abort, and the 1x1 picture comes back instead of
// null, so callers can dereference the result at once.
Ref<Texture2D> Saved(const std::optional<std::string>& path) {
    const Ref<Texture2D> picture = New<Texture2D>(1, 1);
    if (!path) {
        ADD_FAILURE() << "nothing was saved";
        return picture;
    }
    EXPECT_TRUE(picture->LoadImage(ToBytes(ReadFile(*path))));
    return picture;
}

std::string ScanCode(const Texture2D& picture) {
    std::vector<uint8_t> grey;
    // Rows go from the highest y down to 0 because texture rows count from the bottom, while the
    // scanner expects the top row first.
    for (int y = picture.height() - 1; y >= 0; --y)
        for (int x = 0; x < picture.width(); ++x)
            grey.push_back(Truncate<uint8_t>(picture.GetPixel(x, y).r * 255));
    zbar::ImageScanner scanner;
    zbar::Image image(picture.width(), picture.height(), "Y800", grey.data(), grey.size());
    return scanner.scan(image) > 0 ? image.symbol_begin()->get_data() : "";
}

struct Screenshots : testing::Test {
    Screenshots() {
        Screen::SetResolution(400, 300, false);
        New<SceneObject>()->AddComponent<Camera>()->backgroundColor = Color::blue();
        RunFrames();
    }
    ConsoleCapture console;
};

TEST_F(Screenshots, CarryAReadableCodeOfTheText) {
    const auto path = Screenshot::CaptureWithQRText("https://example.com/邀请?id=7");
    EXPECT_EQ(path, ScratchFolder() / "data/screenshot/share.png");
    EXPECT_EQ(ScanCode(*Saved(path)), "https://example.com/邀请?id=7");
    EXPECT_EQ(Saved(path)->GetPixel(0, 0), Color::white());
    EXPECT_EQ(Saved(Screenshot::Capture())->GetPixel(0, 0), Color::blue());
}

TEST_F(Screenshots, ReduceAReadyMadeCodeButNeverEnlargeOne) {
    UseContent(
        {{"bundled/Qr/large.png", PlainPng(300, 300, 0xff0000)}, {"bundled/Qr/small.png", PlainPng(150, 150, 0)}});
    const Ref<Texture2D> picture = Saved(Screenshot::CaptureWithQR("Assets/QuarrixRes/Qr/large.png"));
    // The 300-pixel code is red up to column 176 and the scene shows from column 177, so it was
    // reduced. The 150-pixel one would have to be enlarged, and that capture gives no path.
    EXPECT_EQ(picture->GetPixel(176, 176), Color::red());
    EXPECT_EQ(picture->GetPixel(177, 176), Color::blue());
    EXPECT_FALSE(Screenshot::CaptureWithQR("Assets/QuarrixRes/Qr/small.png"));
    EXPECT_EQ(console.Count("ScreenCaptrueError:System.IndexOutOfRange"), 1);
}

TEST_F(Screenshots, GiveNoPathUnlessTheFileWasWritten) {
    EXPECT_FALSE(Screenshot::CaptureWithQRText(""));
    // 5000 bytes exceed the 2953 that the largest QR code can hold.
    EXPECT_FALSE(Screenshot::CaptureWithQRText(std::string(5000, 'x')));
    EXPECT_FALSE(Screenshot::CaptureWithQR("Assets/QuarrixRes/none.png"));
    // From here on the folder cannot be created, so this case has to come last.
    WriteFile(ScratchFolder() / "data/screenshot", "a file in the folder's place");
    EXPECT_FALSE(Screenshot::Capture());
    EXPECT_EQ(console.Count("ScreenCaptrueError:"), 3);
}

struct BackgroundVideo : testing::Test {
    void Show(const char* quality) {
        QualityManager::SetLevel(quality);
        const Ref<SceneObject> object = New<SceneObject>();
        // The object stays inactive until path, image and listener are set; on an active object
        // the player would wake before it had them.
        object->SetActive(false);
        manager = object->AddComponent<VideoPlayerManager>();
        manager->videoPath = "crowd.mp4";
        manager->targetRawImage = New<SceneObject>()->AddComponent<UI::RawImage>();
        manager->targetRawImage->transform()->SetParent(New<SceneObject>()->AddComponent<Canvas>()->transform(), false);
        manager->LoopEndDelegate += [this](const Ref<VideoPlayer>& player) { ends.push_back(bool(player)); };
        object->SetActive(true);
    }

    Ref<VideoPlayerManager> manager;
    std::vector<bool> ends;
};

TEST_F(BackgroundVideo, LoopsTheDownloadedFileInItsImageUntilStopped) {
    // Two files of one name differ in brightness, 16 for black in the package and 235 for white
    // among the downloads, so the white pixel below shows which one was played.
    WriteFile(ScratchFolder() / "package/assets/videos/crowd.mp4", GreyVideo({16}));
    WriteFile(ScratchFolder() / "data/videos/crowd.mp4", GreyVideo({235, 235}));
    Show("middle");
    EXPECT_EQ(manager->targetRawImage->texture()->width(), 1188);
    RunSeconds(0.5);
    EXPECT_TRUE(HasPixel(640, 400, Color::white()));
    EXPECT_TRUE(manager->StopVideoPlayer());
    RunSeconds(0.5);
    EXPECT_THAT(ends, testing::ElementsAre(true, true));
}

TEST_F(BackgroundVideo, KeepsItsParkedScreenActiveOnlyWhereItMayPlay) {
    WriteFile(ScratchFolder() / "data/videos/crowd.mp4", GreyVideo({235}));
    for (const auto& [quality, staysActive] : {std::pair("high", true), std::pair("low", false)}) {
        Show(quality);
        ResManager::SetCacheActive(manager->sceneObject(), true, true);
        EXPECT_EQ(manager->sceneObject()->activeSelf(), staysActive) << quality;
    }
}

TEST_F(BackgroundVideo, AWeakDeviceDeclinesAndKeepsNobodyWaiting) {
    Show("High");
    EXPECT_FALSE(manager->targetRawImage->sceneObject()->activeSelf());
    EXPECT_FALSE(manager->Play());
    // The delegate gets a null player, recorded as false, which releases a listener that waits for
    // the end. Activation and the explicit Play cause one such call between them.
    EXPECT_THAT(ends, testing::ElementsAre(false));
}

}
}
