#include "app/startup/main_behaviour.h"
#include "app/startup/wiring.h"
#include "match/scene/audio/audio_manager.h"
#include "match/scene/audio/audio_player.h"
#include "match/scene/effects/qrv_render_texture.h"
#include "platform/engine/audio/mixer.h"
#include "platform/engine/canvas/rect_transform.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/input/input.h"
#include "platform/engine/render/drawing.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/render/render_texture.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/render/skinned_mesh_renderer.h"
#include "resources/res_manager.h"
#include "support/process.h"
#include "support/resources_content.h"
#include "support/screen_pixels.h"
#include "support/startup_sample.h"
#include "support/uiworld_scripts.h"
#include "ui/toolkit/charts/polygon.h"
#include "ui/toolkit/charts/polygon_custom.h"

#include <set>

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
        EXPECT_TRUE(HasPixel(1035, 320, {0.15f, 0.55f, 0.25f}));
        EXPECT_THAT(SceneObject::Find("Rows")->transform()->childCount(),
                    testing::AllOf(testing::Ge(8), testing::Lt(15)));

        Tap({570, 570});
        EXPECT_EQ(TextOf("Card/Name"), "Chidi Cedar");
        RunSeconds(1);
        // The numbers, of one digit and of two, stand in a column of their own, and the names in a line beside it.
        const Ref<Transform> rows = SceneObject::Find("Rows")->transform();
        std::set<float> nameStarts;
        for (int i = 0; i < rows->childCount(); ++i) {
            const Ref<Transform> row = rows->GetChild(i);
            if (!row->sceneObject()->activeSelf())
                continue;
            const Array<Vector3> number(4), name(4);
            Cast<RectTransform>(row->Find("Number"))->GetWorldCorners(number);
            Cast<RectTransform>(row->Find("Name"))->GetWorldCorners(name);
            EXPECT_THAT(row->Find("Number")->GetComponent<UI::Text>()->text(), testing::MatchesRegex("[0-9]+"));
            EXPECT_THAT(row->Find("Name")->GetComponent<UI::Text>()->text(), Not(testing::ContainsRegex("[0-9]")));
            nameStarts.insert(std::round((name[0].x - row->position().x) * 1000));
            EXPECT_LT(number[2].x, name[0].x);
        }
        EXPECT_EQ(nameStarts.size(), 1u);
        Tap({360, 435});
        EXPECT_EQ(TextOf("Card/Name"), "Femi Maple");
        Tap({1000, 90});
        EXPECT_EQ(console.Count("https://example.com/players/5"), 1);
        Tap({110, 655});
        EXPECT_TRUE(RunUntilShown("menu_squad"));
    });
}

/// Whether the point lies inside the convex polygon whose corners go round counter-clockwise.
bool IsInside(Vector2 point, const std::vector<Vector2>& corners) {
    for (size_t i = 0; i < corners.size(); ++i) {
        const Vector2 a = corners[i], b = corners[(i + 1) % corners.size()];
        if ((b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x) < 0)
            return false;
    }
    return true;
}

TEST_F(SampleMenu, TheSquadsChartLabelsStandClearOfItsRangeAndOfTheCardsEdges) {
    WithSample([&] {
        ASSERT_TRUE(RunUntilShown("menu_squad"));
        Tap({640, 288});
        ASSERT_TRUE(RunUntilShown("Card"));
        RunFrames(2);
        // The chart and its range stand at one place on the card; the labels mark the chart's axes.
        const Ref<UIExt::PolygonCustom> chart = SceneObject::Find("Chart")->GetComponent<UIExt::PolygonCustom>();
        const Ref<Polygon> range = SceneObject::Find("Range")->GetComponent<Polygon>();
        std::vector<Vector2> corners;
        for (const Vector3 corner : range->GetVerticies()) {
            const Vector3 turned = range->transform()->localRotation() * corner;
            corners.emplace_back(turned.x, turned.y);
        }
        // The labels keep a margin from the card's edges, as its name and link do.
        constexpr float margin = 12;
        Rect card = Cast<RectTransform>(SceneObject::Find("Card")->transform())->rect();
        card = Rect(card.x + margin, card.y + margin, card.width - 2 * margin, card.height - 2 * margin);
        const Vector2 place = Cast<RectTransform>(chart->transform())->anchoredPosition();
        for (const Ref<RectTransform>& label : chart->customVectex) {
            const Ref<UI::Text> text = label->GetComponent<UI::Text>();
            // What the label's letters cover: its text's size, in the middle of its box.
            const Vector2 middle = label->anchoredPosition() + label->rect().center();
            const Vector2 half(text->preferredWidth() / 2, text->preferredHeight() / 2);
            const Vector2 low = middle - half, high = middle + half;
            for (const Vector2 point : {low, high, Vector2(low.x, high.y), Vector2(high.x, low.y)}) {
                EXPECT_FALSE(IsInside(point, corners)) << text->text() << " covers the range";
                EXPECT_TRUE(card.Contains(point + place)) << text->text() << " reaches the card's edge";
            }
            for (const Vector2 corner : corners)
                EXPECT_FALSE(Rect(low, high - low).Contains(corner)) << text->text() << " covers the range";
        }
    });
}

