#include "foundation/diagnostics/frame_rate.h"
#include "foundation/quality/gpu_infos.h"
#include "foundation/quality/quality_manager.h"
#include "platform/engine/assets/asset_import.h"
#include "platform/engine/frame/application.h"
#include "platform/engine/render/camera.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/system/system_info.h"
#include "support/frames.h"

#include <fmt/format.h>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;

TEST(Quality, IsLowWithAnErrorUntilItIsSet) {
    const ConsoleCapture console;
    EXPECT_EQ(QualityManager::GetLevel() + QualityManager::GetLevel(), 6);
    for (const auto& [text, level] : {std::pair{"high", 1}, {"middle", 2}, {"High", 3}}) {
        QualityManager::SetLevel(text);
        EXPECT_EQ(QualityManager::GetLevel(), level);
    }
    EXPECT_EQ(console.Count("[QualityManager]"), 2);
}

TEST(Quality, TheResolutionChangesOnceBehindTheContinuedCamera) {
    const Ref<Camera> continued = New<SceneObject>("ContinuedCamera")->AddComponent<Camera>();
    const Ref<Camera> other = New<SceneObject>()->AddComponent<Camera>();
    QualityManager::OnChanageResolution(800, 450, false);
    QualityManager::OnChanageResolution(640, 360, false);
    RunFrames();
    EXPECT_TRUE(continued->enabled() && !other->enabled());
    RunFrames();
    EXPECT_TRUE(other->enabled());
    EXPECT_EQ(Screen::width(), 800);
}

TEST(Quality, TheGpuTableAnswersForThisDeviceAndRefusesBadRows) {
    const auto load = [](const std::string& rows) {
        return Cast<GPUInfos>(ImportAsset({{"gpu.asset", fmt::format(R"({{"type": "GPUInfos", {}}})", rows)}})[0]);
    };
    EXPECT_ANY_THROW(load(R"("names": ["a", "a"], "values": ["1", "2"])"));
    EXPECT_ANY_THROW(load(R"("names": ["a", "b"], "values": ["1"])"));
    EXPECT_EQ(GPUInfos::KeyOf("12345678901234567890"), "12345678901234567890");
    EXPECT_EQ(GPUInfos::KeyOf("123456789012345678901"), "12345678901234567...");

    const auto table = Clone(
        load(fmt::format(R"("names": ["{}"], "values": ["fast"])", GPUInfos::KeyOf(SystemInfo::graphicsDeviceName()))));
    EXPECT_FALSE(table->GetValue());
    Application::Configure(
        {.platform = RuntimePlatform::Android, .persistentDataPath = Application::persistentDataPath()});
    EXPECT_EQ(table->GetValue(), "fast");
}

TEST(FrameRateLog, WritesOnlyOpenSpansAndClearsAFullFolder) {
    const std::filesystem::path folder = ScratchFolder() / "data/FPS";
    for (int i = 0; i < 21; ++i)
        WriteFile(folder / std::to_string(i), "");
    FpsCtrl::Open("ignored");
    EXPECT_FALSE(SceneObject::Find("FpsCtrl"));
    FpsCtrl::SetIsActive(true);
    FpsCtrl::Open("match");
    RunSeconds(2.5);
    FpsCtrl::Close("exit");
    FpsCtrl::Close("again");
    RunSeconds(2);
    const std::vector files(std::filesystem::directory_iterator(folder), {});
    ASSERT_EQ(files.size(), 1u);
    EXPECT_THAT(files[0].path().filename().string(),
                testing::MatchesRegex(R"(FPS_[-0-9]{10} [-0-9]{8}\.[0-9]{2}\.txt)"));
    EXPECT_EQ(ReadFile(files[0]), "Open =================> match\n30.00\n30.00\nClose =================> exit\n");
}

}
}
