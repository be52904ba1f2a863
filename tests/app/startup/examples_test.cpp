/*
 * Packs the documentation's example packages with the project's own packer, runs them and compares
 * what they print or show with what is expected. Most tests go through Pack and then
 * RunUntilPrinted, which starts the program as a separate process, waits for a line and interrupts
 * it. The derby test instead boots its package inside a forked-off test process, so that it can
 * press buttons and read the engine's objects directly. Two further tests read the guide and the
 * README themselves, so that the quoted text and the files cannot drift apart.
 */
#include "match/hud/fight_menu_manager.h"
#include "match/models/match_info_model.h"
#include "match/results/highlights/match_highlight_info.h"
#include "match/results/highlights/match_settle_goal_view.h"
#include "match/results/settlement/match_half_data_panel.h"
#include "match/results/settlement/match_settle_panel.h"
#include "match/results/settlement/settlement_match_data_panel_view.h"
#include "match/results/settlement/settlement_match_title_view.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/engine/canvas/widgets/button.h"
#include "platform/engine/frame/application.h"
#include "platform/engine/render/screen.h"
#include "platform/engine/render/texture2d.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/runtime/strings.h"
#include "support/frames.h"
#include "support/kept_screen.h"
#include "support/peers.h"
#include "support/startup_sample.h"

#include <csignal>
#include <regex>