TEST_F(SampleMenu, TheMusicSwitchHoldsAcrossTheSquadAndAMatch) {
    WithSample([&] {
        const auto playing = [] {
            const Ref<AudioPlayer> music = AudioManager::GetPlayer("music");
            return music && music->isPlaying();
        };
        ASSERT_TRUE(RunUntilShown("menu_music"));
        Tap({640, 204});
        RunFrames(2);
        EXPECT_TRUE(playing());
        // Back from the squad, one press switches it off.
        Tap({640, 288});
        ASSERT_TRUE(RunUntilShown("Card"));
        Tap({110, 655});
        ASSERT_TRUE(RunUntilShown("menu_music"));
        EXPECT_TRUE(playing()) << "the music plays on through the menus";
        Tap({640, 204});
        RunFrames(2);
        EXPECT_FALSE(playing());
        // A match left early stops it and plays it again only when it was on.
        Tap({640, 120});
        ASSERT_TRUE(RunUntilShown("match_leave"));
        RunSeconds(2);
        SceneObject::Find("match_leave")->GetComponent<UI::Button>()->onClick->Invoke();
        ASSERT_TRUE(RunUntilShown("menu_music"));
        RunSeconds(1);
        EXPECT_FALSE(playing()) << "switched off before the match";
        Tap({640, 204});
        RunFrames(2);
        EXPECT_TRUE(playing());
    });
}

/// The pixels of the card's picture whose colour is near the kit's main colour, and those that are drawn at all.
std::pair<int, int> KitAndFigurePixels(const Ref<RenderTexture>& picture) {
    RenderTexture::active(picture);
    const auto read = New<Texture2D>(picture->width(), picture->height());
    read->ReadPixels(Rect(0, 0, static_cast<float>(picture->width()), static_cast<float>(picture->height())), 0, 0);
    RenderTexture::active(nullptr);
    int kit = 0;
    int figure = 0;
    for (const Color32 pixel : read->GetPixels32()) {
        figure += pixel.a > 200;
        kit += pixel.a > 200 && pixel.r > 90 && pixel.r > 3 * pixel.g && pixel.r > 3 * pixel.b;
    }
    return {kit, figure};
}

