/*
 * Renders a small checkerboard scene and checks what the screen effects do to it, partly through
 * the switches on the camera's components and partly through pixels read back. The fixture puts
 * its own Lua table in place of the effect configuration, sets the quality level and then starts
 * the manager over the camera's Bloom and ColorAdjustEffect. The picture tests first take a
 * baseline under the Default situation, then name another situation and run frames before they
 * measure again. The configuration outlasts a test, so the destructor replaces it. The last test
 * needs no scene and covers the static replay switches.
 */
#include "match/hud/match_ui.h"
#include "match/hud/replay_manager.h"
#include "match/hud/screen_effect_manager.h"

#include "foundation/quality/quality_manager.h"
#include "match/cutscenes/director/dead_ball_time_manager.h"
#include "match/models/dressing/screen_effect_config_utils.h"
#include "match/scene/effects/image_effects.h"
#include "platform/engine/render/bloom.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/render/sprite_renderer.h"
#include "support/frames.h"
#include "support/match_models.h"
#include "support/screen_pixels.h"

#include <cmath>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;

// Each situation switches a different set, so that every switch shows on its own.
constexpr std::string_view Config = R"(
    local on, off = {high = true, middle = true, low = true}, {high = false, middle = true, low = true}
    return {
        MatchStart = {Bloom = on, DepthOfField = off, RadialBlur = off, ColorAdjustEffect = on},
        Default = {Bloom = off, DepthOfField = off, RadialBlur = off, ColorAdjustEffect = off},
        DeadBall = {Bloom = off, DepthOfField = on, RadialBlur = on, ColorAdjustEffect = off},
        Focus = {Bloom = on, DepthOfField = on, RadialBlur = off, ColorAdjustEffect = off},
        FocusAlone = {DepthOfField = on},
        Glow = {Bloom = on},
        Smear = {RadialBlur = on},
    }
)";

/// A screen of 160 by 120 whose camera looks at a checkerboard of 8-pixel squares with a white dot at the middle, and
/// a screen-effect manager over the camera's post-processing and colour adjustment.
class ScreenEffects : public testing::Test {
protected:
    // The configuration and the quality level are in place before the manager exists, because the
    // manager settles at its start whether it is forbidden. The level also picks the value inside
    // a configuration entry: the table called off is false for high alone, so it switches an
    // effect off at the default level but not at middle or low.
    explicit ScreenEffects(std::string_view level = "high") {
        RunMatch("package.loaded['coregame.ScreenEffectConfig'] = (function() " + std::string(Config) + " end)()");
        QualityManager::SetLevel(std::string(level));
        Screen::SetResolution(160, 120, false);
        camera->transform()->position({0, 0, -10});
        camera->orthographic = true;
        camera->orthographicSize = 6;
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = Color::black();
        const auto board = New<Texture2D>(20, 15);
        board->filterMode = FilterMode::Point;
        // The camera shows 12 units over 120 pixels, so 10 pixels to the unit. At 1.25 texels to
        // the unit a texel is 0.8 units, or 8 pixels, and the 20 by 15 texels cover the 16 by 12
        // units of the screen exactly.
        for (int y = 0; y < 15; ++y)
            for (int x = 0; x < 20; ++x)
                board->SetPixel(x, y, (x + y) % 2 ? Color(0.4f, 0.4f, 0.4f) : Color::black());
        board->Apply();
        const auto squares = New<SceneObject>("Board")->AddComponent<SpriteRenderer>();
        squares->sprite = Sprite::Create(board, {0, 0, 20, 15}, {0.5f, 0.5f}, 1.25f);
        // The threshold lies between the board's grey of 0.4 and the white of the dot, so the dot
        // can glow while the board does not.
        bloom->threshold = 0.5f;
        bloom->radialStrength = 0.3f;
        bloom->enabled(false);
        const Ref<SceneObject> holder = New<SceneObject>("ScreenEffectManager");
        // The holder stays inactive while the component is added, so that both references are set
        // before the manager starts and uses them.
        holder->SetActive(false);
        manager = holder->AddComponent<ScreenEffectManager>();
        manager->fastMobileBloom = bloom;
        manager->colorAdjustEffect = colour;
        holder->SetActive(true);
    }

public:
    ~ScreenEffects() override {
        // Later tests find nothing configured, as at the start.
        RunMatch("package.loaded['coregame.ScreenEffectConfig'] = {}");
        // InitConfig has to run between the two Lua lines: it takes in the empty table, and
        // setting the entry to nil afterwards makes a later require load the module afresh.
        ScreenEffectConfigUtils::InitConfig();
        RunMatch("package.loaded['coregame.ScreenEffectConfig'] = nil");
    }

protected:
    /// The mean difference between neighbouring pixels in a square of the screen around (x, y).
    static double SharpnessAround(int cx, int cy, int half = 12) {
        // Reads the screen as last drawn, so frames must have run since the last change. The red
        // channel is enough because the scene is grey. The upper bounds 159 and 119 leave room for
        // the neighbours at x + 1 and y + 1, and the centre must lie on the screen or count stays
        // 0. On the plain board a 24-pixel square crosses 3 edges in 24 steps each way, so steps
        // of 0.4 give a mean of about 0.1.
        const auto picture = New<Texture2D>(160, 120);
        picture->ReadPixels(Rect(0, 0, 160, 120), 0, 0);
        double sum = 0;
        int count = 0;
        for (int y = std::max(cy - half, 0); y < std::min(cy + half, 119); ++y)
            for (int x = std::max(cx - half, 0); x < std::min(cx + half, 159); ++x) {
                const float here = picture->GetPixel(x, y).r;
                sum += std::abs(here - picture->GetPixel(x + 1, y).r) + std::abs(here - picture->GetPixel(x, y + 1).r);
                ++count;
            }
        return sum / count;
    }

