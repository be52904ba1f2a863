#include "platform/engine/render/texture2d.h"
#include "platform/runtime/strings.h"
#include "support/frames.h"
#include "support/process.h"

#include <fmt/format.h>

#include <csignal>
#include <regex>
#include <thread>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;
using namespace std::chrono_literals;

// The whole match is played at the client's fixed step, which a sanitizer's build plays several times slower.
constexpr std::chrono::seconds patience = slowFrames ? 60min : 20min;

/// Where CI keeps the pictures of the run for a person to look at.
std::filesystem::path Artefacts() {
    return QX_BUILD_DIR "/artefacts/whole_match";
}

/// A point of the screen as a person measures it, from its top left corner.
struct Point {
    int x;
    int y;
};

/// A screen of 1280x720 that only this test uses, for the client's window. Its picture is a file that the server
/// keeps up to date, which the test reads as somebody looking at the screen would see it; the test's touches reach
/// the window as the mouse's, through the server.
class Display {
public:
    Display() {
        // The server picks a free display and writes its number first.
        std::smatch number;
        std::string output;
        if (!Eventually([&] {
                output = server.Output();
                return std::regex_search(output, number, std::regex("(^|\\n)(\\d+)\\n"));
            }))
            throw IOException("The virtual screen did not start: " + output);
        name = ":" + number[2].str();
    }

    std::string Variable() const { return "DISPLAY=" + name; }

    /// What the screen shows now, bottom row first, as the engine's pictures are.
    Ref<Texture2D> Picture() const {
        const std::string file = ReadFile(folder / "Xvfb_screen0");
        const auto field = [&](int index) {
            const auto* at = reinterpret_cast<const uint8_t*>(file.data()) + 4 * index;
            return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | at[3];
        };
        const uint32_t header = field(0), width = field(4), height = field(5), isMostFirst = field(7),
                       bitsPerPixel = field(11), rowBytes = field(12), colours = field(19);
        EXPECT_EQ(bitsPerPixel, 32u);
        const size_t start = header + size_t{colours} * 12;
        const auto picture = New<Texture2D>(int(width), int(height));
        if (file.size() < start + size_t{rowBytes} * height)
            return picture;
        Array<Color32> pixels(int(width * height));
        for (uint32_t y = 0; y < height; ++y)
            for (uint32_t x = 0; x < width; ++x) {
                const auto* p = reinterpret_cast<const uint8_t*>(file.data()) + start + y * rowBytes + 4 * x;
                pixels[int((height - 1 - y) * width + x)] =
                    isMostFirst ? Color32(p[1], p[2], p[3], 255) : Color32(p[2], p[1], p[0], 255);
            }
        picture->SetPixels32(pixels);
        return picture;
    }

    /// The screen now, kept as `<name>.png` among the artefacts.
    Ref<Texture2D> Keep(const std::string& file) const {
        const Ref<Texture2D> picture = Picture();
        const Bytes png = picture->EncodeToPNG();
        std::filesystem::create_directories(Artefacts());
        WriteFile(Artefacts() / file, std::string(png.Items().begin(), png.Items().end()));
        return picture;
    }

    /// The colour at a point of the screen now.
    Color At(Point point) const { return Picture()->GetPixel(point.x, 719 - point.y); }

    /// A press of the mouse's button and its release, a moment later.
    void Tap(Point point) const {
        Run({"mousemove", std::to_string(point.x), std::to_string(point.y), "mousedown", "1", "sleep", "0.2", "mouseup",
             "1"});
    }

    /// The button goes down at the first point, moves through the others a moment apart, and comes up at the last.
    void Stroke(const std::vector<Point>& points) const {
        std::vector<std::string> steps = {"mousemove", std::to_string(points[0].x), std::to_string(points[0].y),
                                          "mousedown", "1"};
        for (const Point& point : points)
            steps.insert(steps.end(), {"sleep", "0.12", "mousemove", std::to_string(point.x), std::to_string(point.y)});
        steps.insert(steps.end(), {"sleep", "0.12", "mouseup", "1"});
        Run(steps);
    }

private:
    void Run(std::vector<std::string> steps) const {
        steps.insert(steps.begin(), {"env", Variable(), "xdotool"});
        const Finished run = RunCommand(steps);
        EXPECT_EQ(run.status, 0) << run.output;
    }

    static std::filesystem::path Made(const std::filesystem::path& folder) {
        std::filesystem::create_directories(folder);
        return folder;
    }

    std::filesystem::path folder = Made(ScratchFolder() / "display");
    Process server{{"Xvfb", "-displayfd", "1", "-screen", "0", "1280x720x24", "-nolisten", "tcp", "-fbdir", folder}};
    std::string name;
};

/// How often the text holds the line.
int Occurrences(const std::string& text, const std::string& line) {
    int count = 0;
    for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + line.size()))
        ++count;
    return count;
}

/// The real client on the sample, at its fixed step, with its sound going to `mix.wav` and the log's info lines to
/// the console, where the test reads them. `environment` goes before the program, `options` after it.
class Client {
public:
    Client(std::vector<std::string> environment, const std::vector<std::string>& options)
        : process(Command(data, std::move(environment), options)) {}

