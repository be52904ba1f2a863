#include "app/startup/main_behaviour.h"
#include "app/startup/wiring.h"
#include "platform/engine/audio/mixer.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/input/input.h"
#include "support/process.h"
#include "support/resources_content.h"
#include "support/screen_pixels.h"
#include "support/startup_sample.h"
#include "support/uiworld_scripts.h"

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;
using testing::HasSubstr;
using testing::Not;

std::filesystem::path Data() {
    return ScratchFolder() / "run";
}

Finished Start(const std::string& package) {
    WriteFile(Data() / "GlogCtrl.txt", "IsLogStackTraceEnabled|0");
    return RunCommand(
        {QX_PROGRAM, "--headless", "--data", Data(), "--package", package, "--fixed-step", "--frames", "120"});
}

/// The parameter is the package's ending: none for the folder.
struct Boot : testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(Package, Boot, testing::Values("", ".zip"));

TEST_P(Boot, ReachesMainOnAFirstRunASecondAndAfterAnUpdate) {
    const std::string sample = std::string(QX_BUILD_DIR "/sample") + GetParam();
    const Finished first = Start(sample);
    EXPECT_EQ(first.status, 0);
    EXPECT_THAT(first.output,
                testing::AllOf(HasSubstr("The sample has started."), Not(testing::ContainsRegex("Error|Exception"))));

    const auto recorded = last_write_time(Data() / "version.txt");
    EXPECT_THAT(Start(sample).output, HasSubstr("The sample has started."));
    EXPECT_EQ(last_write_time(Data() / "version.txt"), recorded);

    WriteFile(Data() / "pending/spt/vesper/main.lua", "CS.Engine.Application.Quit(42)");
    EXPECT_EQ(Start(sample).status, 42);
    EXPECT_EQ(Start(sample).status, 42);

    PackContent({{"assets/spt/version.txt", "spt|2"}}, true);
    EXPECT_THAT(Start(ScratchFolder() / "package" += GetParam()).output, HasSubstr("The sample has started."));
}

TEST_P(Boot, AFailingMainEndsAHeadlessRun) {
    PackContent({{"assets/spt/distribute/lang_en/main.lua", "error('no kick-off')"}}, true);
    const Finished run = Start(ScratchFolder() / "package" += GetParam());
    EXPECT_EQ(run.status, 1);
    EXPECT_THAT(run.output, HasSubstr("no kick-off"));
}

TEST(LoadingScreen, ShowsEachReportInTheSystemsBoldFont) {
    // The sample boots once in a process, as the client does.
    Testing::InOwnProcess([&] {
        BootSample();
        const auto screen = SceneObject::Find("Boot")->GetComponent<QrvVantelMainBehav>();
        screen->SetLoadingPhaseAmount(3);
        screen->SetLoadingPhase(1);

        const std::tuple<const char*, Value, const char*, float> reports[] = {
            {"Count", 4, "File 0/4, step 2/3.", 1},
            {"Progress", "a.lua", "File 1/4, step 2/3.", 1.25f},
            {"unknown", nullptr, "File 1/4, step 2/3.", 1.25f},
            {"Run", 0.5f, "Almost there", 1.5f},
            {"Error", nullptr, "The game's files could not be prepared.", 1.5f},
        };
        for (const auto& [key, value, text, bar] : reports) {
            screen->LoadingReport(key, value);
            EXPECT_EQ(screen->textLoading()->text(), text);
            EXPECT_EQ(screen->sliderLoading()->value(), bar) << key;
        }
        EXPECT_EQ(screen->textLoading()->fontStyle(), FontStyle::Bold);
        EXPECT_EQ(screen->textDesc()->font()->name(), "Arial");
    });
}

/// Runs the sample in a fresh run of the test, as the sample boots once in a process; it must log no error.
class SampleMenu : public testing::Test {
protected:
    void WithSample(const std::function<void()>& test) const {
        Testing::InOwnProcess([&] {
            BootSample();
            test();
            EXPECT_THAT(console.Errors(), testing::IsEmpty());
        });
    }

    static std::string TextOf(const char* name) { return SceneObject::Find(name)->GetComponent<UI::Text>()->text(); }
    static void Tap(Vector2 point) {
        for (const TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
            RunFrames();
            Input::InjectTouch(0, phase, point);
        }
        RunFrames();
    }

    const ConsoleCapture console;
};

TEST_F(SampleMenu, FollowsTheSplashAndItsButtonsClickAndSound) {
    WithSample([&] {
        RunSeconds(1);
        EXPECT_TRUE(HasPixel(10, 10, {0.96f, 0.96f, 0.93f}));
        ASSERT_TRUE(RunUntilShown("menu_shoot"));

        Tap({640, 380});
        EXPECT_EQ(TextOf("Score"), "Goals: 1");
        std::array<int16_t, 1024> samples{};
        Mixer::Mix(samples);
        EXPECT_GT(std::ranges::max(samples), 3000);
    });
}

TEST_F(SampleMenu, LeadsToTheSquadWhoseTabsRowsAndLinkAnswer) {
    WithSample([&] {
        ASSERT_TRUE(RunUntilShown("menu_squad"));
        Tap({640, 288});
        ASSERT_TRUE(RunUntilShown("Card"));
        RunSeconds(1);
        EXPECT_EQ(TextOf("Card/Name"), "Bruno Birch");
        EXPECT_TRUE(HasPixel(940, 330, {0.15f, 0.55f, 0.25f}));
        EXPECT_THAT(SceneObject::Find("Rows")->transform()->childCount(),
                    testing::AllOf(testing::Ge(8), testing::Lt(15)));

        Tap({570, 570});
        EXPECT_EQ(TextOf("Card/Name"), "Chidi Cedar");
        RunSeconds(1);
        Tap({360, 435});
        EXPECT_EQ(TextOf("Card/Name"), "Femi Maple");
        Tap({1000, 90});
        EXPECT_EQ(console.Count("https://example.com/players/5"), 1);
        Tap({110, 655});
        EXPECT_TRUE(RunUntilShown("menu_squad"));
    });
}

TEST(Wiring, LetsScriptsSwitchToAReskinnedBuild) {
    Startup::ConnectLayers();
    RunUi("CS.Quarrix.PlatExt.PlatDependant.SetVestBagQuarrixImage(true, {'a'}, {'b'}) "
          "assert(CS.Engine.UI.QuarrixImage.IsVestBag)");
}

}
}