// The packages that the README and docs/scripting.md show, run as their readers run them.
namespace qx {
namespace {

using namespace Testing;
using testing::HasSubstr;

const std::filesystem::path docs = QX_SOURCE_DIR "/docs";

/// Packs the sources, later ones over earlier ones, as pack.py's user would.
std::filesystem::path Pack(const std::vector<std::string>& sources) {
    const std::filesystem::path package = ScratchFolder() / "package";
    std::vector<std::string> command{"/usr/bin/python3", QX_SOURCE_DIR "/tools/pack.py", "-o", package};
    command.insert(command.end(), sources.begin(), sources.end());
    const Finished packing = RunCommand(command);
    // An expectation and not an assertion, so the path is returned even when packing failed; the
    // packer's output is then already in the report.
    EXPECT_EQ(packing.status, 0) << packing.output;
    return package;
}

/// Runs the package in real time until it has printed `line`, and then ends it as Ctrl-C would.
Finished RunUntilPrinted(const std::filesystem::path& package, std::string_view line) {
    const std::filesystem::path data = ScratchFolder() / "run";
    WriteFile(data / "GlogCtrl.txt", "IsLogInfoEnabled|1\nIsLogStackTraceEnabled|0");
    Process program({QX_PROGRAM, "--headless", "--data", data, "--package", package});
    // The result is only kept here and is judged after the program has ended. A line that never
    // comes therefore still leads to the signal and the wait, and the failure shows the whole
    // output.
    const bool isPrinted = Eventually([&] { return Strings::Contains(program.Output(), line); });
    program.Signal(SIGINT);
    Finished run = program.Wait();
    EXPECT_TRUE(isPrinted) << run.output;
    // An interrupt has to end in an orderly exit: a process killed by the signal would not report
    // status 0.
    EXPECT_EQ(run.status, 0);
    // Covers all of the output, including what is printed after the awaited line and during the
    // shutdown.
    EXPECT_THAT(run.output, testing::Not(testing::ContainsRegex("\\[(Error|Exception)\\]")));
    return run;
}

std::string Example(std::string_view name) {
    return docs / "examples" / name;
}

TEST(ScriptingGuide, QuotesEachExampleFileAsItStands) {
    // A heading must fill its whole line: a link whose label is in backquotes, whose target lies
    // under examples/, and a colon at the end. The target is the one captured group.
    const std::regex heading(R"(^\[`[^`]+`\]\((examples/[^)]+)\):$)");
    std::istringstream guide(ReadFile(docs / "scripting.md"));
    std::set<std::filesystem::path> quoted;
    std::smatch match;
    for (std::string line; std::getline(guide, line);) {
        if (!std::regex_match(line, match, heading))
            continue;
        const std::filesystem::path file = docs / match[1].str();
        // The opening fence has to be the very next line; a blank line between the two fails the
        // assertion.
        std::getline(guide, line);
        ASSERT_THAT(line, testing::StartsWith("```")) << file;
        std::string text;
        // getline drops the line ends, so each is put back. A file therefore matches only if its
        // last line ends in a newline too.
        while (std::getline(guide, line) && line != "```")
            text += line + "\n";
        EXPECT_EQ(text, ReadFile(file)) << file;
        quoted.insert(file);
    }
    // The other direction: a file that the guide never quotes fails as well. Pictures are exempt,
    // as they cannot be quoted as text.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(docs / "examples"))
        if (entry.is_regular_file() && entry.path().extension() != ".png")
            EXPECT_TRUE(quoted.contains(entry.path())) << entry.path() << " is not quoted";
}

TEST(Readme, TheLeastPackageShowsItsText) {
    const std::string readme = ReadFile(QX_SOURCE_DIR "/README.md");
    // The opening fence, "json" and the line end make 8 characters, so `start` is the first
    // character of the quoted file, and the text runs up to the next fence.
    const size_t start = readme.find("```json\n") + 8;
    WriteFile(ScratchFolder() / "least/assets/boot.vantel", readme.substr(start, readme.find("```", start) - start));
    const Finished run =
        RunCommand({QX_PROGRAM, "--headless", "--data", ScratchFolder() / "run", "--package", ScratchFolder() / "least",
                    "--frames", "3", "--screenshot", ScratchFolder() / "shot.png"});
    ASSERT_EQ(run.status, 0) << run.output;
    const auto picture = New<Engine::Texture2D>(1, 1);
    ASSERT_TRUE(picture->LoadImage(ToBytes(ReadFile(ScratchFolder() / "shot.png"))));
    int lit = 0;
    // Counts the pixels of the middle row whose red is above 0.9. The text has to cross that row:
    // 21 such pixels pass and 20 do not.
    for (int x = 0; x < picture->width(); ++x)
        lit += picture->GetPixel(x, picture->height() / 2).r > 0.9f;
    EXPECT_GT(lit, 20);
}

TEST(ScriptingGuide, TheScreenShowsItsText) {
    RunUntilPrinted(Pack({Example("screen")}), "The screen is shown.");
}

TEST(ScriptingGuide, TheRequestShowsTheServersAnswer) {
    const Nginx server;
    WriteFile(server.Root() / "greeting.txt", "Good evening");
    // Set before the program starts, since a child process takes its environment over at its
    // start. The server lives until the end of the test, so it can answer during the whole run.
    setenv("GREETING_URL", server.Url("/greeting.txt").c_str(), 1);
    RunUntilPrinted(Pack({Example("screen"), Example("request")}), "The server said: Good evening");
}

TEST(ScriptingGuide, ThePatchPointsTheHostsLookupAtItsOwnPicture) {
    // Waits for a fragment that does not depend on the icons' names. A wrong name is then shown by
    // the comparison below at once, not by waiting until the time is up.
    const Finished run = RunUntilPrinted(Pack({Example("screen"), Example("patch")}), "without the patch");
    EXPECT_THAT(run.output, HasSubstr("The patched icon is Badge, and without the patch it is nil"));
}

TEST(ScriptingGuide, TheMenusSeeTheSimulationsRecords) {
    // The example comes last among the sources, so its files win over those of the sample and its
    // art.
    const Finished run = RunUntilPrinted(Pack({QX_SOURCE_DIR "/sample", QX_BUILD_DIR "/sample_art", Example("match")}),
                                         "The match has ended.");
    EXPECT_THAT(run.output, HasSubstr("The simulation plays Corvane United against Brenox Town."));
    EXPECT_THAT(run.output, HasSubstr("GameOver: 14 at 3.0 s, after 30 ball frames. Score: 1."));
}

TEST(ScriptingGuide, TheDerbyIsPlayedFromItsMenuToItsSettlementAndBack) {
    const std::filesystem::path package = Pack({QX_SOURCE_DIR "/sample", QX_BUILD_DIR "/sample_art", Example("derby")});
    Testing::InOwnProcess([&] {
        using namespace Engine;
        using CoreGame::UI::Views::FightMenuManager;
        // Written before BootPackage, so that the settings are in place when the package starts.
        WriteFile(Application::persistentDataPath() + "/GlogCtrl.txt", "IsLogStackTraceEnabled|0");
        Screen::SetResolution(1280, 720, false);
        BootPackage(package);
        ASSERT_TRUE(RunUntilShown("menu_kick_off"));
        const Ref<UI::Text> heading = SceneObject::Find("Title")->GetComponent<UI::Text>();
        EXPECT_EQ(heading->text(), "Harbour derby");
        // On one line: a title wider than its box wraps, and the box has room for one line only.
        EXPECT_LE(heading->preferredWidth(), heading->rectTransform()->rect().width);
        SceneObject::Find("menu_kick_off")->GetComponent<UI::Button>()->onClick->Invoke();
        // The first goal, and the half-time figures.
        const auto model = [] { return CoreGame::UI::Models::MatchInfoModel::GetInstance(); };
        ASSERT_TRUE(RunUntil([&] { return model() && model()->PlayerScore() == 1; }, wholeMatchLimit));
        RunSeconds(1);
        KeepScreen("derby_goal.png");
        EXPECT_THAT(LanguageKeysShown(), testing::IsEmpty());
        for (const char* name : {"ScoreHomeName", "ScoreAwayName"}) {
            const Ref<SceneObject> plate = SceneObject::Find(name);
            ASSERT_TRUE(plate) << name;
            EXPECT_TRUE(ShowsWhole(plate->GetComponent<UI::Text>()));
        }
        ASSERT_TRUE(RunUntil(
            [] {
                // Every link from the manager to the panel may still be missing while frames run,
                // so each is tested on every poll.
                const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
                const auto panel = root && root->matchDataPanel ? root->matchDataPanel->halfDataPanel : nullptr;
                return panel && panel->sceneObject()->activeInHierarchy();
            },
            wholeMatchLimit));
        // Gives the settlement panel only once the game is over and the panel is active, and null
        // before that. It thus serves both as the condition to wait for and as the way to the
        // panel afterwards.
        const auto settlement = [] {
            const Ref<FightMenuManager> root = FightMenuManager::GetInstance();
            const auto panel = root && root->matchDataPanel ? root->matchDataPanel->normalSettle : nullptr;
            return root && root->isGameOver && panel && panel->sceneObject()->activeInHierarchy() ? panel : nullptr;
        };
        ASSERT_TRUE(RunUntil([&] { return bool(settlement()); }, wholeMatchLimit));
        RunSeconds(1.5);
        KeepScreen("derby_settlement.png");
        EXPECT_THAT(LanguageKeysShown(), testing::IsEmpty());
        // The settlement names the derby's clubs, and a goal each.
        const auto title = settlement()->title;
        EXPECT_EQ(title->playerTeamName->text(), "Quayside Albion");
        EXPECT_EQ(title->opponentTeamName->text(), "Northpier Rovers");
        EXPECT_TRUE(ShowsWhole(title->playerTeamName));
        EXPECT_TRUE(ShowsWhole(title->opponentTeamName));
        EXPECT_EQ(title->leftScore->text(), "1");
        EXPECT_EQ(title->rightScore->text(), "1");
        // A missing weather becomes an empty text, so it fails as a plain difference from "Snow".
        EXPECT_EQ(model()->MatchBaseInfo()->Weather().value_or(""), "Snow");
        // The second goal is of the second half, by the clock's minutes.
        const auto goals = settlement()->highlights->highlightsList;
        // An assertion, because the two lines below index into the list.
        ASSERT_EQ(goals.Count(), 2);
        // Both comparisons are strict, so a goal at exactly 45 would fail on either side.
        EXPECT_LT(goals[0]->goalTime, 45);
        EXPECT_GT(goals[1]->goalTime, 45);
        // The button is looked up only after it is shown; pressing it has to bring back the menu
        // from which the match began.
        ASSERT_TRUE(RunUntilShown("BtnGameOverContinue"));
        SceneObject::Find("BtnGameOverContinue")->GetComponent<UI::Button>()->onClick->Invoke();
        EXPECT_TRUE(RunUntilShown("menu_kick_off"));
    });
}

}
}