    static std::filesystem::path MixFile() { return ScratchFolder() / "mix.wav"; }

    std::string Output() const { return process.Output(); }
    /// The day's log of the data folder.
    std::string Log() const { return ReadFile(std::filesystem::directory_iterator(data / "log/cs")->path()); }
    int Count(const std::string& line) const { return Occurrences(Output(), line); }

    /// Until the console has shown the line `count` times; false when the client ended first, or the run took too
    /// long.
    [[nodiscard]] bool WaitFor(const std::string& line, int count = 1) {
        const auto limit = std::chrono::steady_clock::now() + patience;
        while (Count(line) < count && !process.HasEnded() && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(100ms);
        return Count(line) >= count;
    }

    Finished Stop() {
        process.Signal(SIGTERM);
        return process.Wait();
    }
    Finished Wait() { return process.Wait(); }

private:
    /// The command line, once the data folder holds the log's settings.
    static std::vector<std::string> Command(const std::filesystem::path& data, std::vector<std::string> environment,
                                            const std::vector<std::string>& options) {
        WriteFile(data / "GlogCtrl.txt", "IsLogInfoEnabled|1\nIsLogToConsoleEnabled|1\nIsLogStackTraceEnabled|0");
        // The free kick and an opponents' shot wait for the user's finger.
        environment.insert(environment.begin(), {"env", "QX_SAMPLE_DRAWN_SHOTS=1"});
        environment.insert(environment.end(),
                           {QX_PROGRAM, "--fixed-step", "--data", data.string(), "--mix", MixFile().string()});
        environment.insert(environment.end(), options.begin(), options.end());
        return environment;
    }

    // The data folder comes first, as the command is made from it.
    std::filesystem::path data = ScratchFolder() / "data";
    Process process;
};

// The sample's buttons on its 1280x720 screens, and their face.
constexpr Point kickOff{640, 571}, quit{640, 655}, playAgain{1080, 589}, backToMenu{1080, 673};
const Color buttonFace(0.96f, 0.96f, 0.94f);

/// Whether the colour is about the one wanted.
bool IsAbout(Color c, Color wanted) {
    return std::max({std::abs(c.r - wanted.r), std::abs(c.g - wanted.g), std::abs(c.b - wanted.b)}) < 0.04f;
}

/// Until the screen shows about that colour at the point; false after the test's patience.
[[nodiscard]] bool WaitForColour(const Display& display, Point point, Color wanted) {
    const auto limit = std::chrono::steady_clock::now() + patience;
    while (!IsAbout(display.At(point), wanted))
        if (std::chrono::steady_clock::now() > limit)
            return false;
        else
            std::this_thread::sleep_for(100ms);
    return true;
}

/// Taps the point until the console shows the line, as a user taps again a button that seemed not to take the first
/// tap; false after a few taps.
[[nodiscard]] bool TapUntil(const Display& display, Point point, Client& client, const std::string& line) {
    for (int tap = 0; tap < 5; ++tap) {
        display.Tap(point);
        const auto limit = std::chrono::steady_clock::now() + (slowFrames ? 120s : 30s);
        while (client.Count(line) == 0 && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(100ms);
        if (client.Count(line) > 0)
            return true;
    }
    return false;
}

/// Until the menu shows its buttons; false after the test's patience.
[[nodiscard]] bool WaitForMenu(const Display& display) {
    return WaitForColour(display, kickOff, buttonFace) && WaitForColour(display, quit, buttonFace);
}

/// The mix file's loudest sample, and its length in seconds.
std::pair<int, double> MixLevel() {
    const std::string file = ReadFile(Client::MixFile());
    if (file.size() < 44 || file.substr(0, 4) != "RIFF")
        return {0, 0};
    int loudest = 0;
    for (size_t at = 44; at + 2 <= file.size(); at += 2) {
        int16_t sample = 0;
        std::memcpy(&sample, file.data() + at, 2);
        loudest = std::max(loudest, std::abs(int(sample)));
    }
    return {loudest, double(file.size() - 44) / (4 * 44100)};
}

/// The line that the sample's match screen writes once the settlement is up: team, score, score, team.
std::optional<std::array<std::string, 4>> Settlement(const std::string& output) {
    std::smatch found;
    if (!std::regex_search(output, found, std::regex("The settlement shows (.+) (\\d+) : (\\d+) (.+)\\n")))
        return std::nullopt;
    return std::array<std::string, 4>{found[1], found[2], found[3], found[4]};
}

// The drawn free kick as the sample's shot camera shows it, from the ball to the far post's top corner, bowing out to
// the right.
const std::vector<Point> drawnShot = {{640, 497}, {666, 476}, {691, 455}, {712, 434}, {729, 414},
                                      {741, 393}, {747, 372}, {747, 351}, {741, 330}, {729, 310},
                                      {713, 289}, {694, 268}, {674, 247}};

// Nobody can touch a client that has no window: each key moment goes to its countdown, and the match plays through
// to its settlement, which the client shows until it is told to stop.
TEST(WholeMatch, WatchedHeadlessToItsSettlement) {
    std::filesystem::create_directories(Artefacts());
    Client client({"QX_SAMPLE_KICK_OFF=1"}, {"--headless", "--screenshot", (Artefacts() / "settlement_headless.png")});
    ASSERT_TRUE(client.WaitFor("The settlement shows")) << client.Output();
    const Finished run = client.Stop();
    EXPECT_EQ(run.status, 0) << run.output;
    // What the simulation read at each of its waits.
    EXPECT_EQ(Occurrences(run.output, "Drawn shot read: none, the shot goes as planned"), 1);
    EXPECT_EQ(Occurrences(run.output, "Drawn save read: none, the keeper goes as planned"), 1);
    EXPECT_EQ(Occurrences(run.output, "Defence choice read: Auto"), 1);
    EXPECT_EQ(Occurrences(run.output, "Attack choice read: Auto"), 1);
    EXPECT_GE(Occurrences(run.output, "Replay starts"), 1) << "the goal's replay";
    const auto settlement = Settlement(run.output);
    ASSERT_HAS_VALUE(settlement);
    EXPECT_THAT((*settlement)[0], testing::HasSubstr("Corvane"));
    EXPECT_THAT((*settlement)[3], testing::HasSubstr("Brenox"));
    EXPECT_GE(std::stoi((*settlement)[1]), 1) << "the attack's choice ends in the net";
    EXPECT_THAT(client.Log(), testing::Not(testing::ContainsRegex("\\[(Error|Exception)\\]")));
    const auto [loudest, seconds] = MixLevel();
    EXPECT_GT(loudest, 1000) << "the mix holds the match's sound";
    EXPECT_GT(seconds, 90) << "as long as the match's clock ran";
}

/// Until the screen shows the gesture hint's hand, which comes a second after a drawn shot or save is armed.
[[nodiscard]] bool WaitForHand(const Display& display) {
    const Color skin(1, 0.878f, 0.769f);
    const auto limit = std::chrono::steady_clock::now() + patience;
    while (std::chrono::steady_clock::now() < limit) {
        const Array<Color32> pixels = display.Picture()->GetPixels32();
        int found = 0;
        for (const Color32& pixel : pixels.Items())
            found += IsAbout(pixel, skin);
        if (found > 600)
            return true;
        std::this_thread::sleep_for(100ms);
    }
    return false;
}

// A user starts the sample's league match from the menu through the window, draws its free kick with the mouse, leaves
// the opponents' shot to its countdown, plays the match again in mid-play, leaves the retried match for the menu and
// quits there.
TEST(WholeMatch, PlayedThroughTheWindow) {
    const Display display;
    Client client({display.Variable()}, {});
    ASSERT_TRUE(WaitForMenu(display)) << client.Output();
    ASSERT_TRUE(TapUntil(display, kickOff, client, "MatchLoader StartMatch")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Core game thread started successfully.")) << client.Output();

    // The free kick: the finger draws from the ball to the far post's top corner once the hint's hand shows.
    ASSERT_TRUE(WaitForHand(display)) << client.Output();
    display.Keep("key_moment.png");
    display.Stroke(drawnShot);
    ASSERT_TRUE(client.WaitFor("Drawn shot read: ")) << client.Output();
    EXPECT_EQ(client.Count("Drawn shot read: target "), 1) << client.Output();

    // The opponents' shot is left to its countdown; the keeper goes as planned.
    ASSERT_TRUE(client.WaitFor("Drawn save read: ")) << client.Output();
    EXPECT_EQ(client.Count("Drawn save read: none, the keeper goes as planned"), 1) << client.Output();
    display.Keep("play.png");

    // In mid-play, the match again from its kick-off, and from there back to the menu.
    display.Tap(playAgain);
    ASSERT_TRUE(client.WaitFor("Core game thread started successfully.", 2)) << client.Output();
    // Its opening's first scene: the teams come out, from the tunnel or from the side (types 1 and 2, chosen at
    // random for each match); the scenes' numbers go on counting.
    const auto openings = [&] { return client.Count("starts: type 1,") + client.Count("starts: type 2,"); };
    const auto limit = std::chrono::steady_clock::now() + patience;
    while (openings() < 2 && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(100ms);
    ASSERT_GE(openings(), 2) << "the retried match opens again";
    display.Tap(backToMenu);
    ASSERT_TRUE(WaitForMenu(display)) << client.Output();
    display.Tap(quit);
    const Finished run = client.Wait();
    EXPECT_EQ(run.status, 0) << run.output;
    // The retried match's simulation, ahead of its clock, may already wait at the free kick: leaving lets it go as
    // planned.
    EXPECT_EQ(Occurrences(run.output, "Drawn shot read: target "), 1) << "only the user's stroke drew a shot";
    EXPECT_THAT(client.Log(), testing::Not(testing::ContainsRegex("\\[(Error|Exception)\\]")));
    EXPECT_GT(MixLevel().first, 1000) << "the mix holds the match's sound";
}

}
}