    // Members are initialised in the order of their declaration and before the constructor's body,
    // so the camera has to stand ahead of the two components that are added to its object.
    const Ref<Camera> camera = New<SceneObject>("Camera")->AddComponent<Camera>();
    const Ref<Bloom> bloom = camera->sceneObject()->AddComponent<Bloom>();
    const Ref<ColorAdjustEffect> colour = camera->sceneObject()->AddComponent<ColorAdjustEffect>();
    Ref<ScreenEffectManager> manager;
};

// A depth of field that is configured still needs the caller's permission, an effect missing from
// an entry counts as off, and an unknown situation switches everything off. In these cases the
// Bloom component itself is enabled when bloom or radial blur is on; depth of field alone, as in
// FocusAlone, leaves it disabled.
TEST_F(ScreenEffects, EachSituationSetsTheSwitchesItsConfigurationGives) {
    RunFrames(1);
    EXPECT_TRUE(bloom->enabled()) << "on when the manager starts";
    struct Case {
        const char* situation;
        bool dofAllowed, bloom, dof, radial, colour, enabled;
    };
    // The cases run in turn on one manager, so each must also undo the one before: DeadBall has to
    // clear the bloom and the colour adjustment that MatchStart switched on.
    for (const Case& c : {Case{"MatchStart", true, true, false, false, true, true},
                          Case{"DeadBall", true, false, true, true, false, true},
                          Case{"DeadBall", false, false, false, true, false, true},
                          Case{"FocusAlone", true, false, true, false, false, false},
                          Case{"Unknown", true, false, false, false, false, false},
                          Case{"Default", true, false, false, false, false, false}}) {
        manager->ApplyEffect(c.situation, nullptr, c.dofAllowed);
        EXPECT_EQ(bloom->EnableBloom, c.bloom) << c.situation;
        EXPECT_EQ(bloom->EnableDOF, c.dof) << c.situation << " " << c.dofAllowed;
        EXPECT_EQ(bloom->EnableRadialBlur, c.radial) << c.situation;
        EXPECT_EQ(colour->enabled(), c.colour) << c.situation;
        EXPECT_EQ(bloom->enabled(), c.enabled) << c.situation;
    }
}