TEST_F(SampleMenu, TheSquadsCardShowsThePlayersFigureInTheClubsKit) {
    WithSample([&] {
        ASSERT_TRUE(RunUntilShown("menu_squad"));
        Tap({640, 288});
        ASSERT_TRUE(RunUntilShown("CardScreen"));
        RunSeconds(1);
        const Ref<QrvRenderTexture> view = SceneObject::Find("CardStage")->GetComponent<QrvRenderTexture>();
        const Ref<RenderTexture> picture = view->renderTexture();
        ASSERT_TRUE(picture);
        EXPECT_EQ(picture->name(), "CardModel");
        EXPECT_EQ(std::pair(picture->width(), picture->height()), std::pair(320, 512));
        EXPECT_TRUE(view->CurrCamera->enabled());
        const Ref<MeshRenderer> screen = SceneObject::Find("CardScreen")->GetComponent<MeshRenderer>();
        EXPECT_EQ(screen->sharedMaterial()->mainTexture(), picture);

        // The figure stands in the middle of its picture, in the club's red shirt.
        const auto [kit, figure] = KitAndFigurePixels(picture);
        EXPECT_GT(figure, 320 * 512 / 20);
        EXPECT_LT(figure, 320 * 512 / 2) << "the background stays clear";
        EXPECT_GT(kit, figure / 10);
        // The card's screen shows it on the card, left of the chart.
        Drawing::CatchUp();
        const Bytes shot = Screen::CapturePng();
        WriteFile(std::string(QX_BUILD_DIR) + "/sample_squad_card.png",
                  std::string_view(reinterpret_cast<const char*>(shot.Items().data()), shot.Count()));
        int red = 0;
        for (int y = 230; y < 400; y += 2)
            for (int x = 740; x < 840; x += 2) {
                const Color pixel = ReadPixel(x, y);
                red += pixel.r > 0.35f && pixel.r > 3 * pixel.g && pixel.r > 3 * pixel.b;
            }
        EXPECT_GT(red, 100);

        // The kit is the club's, painted for the card into a texture of its own, in place of the model's.
        const Ref<SkinnedMeshRenderer> body =
            SceneObject::Find("CardModel")->transform()->Find("body")->GetComponent<SkinnedMeshRenderer>();
        const Ref<Texture2D> cloth = TryCast<Texture2D>(body->sharedMaterials()[0]->mainTexture());
        ASSERT_TRUE(cloth);
        EXPECT_EQ(std::tuple(cloth->width(), cloth->height(), cloth->format()),
                  std::tuple(512, 512, TextureFormat::RGB24));
        const auto athlete = Cast<SceneObject>(Quarrix::VantelFramework::ResManager::LoadRes(
            "Assets/QuarrixRes/Game/Models/Players/Athlete/Athlete.glb", TypeOf<SceneObject>()));
        EXPECT_NE(cloth,
                  athlete->transform()->Find("body")->GetComponent<Renderer>()->sharedMaterials()[0]->mainTexture());

        // Another player's figure is built from his own record: "Halden" at 188 cm, then "Marek" at 173 cm, each
        // height mapped twice.
        const Ref<Transform> model = SceneObject::Find("CardModel")->transform();
        EXPECT_NEAR(model->localScale().y, (168.75f + 0.5625f * 28) / 180, 1e-4f);
        Tap({570, 570});
        EXPECT_EQ(TextOf("Card/Name"), "Chidi Cedar");
        RunSeconds(1);
        EXPECT_NEAR(model->localScale().y, (168.75f + 0.5625f * 13) / 180, 1e-4f);
        EXPECT_GT(KitAndFigurePixels(picture).first, figure / 10);
        EXPECT_EQ(body->sharedMaterials()[0]->mainTexture(), cloth) << "the kit is painted again into its texture";
    });
}

TEST_F(SampleMenu, TheSquadsCardLetsGoOfItsFigureAndTexturesOnceLeft) {
    WithSample([&] {
        ASSERT_TRUE(RunUntilShown("menu_squad"));
        Tap({640, 288});
        ASSERT_TRUE(RunUntilShown("CardScreen"));
        RunSeconds(0.5f);
        Weak<SceneObject> figure;
        Weak<RenderTexture> picture;
        Weak<Texture> cloth;
        {
            const Ref<SceneObject> model = SceneObject::Find("CardModel");
            ASSERT_TRUE(model);
            figure = model;
            picture = SceneObject::Find("CardStage")->GetComponent<QrvRenderTexture>()->renderTexture();
            cloth = model->transform()->Find("body")->GetComponent<Renderer>()->sharedMaterials()[0]->mainTexture();
        }
        Tap({110, 655});
        ASSERT_TRUE(RunUntilShown("menu_squad"));
        RunUi("collectgarbage('collect') collectgarbage('collect')");
        RunFrames(3);
        for (const bool gone : {!figure.Lock(), !picture.Lock(), !cloth.Lock()})
            EXPECT_TRUE(gone);
    });
}

TEST(Wiring, LetsScriptsSwitchToAReskinnedBuild) {
    Startup::ConnectLayers();
    RunUi("CS.Quarrix.PlatExt.PlatDependant.SetVestBagQuarrixImage(true, {'a'}, {'b'}) "
          "assert(CS.Engine.UI.QuarrixImage.IsVestBag)");
}

}
}
