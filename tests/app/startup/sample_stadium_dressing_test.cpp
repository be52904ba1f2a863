/*
 * Boots the sample match in a process of its own, starts it from the kick-off button and checks
 * how the stadium is dressed. The steps share one running match and its camera, so their order
 * counts: slogans and flags first, then the goal net, then the blur, and last the water, for which
 * the camera is moved for good. The blur is judged by number, with one sharpness measure taken
 * from the screen before the effect is added and again after.
 */
#include "match/cutscenes/director/dead_ball_time_manager.h"
#include "match/host/bridge/data_provider.h"
#include "match/scene/effects/image_effects.h"
#include "match/scene/stadium/slogan_and_flag_manager.h"
#include "match/scene/stadium/stadium_manager.h"
#include "match/scene/stadium/water.h"
#include "platform/engine/canvas/surface/canvas.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/screen.h"
#include "support/frames.h"
#include "support/kept_screen.h"
#include "support/screen_pixels.h"
#include "support/startup_sample.h"

#include <cmath>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;

/// The mean difference between each pixel and its right and upper neighbours, over the screen of the last frame.
double Sharpness() {
    const auto picture = New<Texture2D>(1280, 720);
    picture->ReadPixels(Rect(0, 0, 1280, 720), 0, 0);
    const Array<Color32> pixels = picture->GetPixels32();
    double sum = 0;
    // Both loops stop one short of the edge, so the right and upper neighbours always exist; that
    // leaves 1279 by 719 pixels.
    for (int y = 0; y + 1 < 720; ++y)
        for (int x = 0; x + 1 < 1280; ++x) {
            const Color32 here = pixels[y * 1280 + x];
            for (const Color32 next : {pixels[y * 1280 + x + 1], pixels[(y + 1) * 1280 + x]})
                sum += std::abs(here.r - next.r) + std::abs(here.g - next.g) + std::abs(here.b - next.b);
        }
    // Two neighbours and three channels per pixel make this a mean per channel: if every
    // neighbouring pair differed by 6 in each channel, the result would be 6.
    return sum / (1279.0 * 719 * 2 * 3);
}

TEST(SampleStadiumDressing, TheMatchStadiumHasItsSloganNetsWaterAndABlurThatSoftensIt) {
    Testing::InOwnProcess([&] {
        BootSample();
        // Sharpness reads a fixed 1280 by 720 area, so the screen has to have that size.
        Screen::SetResolution(1280, 720, false);
        ASSERT_TRUE(RunUntilShown("menu_kick_off"));
        SceneObject::Find("menu_kick_off")->GetComponent<UI::Button>()->onClick->Invoke();
        // Past the opening's cut-scenes, while the match camera films normal play.
        ASSERT_TRUE(RunUntil([] {
            // Fetched anew on each poll and tested for null before use, since the wait begins
            // before the match is known to be up.
            const Ref<DeadBallTimeManager> director = DeadBallTimeManager::GetInstance();
            return StadiumManager::GetInstance() && Camera::main() && DataProvider::publishedMatchTime > 1 &&
                   director && !director->isExecuting;
        }));
        RunFrames(20);
        const Ref<SloganAndFlagManager> slogans = SloganAndFlagManager::GetInstance();
        ASSERT_TRUE(slogans);
        EXPECT_TRUE(slogans->isSupportSlogan());
        EXPECT_TRUE(slogans->isSupportBadge());
        const auto slogan = Cast<Texture2D>(slogans->staticSloganRenderer->sharedMaterial()->mainTexture());
        ASSERT_TRUE(slogan);
        EXPECT_EQ(slogan->width(), 512);
        EXPECT_TRUE(slogans->flagGo->activeSelf()) << "the sample runs at the highest quality";

        const Ref<StadiumManager> stadium = StadiumManager::GetInstance();
        // Has to be checked before EnableGoalNet below, which changes this very state.
        EXPECT_FALSE(stadium->goalNet1->enabled()) << "still after the start";
        stadium->EnableGoalNet();
        EXPECT_TRUE(stadium->goalNet1->enabled());
        stadium->TransparentizeGoalNet();
        EXPECT_TRUE(stadium->CheckGoalNetIsTransparent());
        stadium->UndoTransparentizeGoalNet();

        // The blur softens the camera's picture; the interface drawn over it stays sharp, so it is put away while
        // the two are compared.
        std::vector<Ref<Canvas>> interface;
        for (const Ref<EngineObject>& found : EngineObject::FindObjectsOfType(TypeOf<Canvas>()))
            if (const Ref<Canvas> canvas = Cast<Canvas>(found); canvas->isRootCanvas() && canvas->enabled()) {
                // Only canvases that were on are switched off and remembered, so the loop that
                // restores them cannot turn on one that was already off.
                canvas->enabled(false);
                interface.push_back(canvas);
            }
        RunFrames();
        ReadPixel(0, 0);
        const double sharp = Sharpness();
        KeepScreen("dressed_match.png");
        const Ref<RapidBlurEffect> blur = Camera::main()->sceneObject()->AddComponent<RapidBlurEffect>();
        RunFrames();
        const double blurred = Sharpness();
        KeepScreen("blurred_match.png");
        for (const Ref<Canvas>& canvas : interface)
            canvas->enabled(true);
        RecordProperty("sharp", std::to_string(sharp));
        RecordProperty("blurred", std::to_string(blurred));
        // With a sharp value of 8, the blurred one must stay below 2.
        EXPECT_LT(blurred, sharp / 4) << "sharp " << sharp << ", blurred " << blurred;
        // Switched off so that the water is filmed without the blur.
        blur->enabled(false);

        // The water channel behind the north boards mirrors the stand above it.
        const Ref<Water> water = Cast<Water>(EngineObject::FindObjectOfType(TypeOf<Water>()));
        ASSERT_TRUE(water);
        const Ref<Transform> eye = Camera::main()->transform();
        // Without a parent, the position set next is a world position, and no parent's movement
        // can carry the camera away.
        eye->SetParent(nullptr);
        eye->position({-8, 16, 44});
        eye->LookAt({0, 0, 63});
        RunFrames();
        ReadPixel(0, 0);
        KeepScreen("nets_and_water.png");
        // Checked only after a frame has been drawn with the water in view; a null texture ends
        // the test body here, before its width is read.
        ASSERT_TRUE(water->reflectionTexture());
        EXPECT_EQ(water->reflectionTexture()->width(), 512);
        EXPECT_GE(water->reflectionCameraCount(), 1);
    });
}

}
}