TEST_F(ScreenEffects, QueuedScenesApplyInOrderAndAClearedQueueAppliesNothing) {
    const Array<int> ids = nullptr;
    manager->AppendEffect("Glow", ids, true);
    manager->AppendEffect("Smear", ids, true);
    manager->RenderNextEffect();
    EXPECT_TRUE(bloom->EnableBloom);
    EXPECT_FALSE(bloom->EnableRadialBlur);
    manager->RenderNextEffect();
    EXPECT_FALSE(bloom->EnableBloom);
    EXPECT_TRUE(bloom->EnableRadialBlur);
    manager->RenderNextEffect();
    EXPECT_TRUE(bloom->EnableRadialBlur) << "an empty queue changes nothing";
    // Radial blur is still on from Smear, and Glow would switch it off. That it stays on after the
    // next call shows that the cleared request was dropped.
    manager->AppendEffect("Glow", ids, true);
    manager->ClearEffect();
    manager->RenderNextEffect();
    EXPECT_TRUE(bloom->EnableRadialBlur);
    EXPECT_EQ(manager->QueuedEffectCount(), 0);
}

// The facade gets no reference to the manager here, so it has to find the fixture's one itself.
// Smear is queued before Glow is applied, yet Glow shows first, because applying acts at once and
// a queued scene waits for the next render call.
TEST_F(ScreenEffects, TheFacadePassesItsRequestsToTheManager) {
    const Ref<CoreGame::UI::Views::MatchUI> ui =
        New<SceneObject>("MatchUI")->AddComponent<CoreGame::UI::Views::MatchUI>();
    ui->AppendScreenEffect("Smear", nullptr, true);
    ui->ApplyScreenEffect("Glow");
    EXPECT_TRUE(bloom->EnableBloom);
    ui->RenderNextScreenEffect();
    EXPECT_TRUE(bloom->EnableRadialBlur);
    ui->AppendScreenEffect("Glow", nullptr, true);
    ui->ClearScreenEffect();
    EXPECT_EQ(manager->QueuedEffectCount(), 0);
}

TEST_F(ScreenEffects, BloomGlowsRadialBlurSmearsAndTheirAbsenceLeavesThePictureAlone) {
    const auto dot = New<SceneObject>("Dot")->AddComponent<SpriteRenderer>();
    // One texel at one to the unit makes a dot of 10 pixels, from 75 to 85 across and 55 to 65 up.
    // The pixel (80, 68) lies 3 above its edge, where the glow reaches but the dot does not.
    dot->sprite = Sprite::Create(Texture2D::whiteTexture(), {0, 0, 1, 1}, {0.5f, 0.5f}, 1);
    dot->sortingOrder = 1;
    manager->ApplyEffect("Default");
    RunFrames();
    const double plainEdge = SharpnessAround(130, 100);
    const Color plainNearDot = ReadPixel(80, 68);

    manager->ApplyEffect("Glow");
    RunFrames();
    EXPECT_GT(ReadPixel(80, 68).r, plainNearDot.r + 0.05f) << "the white dot glows over its surroundings";
    EXPECT_NEAR(SharpnessAround(130, 100), plainEdge, 0.02) << "the grey board is below the threshold";

    manager->ApplyEffect("Smear");
    RunFrames();
    // This square is elsewhere than the baseline's but just as large. Since 24 pixels hold three
    // whole board squares, both would give the same mean on an unblurred board.
    EXPECT_LT(SharpnessAround(140, 105), plainEdge * 0.7) << "far from the centre the board smears";
    EXPECT_TRUE(HasPixel(80, 60, Color::white())) << "the centre stays where it was";
}

