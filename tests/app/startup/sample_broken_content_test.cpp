#include "support/process.h"

#include <fmt/format.h>

#include <csignal>
#include <sstream>

namespace qx {
namespace {

using namespace Testing;
using namespace std::chrono_literals;

// A match at the fixed step reaches its settlement in fewer frames than this; a stalled one never does.
constexpr const char* frameLimit = "20000";

/// The sample's folder with a change made by `change`: a few lines of Python that see the copy's folder as `root`,
/// `json`, and, when `bundle` names one, `entries`, a dictionary from name to bytes of that bundle's entries, which is
/// written back from it after the change.
std::filesystem::path ChangedSample(const std::string& bundle, const std::string& change) {
    const std::string script = R"(
import json, shutil, sys, zipfile
source, root, bundle, change = sys.argv[1:]
shutil.copytree(source, root)
path = f"{root}/assets/res/{bundle}"
entries = {}
if bundle:
    with zipfile.ZipFile(path) as given:
        entries = {entry.filename: given.read(entry) for entry in given.infolist()}
exec(change)
if bundle:
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as made:
        for name, content in entries.items():
            made.writestr(name, content)
)";
    const std::filesystem::path folder = ScratchFolder() / "sample";
    const std::string sample = std::string(QX_BUILD_DIR) + "/sample";
    const Finished made = RunCommand({"/usr/bin/python3", "-c", script, sample, folder, bundle, change});
    EXPECT_EQ(made.status, 0) << made.output;
    return folder;
}

/// Plays the package's match headless at the fixed step, with the log's lines on the console, until the settlement
/// shows or the frames run out; the console's text.
std::string PlayedMatch(const std::filesystem::path& package) {
    const std::filesystem::path data = ScratchFolder() / "data";
    WriteFile(data / "GlogCtrl.txt", "IsLogInfoEnabled|1\nIsLogToConsoleEnabled|1\nIsLogStackTraceEnabled|0");
    Process client({"env", "QX_SAMPLE_KICK_OFF=1", QX_PROGRAM, "--package", package, "--data", data, "--headless",
                    "--fixed-step", "--frames", frameLimit});
    const bool settled = Eventually(
        [&] { return client.HasEnded() || client.Output().find("The settlement shows") != std::string::npos; }, 20min);
    client.Signal(SIGTERM);
    const Finished run = client.Wait();
    EXPECT_TRUE(settled);
    EXPECT_THAT(run.output, testing::HasSubstr("The settlement shows")) << "the match stalled";
    return run.output;
}

/// The lines of the text that hold `part`, leaving out the counts of repeats that the client says as a match is left.
int Occurrences(const std::string& text, const std::string& part) {
    int count = 0;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        count += line.find(part) != std::string::npos && line.find(" more times: ") == std::string::npos;
    return count;
}

constexpr const char* configBundle = "res_game_config.ab";
constexpr const char* config = "Assets/QuarrixRes/Game/Config/DeadBallTimeConfigure.asset";

TEST(SampleBrokenContent, AMatchWithoutItsDeadBallConfigurationPlaysToItsSettlement) {
    const std::string output = PlayedMatch(ChangedSample(configBundle, fmt::format("del entries['{}']", config)));
    // One cause, said once by the loader: no line for each scene that the match wanted.
    EXPECT_EQ(Occurrences(output, config), 1) << output;
    EXPECT_EQ(Occurrences(output, fmt::format("Dead ball time config not found: {}", config)), 1);
    EXPECT_EQ(Occurrences(output, "has no scene"), 0);
}

TEST(SampleBrokenContent, AMatchWhoseDeadBallConfigurationHasNoScenesPlaysToItsSettlement) {
    const std::string change = fmt::format(
        "holder = json.loads(entries['{0}']); holder['scenes'] = []; entries['{0}'] = json.dumps(holder).encode()",
        config);
    const std::string output = PlayedMatch(ChangedSample(configBundle, change));
    EXPECT_THAT(output, testing::Not(testing::HasSubstr("Dead ball time config not found")));
    EXPECT_EQ(Occurrences(output, fmt::format("The dead ball time config \"{}\" has no scene \"HandShake\"", config)),
              1);
}

TEST(SampleBrokenContent, AMatchWhoseSceneCameraLoopsBackAtNoCostPlaysToItsSettlement) {
    // Each of the scene camera's states leads back to itself at once, at every step.
    const std::string change = R"(
name = "Assets/QuarrixRes/Game/Models/DeadBallTime/Camera/DeadBallTimeCamera.controller"
controller = json.loads(entries[name])
layer = controller["layers"][0]
layer["transitions"] = [{"from": state["name"], "to": state["name"], "duration": 0} for state in layer["states"]]
entries[name] = json.dumps(controller).encode()
)";
    const std::string output = PlayedMatch(ChangedSample("res_game_models_deadballtime_camera.ab", change));
    EXPECT_EQ(Occurrences(output, "takes transitions at no cost in a loop on its layer \"Base Layer\""), 1) << output;
    EXPECT_THAT(output, testing::HasSubstr("DeadBallTimeCamera"));
}

// The simulation names nobody: its defence key moment a defender who is not on the pitch, and within seconds a foul an
// athlete who is not on the pitch and a substitution one who is not in the match. Each record is said once and left
// out, and the match goes on to its settlement.
TEST(SampleBrokenContent, ASimulationWhoseRecordsNameNobodyPlaysToItsSettlement) {
    const std::string change = R"(
path = f"{root}/assets/spt/vesper/coregame/Passage.lua"
script = open(path).read()
defence = "    match:defenseChoice(18, 8, {"
ending = "HelpDefense = function() match:run(8, 12, -24) passes(match, {{19, 1.0, 0.2}, {5, 0.8, 0.2}}) end,\n    })\n    match:wait(1.5)\n"
strangers = '''
    match:spot(match.ball.x, match.ball.y)
    match:keyFrame("IndirectFreeKick", {foulType = "Foul", foulAthlete = 99})
    match:settle(3)
    match.athleteIds[10] = 987654
    match.ball.holder = 8
    match:playOn({isDeployed = true}, 8, function() match:waitUntil(match:pass(8, 5, 1.0) + 0.2) end)
'''
assert defence in script and ending in script
script = script.replace(defence, "    match:defenseChoice(18, 99, {").replace(ending, ending + strangers)
open(path, "w").write(script)
)";
    const std::string output = PlayedMatch(ChangedSample("", change));
    const std::pair<std::string, int> lines[] = {
        {"The defence key moment at ", 1},
        // The script's slots count from 1 where the records' count from 0.
        {"names the defender 98, who is not on the pitch: it is dropped, and the simulation chooses by itself.", 1},
        {"names the athlete 99, who is not on the pitch: its scene is left out.", 1},
        {"names the athlete 987654, who is not in the match: it is dropped.", 1},
        {"Exception", 0},
    };
    for (const auto& [line, count] : lines)
        EXPECT_EQ(Occurrences(output, line), count) << line << "\n" << output;
}

}
}