TEST_F(ScreenEffects, DepthOfFieldKeepsTheFocusSharpAndKeepsItWhenTheIdHasNoAthlete) {
    manager->ApplyEffect("Default");
    RunFrames();
    const double plain = SharpnessAround(40, 60);
    // A 12-pixel square does not hold a whole number of board squares, so its mean depends on
    // where it lies and it needs a baseline of its own.
    const double plainNearFocus = SharpnessAround(40, 60, 6);

    // The focus on the left; the right blurs.
    const Ref<SceneObject> athlete = New<SceneObject>("Figure");
    // Five units left of the middle is pixel 80 - 50 = 30, close to the square measured at 40 and
    // 100 pixels from the one at 130.
    athlete->transform()->position({-5, 0, 0});
    bloom->DOFFocalTransform = athlete->transform();
    bloom->focalSize = 0.1f;
    bloom->focalBlend = 0.1f;
    manager->ApplyEffect("Focus", nullptr, true);
    RunFrames();
    EXPECT_NEAR(SharpnessAround(40, 60, 6), plainNearFocus, plainNearFocus * 0.05) << "around the focus";
    EXPECT_LT(SharpnessAround(130, 60), plain * 0.6) << "away from it";

    // Without an athlete object for the id the focus stays.
    const Array<int> farId(std::vector<int>{30});
    manager->ApplyEffect("Focus", farId, true);
    EXPECT_EQ(bloom->DOFFocalTransform, athlete->transform());
}

// MatchStart configures colour adjustment as on, so it is the training camp data that keeps it
// off. The bloom check shows that the rest of the entry was still applied.
TEST_F(ScreenEffects, TrainingCampMatchesNeverAdjustColour) {
    RunMatch(R"(
        description.baseInfo.trainingCampScenesInfo = {}
        description.baseInfo.trainingCampHasReward = false
        return build()
    )");
    manager->ApplyEffect("MatchStart");
    EXPECT_FALSE(colour->enabled());
    EXPECT_TRUE(bloom->EnableBloom);
}

class ScreenEffectsOnAMiddleDevice : public ScreenEffects {
protected:
    ScreenEffectsOnAMiddleDevice() : ScreenEffects("middle") {}
};

// The manager stays reachable through GetInstance although its object is inactive, so callers need
// no test of their own: a request on a forbidden manager is dropped and never reaches the queue.
TEST_F(ScreenEffectsOnAMiddleDevice, AreForbiddenHiddenAndIgnoreEveryRequest) {
    EXPECT_TRUE(manager->isForbidden);
    EXPECT_FALSE(manager->sceneObject()->activeSelf());
    EXPECT_EQ(ScreenEffectManager::GetInstance(), manager);
    bloom->enabled(true);
    bloom->EnableRadialBlur = true;
    manager->ApplyEffect("MatchStart");
    manager->AppendEffect("MatchStart", nullptr, true);
    manager->RenderNextEffect();
    EXPECT_TRUE(bloom->EnableRadialBlur);
    EXPECT_EQ(manager->QueuedEffectCount(), 0);
}

TEST(ReplaySwitches, RecordingIsNeverAvailableAndTheLogoSwitchKeepsItsValue) {
    EXPECT_FALSE(ReplayManager::IsReplayAvailable());
    EXPECT_FALSE(ReplayManager::StartRecording());
    EXPECT_FALSE(ReplayManager::IsRecordingAvailable());
    ReplayManager::EnableReplay();
    EXPECT_TRUE(ReplayManager::IsReplayEnabled());
    ReplayManager::DisableReplay();
    EXPECT_FALSE(ReplayManager::IsReplayEnabled());
    // The switch is static and outlives the test. It is expected to be true on entry, and the last
    // line sets it back to true for whoever reads it next.
    EXPECT_TRUE(TeamLogoReplaySet::GetIsShowReplayLogo());
    TeamLogoReplaySet::SetIsShowReplayLogo(false);
    EXPECT_FALSE(TeamLogoReplaySet::GetIsShowReplayLogo());
    TeamLogoReplaySet::SetIsShowReplayLogo(true);
}

}
}
