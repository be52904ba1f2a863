#include "platform/engine/render/texture2d.h"
#include "platform/runtime/json.h"
#include "platform/runtime/strings.h"
#include "support/frames.h"
#include "support/process.h"
#include "support/startup_sample.h"

#include <fmt/format.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <limits>
#include <map>
#include <regex>
#include <set>
#include <thread>

namespace qx {
namespace {

using namespace Engine;
using namespace Testing;
using namespace std::chrono_literals;

// The headless match is played at the client's fixed step, which a sanitizer's build plays several times slower; the
// windowed one on the wall clock, as long as the match's own time.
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

/// Whether the colour is about the one wanted.
bool IsAbout(Color c, Color wanted, float tolerance = 0.04f) {
    return std::max({std::abs(c.r - wanted.r), std::abs(c.g - wanted.g), std::abs(c.b - wanted.b)}) < tolerance;
}

/// One picture of the screen, as the server's file held it, read from the top left as a person looks at it.
class Picture {
public:
    explicit Picture(std::string image) : file(std::move(image)) {
        if (file.size() < 100)
            return;
        const uint32_t header = Field(0), colours = Field(19);
        isMostFirst = Field(7) != 0;
        rowBytes = Field(12);
        EXPECT_EQ(Field(11), 32u) << "bits a pixel";
        start = header + size_t{colours} * 12;
        if (file.size() >= start + size_t{rowBytes} * Field(5))
            width = int(Field(4)), height = int(Field(5));
    }

    /// Black outside the picture.
    Color At(Point point) const { return Pixel(point); }

    /// Whether both show the very same frame: the match's screen changes at every frame that it draws.
    bool IsSameFrame(const Picture& other) const { return file == other.file; }

    /// How many points of the box from `low` to `high` (both included) are about that colour.
    int Count(Point low, Point high, Color wanted, float tolerance = 0.04f) const {
        int count = 0;
        for (int y = std::max(low.y, 0); y <= std::min(high.y, height - 1); ++y)
            for (int x = std::max(low.x, 0); x <= std::min(high.x, width - 1); ++x)
                count += IsAbout(At({x, y}), wanted, tolerance);
        return count;
    }
    int Count(Color wanted, float tolerance = 0.04f) const {
        return Count({0, 0}, {width - 1, height - 1}, wanted, tolerance);
    }

    /// The smallest box that holds every point about that colour; its corners are the far ones when there is none.
    std::pair<Point, Point> Bounds(Color wanted, float tolerance) const {
        Point low{width, height}, high{-1, -1};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (IsAbout(At({x, y}), wanted, tolerance))
                    low = {std::min(low.x, x), std::min(low.y, y)}, high = {std::max(high.x, x), std::max(high.y, y)};
        return {low, high};
    }

    /// The longest run of rows in which at least `points` points are about that colour, as the first and the last
    /// row; nullopt when no row has that many.
    std::optional<std::pair<int, int>> FilledRows(Color wanted, float tolerance, int points) const {
        std::optional<std::pair<int, int>> longest;
        int first = -1;
        for (int y = 0; y <= height; ++y) {
            const bool isFilled = y < height && Count({0, y}, {width - 1, y}, wanted, tolerance) >= points;
            if (isFilled && first < 0)
                first = y;
            if (!isFilled && first >= 0) {
                if (!longest || y - 1 - first > longest->second - longest->first)
                    longest = {first, y - 1};
                first = -1;
            }
        }
        return longest;
    }

    /// The picture as the engine keeps them, bottom row first.
    Ref<Texture2D> Texture() const {
        const auto picture = New<Texture2D>(std::max(width, 1), std::max(height, 1));
        Array<Color32> pixels(width * height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                pixels[(height - 1 - y) * width + x] = Pixel({x, y});
        if (width > 0)
            picture->SetPixels32(pixels);
        return picture;
    }

private:
    Color32 Pixel(Point point) const {
        if (point.x < 0 || point.y < 0 || point.x >= width || point.y >= height)
            return Color32(0, 0, 0, 255);
        const auto* p =
            reinterpret_cast<const uint8_t*>(file.data()) + start + size_t(point.y) * rowBytes + 4 * point.x;
        return isMostFirst ? Color32(p[1], p[2], p[3], 255) : Color32(p[2], p[1], p[0], 255);
    }

    uint32_t Field(int index) const {
        const auto* at = reinterpret_cast<const uint8_t*>(file.data()) + 4 * index;
        return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | at[3];
    }

    std::string file;
    bool isMostFirst = false;
    uint32_t rowBytes = 0;
    size_t start = 0;
    int width = 0;
    int height = 0;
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

    /// What the screen shows now.
    Picture Now() const { return Picture(ReadFile(folder / "Xvfb_screen0")); }

    /// The picture, kept as `<name>.png` among the artefacts.
    static void Keep(const Picture& picture, const std::string& file) {
        const Bytes png = picture.Texture()->EncodeToPNG();
        std::filesystem::create_directories(Artefacts());
        WriteFile(Artefacts() / file, std::string(png.Items().begin(), png.Items().end()));
    }

    /// Until the screen shows what `isShown` looks for, which it is given the picture of; false after the test's
    /// patience.
    [[nodiscard]] std::optional<Picture> WaitFor(const std::function<bool(const Picture&)>& isShown,
                                                 std::chrono::seconds limit = patience) const {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (std::chrono::steady_clock::now() < end) {
            Picture picture = Now();
            if (isShown(picture))
                return picture;
            std::this_thread::sleep_for(50ms);
        }
        return std::nullopt;
    }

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
            steps.insert(steps.end(), {"sleep", "0.1", "mousemove", std::to_string(point.x), std::to_string(point.y)});
        steps.insert(steps.end(), {"sleep", "0.1", "mouseup", "1"});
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

/// The real client on the sample, with its sound going to `mix.wav` and the log's info lines to the console, where
/// the test reads them. `environment` goes before the program, `options` after it.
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
        environment.insert(environment.end(), {QX_PROGRAM, "--data", data.string(), "--mix", MixFile().string()});
        environment.insert(environment.end(), options.begin(), options.end());
        return environment;
    }

    // The data folder comes first, as the command is made from it.
    std::filesystem::path data = ScratchFolder() / "data";
    Process process;
};

// The sample's buttons on its 1280x720 screens, and their faces: the menu's, the match screen's, and, in green, the
// quest page's start and the continue of the half-time panel and of the quest's result; the settlement's continue.
constexpr Point kickOff{640, 571}, betweenKickOffAndQuit{640, 613}, quit{640, 655}, playAgain{1154, 30},
    backToMenu{1154, 80}, questStart{640, 530}, halfTimeContinue{640, 632}, questContinue{640, 632},
    gameOverContinue{520, 627};
const Color buttonFace(0.96f, 0.96f, 0.94f), continueFace(0.161f, 0.549f, 0.298f);

// The defence choice's four options in a row (steal, help, follow, foul), and the face that each of them shows.
constexpr Point steal{257, 490};
constexpr std::array<Point, 4> defenceOptionFaces = {{{257, 450}, {512, 450}, {767, 450}, {1022, 450}}};
const Color defenceOptionFace(0.110f, 0.169f, 0.224f);

// The face of the attack choice's shot button, which stands over the carrier's head.
const Color shotFace(0.85f, 0.22f, 0.12f);

/// The middle of a box.
Point Centre(std::pair<Point, Point> box) {
    return {(box.first.x + box.second.x) / 2, (box.first.y + box.second.y) / 2};
}

/// Whether the picture shows the shot button whole, as the box it covers: the rows that its face fills across a third
/// of the button's width at least, its word and mark included (about 195 points wide, a row through the word keeps
/// 110 to 150). The carrier's shirt below it can light up in a like red, but in stripes that fill no such row, and a
/// box that took them in would put its middle under the button.
std::optional<std::pair<Point, Point>> ShotButton(const Picture& picture) {
    const auto rows = picture.FilledRows(shotFace, 0.06f, 65);
    if (!rows)
        return std::nullopt;
    int left = std::numeric_limits<int>::max(), right = -1;
    for (int y = rows->first; y <= rows->second; ++y)
        for (int x = 0; x < 1280; ++x)
            if (IsAbout(picture.At({x, y}), shotFace, 0.06f))
                left = std::min(left, x), right = std::max(right, x);
    const std::pair<Point, Point> box{{left, rows->first}, {right, rows->second}};
    const int width = right - left;
    if (picture.Count(box.first, box.second, shotFace, 0.06f) < 5000 || width < 150 || width > 240)
        return std::nullopt;
    return box;
}

/// Whether the picture shows the shot button where the screen showed it a moment before: a tap then meets it even
/// while the view still turns behind the carrier. A loaded machine may draw no frame in that moment, so the look
/// after waits for a frame of its own.
std::function<bool(const Picture&)> ShowsStillShotButton(const Display& display) {
    return [&display](const Picture& picture) {
        const auto before = ShotButton(picture);
        if (!before)
            return false;
        std::this_thread::sleep_for(300ms);
        Picture later = display.Now();
        const auto limit = std::chrono::steady_clock::now() + (slowFrames ? 5s : 2s);
        while (later.IsSameFrame(picture) && std::chrono::steady_clock::now() < limit) {
            std::this_thread::sleep_for(50ms);
            later = display.Now();
        }
        const auto after = ShotButton(later);
        const auto near = [](Point a, Point b) { return std::abs(a.x - b.x) <= 3 && std::abs(a.y - b.y) <= 3; };
        return after && near(Centre(*before), Centre(*after));
    };
}

// The score panel's marks beside each team's name, in the sample's kits: Corvane's red and Brenox's blue.
constexpr Point homeMark{390, 40}, awayMark{890, 40};
const Color corvaneRed(0.8f, 0.1f, 0.1f), brenoxBlue(0.2f, 0.5f, 0.95f);

// The ring that lies on the pitch under the ball's owner.
const Color ownerRing(0.2f, 0.902f, 1);

/// Whether the picture shows the sample's menu: both buttons, and the pitch between them, which the splash before it,
/// all in the buttons' colour, does not show.
bool ShowsMenu(const Picture& picture) {
    return IsAbout(picture.At(kickOff), buttonFace) && IsAbout(picture.At(quit), buttonFace) &&
           !IsAbout(picture.At(betweenKickOffAndQuit), buttonFace, 0.2f);
}

/// Taps the point until the console shows the line `count` times, as a user taps again a button that seemed not to
/// take the first tap; false after a few taps.
[[nodiscard]] bool TapUntil(const Display& display, Point point, Client& client, const std::string& line,
                            int count = 1) {
    for (int tap = 0; tap < 5; ++tap) {
        display.Tap(point);
        // Even a sanitizer's build shows the line within seconds of a tap that took; a longer wait would let the tap
        // after a missed one fall in a later moment of the match.
        const auto limit = std::chrono::steady_clock::now() + (slowFrames ? 45s : 30s);
        while (client.Count(line) < count && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(100ms);
        if (client.Count(line) >= count)
            return true;
    }
    return false;
}

/// Taps the shot button once it stands still, and again while the simulation has not read the choice, as a user
/// taps again a button that went on moving under a finger: on a loaded machine the screen may not have changed for
/// a while before the view turned on. A button that took the tap stays up, and ignores the taps after it. False when
/// the button never stood still.
[[nodiscard]] bool TapShotButton(const Display& display, const Client& client) {
    const auto limit = std::chrono::steady_clock::now() + (slowFrames ? 180s : 60s);
    bool tapped = false;
    while (client.Count("Attack choice read: ") == 0 && std::chrono::steady_clock::now() < limit) {
        const auto still = display.WaitFor(ShowsStillShotButton(display), 2s);
        const auto button = still ? ShotButton(*still) : std::nullopt;
        if (!button)
            continue;
        display.Tap(Centre(*button));
        tapped = true;
        // The choice reaches the simulation within a moment of a tap that took. The countdown leaves time for a few
        // taps only if each waits no longer than that: a sanitizer's build on a loaded machine may draw a frame in
        // more than the still check's 300 ms, so that its first tap meets the button where it no longer is.
        const auto read = std::chrono::steady_clock::now() + (slowFrames ? 2s : 1s);
        while (client.Count("Attack choice read: ") == 0 && std::chrono::steady_clock::now() < read)
            std::this_thread::sleep_for(100ms);
    }
    return tapped;
}

/// Whether the picture shows the gesture hint's hand, which comes a second after a drawn shot or save is armed.
bool ShowsHand(const Picture& picture) {
    return picture.Count(Color(1, 0.878f, 0.769f)) > 600;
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
    if (!std::regex_search(output, found, std::regex("The settlement shows (.+) (\\d+) : (\\d+) (.+)\n")))
        return std::nullopt;
    return std::array<std::string, 4>{found[1], found[2], found[3], found[4]};
}

/// The pieces of the text between each whole separator.
std::vector<std::string> SplitAt(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    size_t from = 0;
    for (size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + separator.size())
        pieces.push_back(text.substr(from, at - from));
    pieces.push_back(text.substr(from));
    return pieces;
}

/// The texts that the sample's match screen says its interface showed at each moment, by the moment's name.
std::map<std::string, std::vector<std::string>> ScreenTexts(const std::string& output) {
    std::map<std::string, std::vector<std::string>> moments;
    const std::regex line("The screen shows at ([^:\n]+): ([^\n]*)\n");
    for (auto found = std::sregex_iterator(output.begin(), output.end(), line); found != std::sregex_iterator();
         ++found)
        moments[(*found)[1]] = SplitAt((*found)[2].str(), " | ");
    return moments;
}

/// The rows of a panel's statistics as the sample's match screen says them: each row's two texts by the row's name.
std::map<std::string, std::pair<std::string, std::string>> Figures(const std::string& output,
                                                                   const std::string& panel) {
    std::map<std::string, std::pair<std::string, std::string>> rows;
    std::smatch found;
    if (!std::regex_search(output, found, std::regex("The " + panel + "'s figures are ([^\n]*)\n")))
        return rows;
    for (const std::string& row : SplitAt(found[1].str(), "; ")) {
        const std::vector<std::string> parts = SplitAt(row, " ");
        if (parts.size() == 3)
            rows[parts[0]] = {parts[1], parts[2]};
    }
    return rows;
}

/// Each count that the simulation sent with a key frame, in order: "player" and "opponent" with their figures.
std::vector<Json::Map> SimulationCounts(const std::string& output) {
    std::vector<Json::Map> counts;
    const std::regex line("The simulation counted at [0-9.]+: ([^\n]*)\n");
    for (auto found = std::sregex_iterator(output.begin(), output.end(), line); found != std::sregex_iterator();
         ++found)
        counts.push_back(Json::Parse((*found)[1].str()).As<Json::Map>());
    return counts;
}

/// The rows that one side's count of the simulation gives, as the statistics show them.
std::map<std::string, std::string> RowsOf(const Json::Map& count, const std::string& side) {
    const Json::Map figures = count[side].As<Json::Map>();
    const auto n = [&](const char* key) { return std::to_string(figures[key].As<int64_t>()); };
    return {{"shots", n("shootTimes") + "[" + n("shootOnGoalTimes") + "]"},
            {"possession", n("possession") + "%"},
            {"steals", n("stealTimes")},
            {"interceptions", n("interceptTimes")},
            {"fouls", n("foulTimes") + "[" + n("offsideTimes") + "]"},
            {"corners", n("cornerTimes")},
            {"passing", n("passing") + "%"}};
}

/// Whether the panel's rows show what the count gives for both sides.
bool Agree(const std::map<std::string, std::pair<std::string, std::string>>& shown, const Json::Map& count) {
    const auto player = RowsOf(count, "player"), opponent = RowsOf(count, "opponent");
    if (shown.size() != player.size())
        return false;
    return std::ranges::all_of(player, [&](const auto& row) {
        const auto at = shown.find(row.first);
        return at != shown.end() && at->second.first == row.second && at->second.second == opponent.at(row.first);
    });
}

/// Checks that a panel's statistics are one of the simulation's counts (the last one, with `isFinal`), and that the
/// two sides' figures differ.
void ExpectFiguresSent(const std::string& output, const std::string& panel, bool isFinal) {
    const auto shown = Figures(output, panel);
    const std::vector<Json::Map> counts = SimulationCounts(output);
    ASSERT_FALSE(shown.empty()) << "the " << panel << "'s figures";
    ASSERT_FALSE(counts.empty()) << "the simulation's counts";
    if (isFinal)
        EXPECT_TRUE(Agree(shown, counts.back())) << output;
    else
        EXPECT_TRUE(std::ranges::any_of(counts, [&](const Json::Map& count) { return Agree(shown, count); })) << output;
    const int differing =
        int(std::ranges::count_if(shown, [](const auto& row) { return row.second.first != row.second.second; }));
    EXPECT_GE(differing, 3) << "the two sides' figures are their own";
}

/// Checks that every text that the screen showed at the moments is a text, not a language key left as it is.
void ExpectNoKeysShown(const std::string& output, const std::vector<std::string>& moments) {
    const auto shown = ScreenTexts(output);
    for (const std::string& moment : moments) {
        const auto at = shown.find(moment);
        ASSERT_NE(at, shown.end()) << "the screen at " << moment;
        EXPECT_GT(at->second.size(), 3u) << moment;
        for (const std::string& text : at->second)
            EXPECT_FALSE(IsLanguageKey(text)) << "\"" << text << "\" at " << moment;
    }
}

/// A point of the pitch, in metres: across, along, and up.
struct Spot {
    float x;
    float y;
    float height;
};

/// The first point that a line of the simulation gives after `label`, and the two numbers after `other`, which
/// follows it: "Drawn shot read: target <x> <y> <height> control <x> <y> ...", say.
std::optional<std::pair<Spot, Spot>> StrokeRead(const std::string& output, const std::string& label,
                                                const std::string& other) {
    const std::string number = " (-?[0-9.]+)";
    const std::regex line(label + number + number + number + " " + other + number + number);
    std::smatch found;
    if (!std::regex_search(output, found, line))
        return std::nullopt;
    const auto at = [&](int group) { return std::stof(found[group]); };
    return std::pair(Spot{at(1), at(2), at(3)}, Spot{at(4), at(5), 0});
}

/// Whether the simulation read a point within 0.3 m of the one wanted, on its goal line.
bool IsNear(Spot read, Spot wanted) {
    return std::abs(read.x - wanted.x) < 0.3f && std::abs(read.y - wanted.y) < 0.1f &&
           std::abs(read.height - wanted.height) < 0.3f;
}

void PrintTo(Spot spot, std::ostream* out) {
    *out << fmt::format("({}, {}, {} up)", spot.x, spot.y, spot.height);
}

// The drawn free kick as the sample's shot camera shows it, from the ball into the goal's right half, bowing out to
// the right: it ends 1.5 m right of the goal's middle and 1.2 m up.
const std::vector<Point> drawnShot = {{640, 500}, {667, 480}, {692, 459}, {714, 439}, {732, 419},
                                      {745, 399}, {751, 379}, {752, 359}, {746, 339}, {736, 319},
                                      {721, 299}, {703, 279}, {683, 259}};
constexpr Spot drawnShotEnd{1.5f, 55, 1.2f};
// The drawn save as the save camera shows it from behind the user's goal: from the keeper's middle out to his right,
// low, to 2.4 m from the middle of the goal and 0.9 m up.
const std::vector<Point> drawnSave = {{650, 400}, {690, 401}, {730, 402}, {770, 402},
                                      {810, 403}, {850, 404}, {890, 405}, {916, 405}};
constexpr Spot drawnSaveEnd{2.4f, -55, 0.9f};

// Nobody can touch a client that has no window: each key moment goes to its countdown. The match is played again in
// place in the second half, and the retried match plays through to its settlement at the fixed step, which the client
// shows until it is told to stop.
TEST(WholeMatch, WatchedHeadlessToItsSettlement) {
    std::filesystem::create_directories(Artefacts());
    // The match is played again in place at minute 60. After the retried match's settlement the sample plays the
    // match's highlights, and the client is stopped in the goal's replay, whose screen it keeps.
    Client client({"QX_SAMPLE_KICK_OFF=1", "QX_SAMPLE_RETRY=60", "QX_SAMPLE_HIGHLIGHTS=1"},
                  {"--headless", "--fixed-step", "--screenshot", (Artefacts() / "replay_headless.png")});
    ASSERT_TRUE(client.WaitFor("The settlement shows")) << client.Output();
    ASSERT_TRUE(client.WaitFor("The screen shows at the goal's replay")) << client.Output();
    const Finished run = client.Stop();
    EXPECT_EQ(run.status, 0) << run.output;
    std::smatch found;
    ASSERT_TRUE(std::regex_search(run.output, found, std::regex("The match is played again at (\\d+) : \\d+\n")))
        << run.output;
    EXPECT_GE(std::stoi(found[1].str()), 45) << "in the second half";
    const std::string retried = found.suffix();
    // The retried match's clock reads as a new match's while it opens, without the last attempt's stage, offset or
    // added time.
    ASSERT_TRUE(std::regex_search(retried, found,
                                  std::regex("After the retry the clock reads ([^;\n]*); the added time ([a-z ]+); "
                                             "the event minute (\\d+)'\n")))
        << retried;
    const std::vector<std::string> readings = Strings::Split(found[1].str(), ",", Strings::EmptyFields::Drop);
    ASSERT_FALSE(readings.empty());
    EXPECT_EQ(Strings::Trim(readings.front()), "00 : 00") << found[1].str();
    for (const std::string& reading : readings)
        EXPECT_TRUE(Strings::Trim(reading).starts_with("00 : ")) << found[1].str();
    EXPECT_EQ(found[2].str(), "is hidden");
    EXPECT_LE(std::stoi(found[3].str()), 1);
    // What the simulation read at each of its waits, in the retried match.
    EXPECT_EQ(Occurrences(retried, "Drawn shot read: none, the shot goes as planned"), 1);
    EXPECT_EQ(Occurrences(retried, "Drawn save read: none, the keeper goes as planned"), 1);
    EXPECT_EQ(Occurrences(retried, "Defence choice read: Auto"), 1);
    EXPECT_EQ(Occurrences(retried, "Attack choice read: Auto"), 1);
    EXPECT_GE(Occurrences(retried, "Replay starts"), 1) << "the goal's replay";
    EXPECT_EQ(Occurrences(retried, "The half-time panel shows "), 1) << "half time, left to its countdown";
    const auto settlement = Settlement(retried);
    ASSERT_HAS_VALUE(settlement);
    EXPECT_THAT((*settlement)[0], testing::HasSubstr("Corvane"));
    EXPECT_THAT((*settlement)[3], testing::HasSubstr("Brenox"));
    EXPECT_GE(std::stoi((*settlement)[1]), 1) << "the attack's choice ends in the net";
    ExpectNoKeysShown(retried, {"the goal's replay", "half time", "the settlement"});
    ExpectFiguresSent(retried, "half-time panel", false);
    ExpectFiguresSent(retried, "settlement", true);
    ExpectNoKeysShown(run.output, {"the goal's replay", "half time", "the settlement"});
    ExpectFiguresSent(run.output, "half-time panel", false);
    ExpectFiguresSent(run.output, "settlement", true);
    EXPECT_THAT(client.Log(), testing::Not(testing::ContainsRegex("\\[(Error|Exception|Assert)\\]")));
    const auto [loudest, seconds] = MixLevel();
    EXPECT_GT(loudest, 1000) << "the mix holds the match's sound";
    EXPECT_GT(seconds, 90) << "as long as the match's clock ran";
}

/// Taps the point until `isDone`, as a user taps again a button that seemed not to take the first tap; false after a
/// few taps.
[[nodiscard]] bool TapUntil(const Display& display, Point point, const std::function<bool()>& isDone) {
    for (int tap = 0; tap < 5; ++tap) {
        display.Tap(point);
        const auto limit = std::chrono::steady_clock::now() + (slowFrames ? 120s : 20s);
        while (!isDone() && std::chrono::steady_clock::now() < limit)
            std::this_thread::sleep_for(100ms);
        if (isDone())
            return true;
    }
    return false;
}

/// Whether the button at the point shows that face on both sides of its label.
bool ShowsFace(const Picture& picture, Point point, Color face) {
    return IsAbout(picture.At({point.x - 80, point.y}), face) && IsAbout(picture.At({point.x + 80, point.y}), face);
}

/// The quest result's line: what its stars say, and each condition as "<title> | <progress>".
std::string QuestResult(const std::string& output) {
    std::smatch found;
    return std::regex_search(output, found, std::regex("The quest result shows ([^\n]*)\n")) ? found[1].str() : "";
}

/// Checks that the client's mix, which follows its clock, is as long as the wall time that the client ran: the clock
/// kept the wall clock's pace through the whole run, neither falling behind it nor running ahead.
void ExpectMixFollowsTheWallClock(std::chrono::steady_clock::duration ran) {
    const auto [loudest, seconds] = MixLevel();
    const double wall = std::chrono::duration<double>(ran).count();
    EXPECT_GT(loudest, 1000) << "the mix holds the match's sound";
    // The client writes the mix from its start to its end, within the test's own start and end of it; the start of
    // its process and the boot before the first frame take a few seconds, several in a sanitizer's build.
    EXPECT_LE(seconds, wall) << "the mix follows the wall clock";
    EXPECT_GT(seconds, wall - (slowFrames ? 30 : 10)) << "the mix follows the wall clock through the whole run";
}

/// Taps the menu's quit and checks how the client ended: at once, with nothing wrong in its log, and with the mix on
/// the wall clock's pace from its start.
void QuitFromTheMenu(const Display& display, Client& client, std::chrono::steady_clock::time_point started) {
    display.Tap(quit);
    const Finished run = client.Wait();
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(client.Log(), testing::Not(testing::ContainsRegex("\\[(Error|Exception|Assert)\\]")));
    ExpectMixFollowsTheWallClock(std::chrono::steady_clock::now() - started);
}

// The windowed matches follow the wall clock, as a player's client runs: the software rasterizer under the virtual
// display cannot draw its frames at the fixed step's pace. Each test plays its own matches in a client of its own, so
// that ctest and CI can run them side by side, each as long as its own matches.
//
// The software rasterizer under the virtual display would take every core to draw the sample's 30 frames a second.
// Each client draws with two threads, at no more frames a second than the test needs to see what a person would: the
// clock follows the wall whatever the frame rate, and every touch still reaches a frame of its own. Drawn as fast as
// two threads let it, each client kept more than a core busy for as long as its match.
constexpr const char* windowedThreads = "LP_NUM_THREADS=2";
constexpr const char* windowedFrameRate = "5";
//
// A user plays the sample's quest stage through the window: the page of its conditions, the free kick and the save
// drawn with the finger, the defence's steal and the attack's shot tapped, the goal's replay, half time left by its
// continue, the quest's result and its continue back to the menu, where the user quits.
TEST(WholeMatch, PlayedThroughTheWindow) {
    const Display display;
    const auto launched = std::chrono::steady_clock::now();
    Client client({display.Variable(), windowedThreads, "QX_SAMPLE_KICK_OFF=quest"},
                  {"--frame-rate", windowedFrameRate});

    // The menu starts the quest stage by itself; its page lists the conditions, and its start kicks off.
    const auto page = display.WaitFor(
        [](const Picture& picture) { return ShowsFace(picture, questStart, continueFace) && !ShowsMenu(picture); });
    ASSERT_TRUE(page) << client.Output();
    ASSERT_TRUE(TapUntil(display, questStart, [&] { return !ShowsFace(display.Now(), questStart, continueFace); }))
        << client.Output();
    ASSERT_TRUE(client.WaitFor("Core game thread started successfully.")) << client.Output();

    // The score panel marks each side in its kit's colour.
    EXPECT_TRUE(display.WaitFor(
        [](const Picture& picture) {
            return IsAbout(picture.At(homeMark), corvaneRed) && IsAbout(picture.At(awayMark), brenoxBlue);
        },
        60s))
        << "the score marks in Corvane's red and Brenox's blue";

    // The free kick: the finger draws from the ball to the far post's top corner once the hint's hand shows.
    const auto freeKick = display.WaitFor(ShowsHand);
    ASSERT_HAS_VALUE(freeKick) << client.Output();
    display.Stroke(drawnShot);
    Display::Keep(*freeKick, "key_moment.png");
    ASSERT_TRUE(client.WaitFor("Drawn shot read: ")) << client.Output();
    EXPECT_EQ(client.Count("Drawn shot read: target "), 1) << client.Output();
    // The shot goes where the finger lifted.
    const auto shotRead = StrokeRead(client.Output(), "Drawn shot read: target", "control");
    ASSERT_HAS_VALUE(shotRead) << client.Output();
    EXPECT_PRED2(IsNear, shotRead->first, drawnShotEnd);

    // The opponents' shot: the finger draws from the keeper out to his right, low.
    ASSERT_TRUE(display.WaitFor(ShowsHand)) << client.Output();
    display.Stroke(drawnSave);
    ASSERT_TRUE(client.WaitFor("Drawn save read: ")) << client.Output();
    EXPECT_EQ(client.Count("Drawn save read: save "), 1) << client.Output();
    // The keeper reaches where the finger lifted, to his right.
    const auto saveRead = StrokeRead(client.Output(), "Drawn save read: save", "keeper");
    ASSERT_HAS_VALUE(saveRead) << client.Output();
    EXPECT_PRED2(IsNear, saveRead->first, drawnSaveEnd);
    EXPECT_GT(saveRead->first.x, saveRead->second.x) << "the save lies to the keeper's right";

    // The defence choice: a tap on the steal once its options show.
    ASSERT_TRUE(display.WaitFor([](const Picture& picture) {
        return std::ranges::all_of(defenceOptionFaces,
                                   [&](Point face) { return IsAbout(picture.At(face), defenceOptionFace, 0.05f); });
    })) << client.Output();
    display.Tap(steal);
    ASSERT_TRUE(client.WaitFor("Defence choice read: ")) << client.Output();
    EXPECT_EQ(client.Count("Defence choice read: Steal"), 1) << client.Output();

    // The attack choice: a tap on the shot button over the carrier's head, once it stands still on the screen.
    const bool shot = TapShotButton(display, client);
    if (!shot || client.Count("Attack choice read: Shoot") != 1)
        Display::Keep(display.Now(), "attack_choice.png");
    ASSERT_TRUE(shot) << client.Output();
    ASSERT_TRUE(client.WaitFor("Attack choice read: ")) << client.Output();
    EXPECT_EQ(client.Count("Attack choice read: Shoot"), 1) << client.Output();

    // The shot ends in the net, whose replay follows; then half time, whose panel the user leaves at once.
    ASSERT_TRUE(client.WaitFor("Replay starts")) << client.Output();
    // The goal's banner first, then its replay.
    std::this_thread::sleep_for(2s);
    Display::Keep(display.Now(), "replay.png");
    ASSERT_TRUE(display.WaitFor([](const Picture& picture) {
        return ShowsFace(picture, halfTimeContinue, continueFace);
    })) << client.Output();
    // The panel says its texts once its rows show their figures, a moment after it opens; the tap comes after that.
    ASSERT_TRUE(client.WaitFor("The screen shows at half time")) << client.Output();
    // Its own countdown would take five seconds.
    const auto tapped = std::chrono::steady_clock::now();
    ASSERT_TRUE(
        TapUntil(display, halfTimeContinue, [&] { return !ShowsFace(display.Now(), halfTimeContinue, continueFace); }));
    EXPECT_LT(std::chrono::steady_clock::now() - tapped, 4s) << "the tap ends the break";

    // In the second half's play the ring lies under the ball's owner alone, and the score panel shows the goal.
    const auto play = display.WaitFor(
        [](const Picture& picture) {
            const auto [low, high] = picture.Bounds(ownerRing, 0.08f);
            return picture.Count(ownerRing, 0.08f) > 40 && high.x - low.x < 220 && high.y - low.y < 90;
        },
        60s);
    EXPECT_TRUE(play) << "the ring under the ball's owner";
    Display::Keep(play ? *play : display.Now(), "play.png");

    // The final whistle and the quest's result, every condition met, and its continue back to the menu.
    ASSERT_TRUE(client.WaitFor("The settlement shows")) << client.Output();
    const auto settled =
        display.WaitFor([](const Picture& picture) { return ShowsFace(picture, questContinue, continueFace); }, 30s);
    ASSERT_HAS_VALUE(settled) << client.Output();
    Display::Keep(*settled, "settlement.png");
    const auto settlement = Settlement(client.Output());
    ASSERT_HAS_VALUE(settlement);
    EXPECT_THAT((*settlement)[0], testing::HasSubstr("Corvane"));
    EXPECT_EQ((*settlement)[1], "1") << "the attack's goal";
    EXPECT_EQ((*settlement)[2], "0");
    EXPECT_THAT((*settlement)[3], testing::HasSubstr("Brenox"));
    EXPECT_EQ(QuestResult(client.Output()),
              "Cleared with 3 stars: To clear | Score a goal (1/1); For a star | R. Dravimor scores (1/1); "
              "For a star | Beat a man with Quick feet (1/1)");
    ExpectNoKeysShown(client.Output(), {"half time", "the settlement"});
    ExpectFiguresSent(client.Output(), "half-time panel", false);
    ASSERT_TRUE(TapUntil(display, questContinue, [&] { return ShowsMenu(display.Now()); })) << client.Output();
    EXPECT_EQ(client.Count("Core game thread ended. Execution time: "), 1) << "the quest's continue ends the match";

    QuitFromTheMenu(display, client, launched);
    EXPECT_EQ(client.Count("Drawn shot read: target "), 1) << "only the user's stroke drew a shot";
}

/// From a match in play, its retry's tap to the retried match's opening, and a tap back to the menu: the retried
/// match is left behind. Its opening's first scene: the teams come out, from the tunnel or from the side (types 1 and
/// 2, chosen at random for each match); the scenes' numbers go on counting.
void PlayAgainAndLeave(const Display& display, Client& client) {
    const auto openings = [&] { return client.Count("starts: type 1,") + client.Count("starts: type 2,"); };
    const int opened = openings();
    const int started = client.Count("Core game thread started successfully.");
    ASSERT_TRUE(TapUntil(display, playAgain, client, "Core game thread started successfully.", started + 1))
        << client.Output();
    const auto limit = std::chrono::steady_clock::now() + patience;
    while (openings() <= opened && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(100ms);
    ASSERT_GT(openings(), opened) << "the retried match opens again";
    ASSERT_TRUE(TapUntil(display, backToMenu, [&] { return ShowsMenu(display.Now()); })) << client.Output();
}

// A user kicks off from the menu. The match's free kick is left to its countdown, and the shot goes as planned; it is
// played again in mid-play and left for the menu, where the user quits.
TEST(WholeMatch, PlayedAgainThroughTheWindow) {
    const Display display;
    const auto launched = std::chrono::steady_clock::now();
    Client client({display.Variable(), windowedThreads}, {"--frame-rate", windowedFrameRate});
    ASSERT_TRUE(display.WaitFor(ShowsMenu)) << client.Output();

    ASSERT_TRUE(TapUntil(display, kickOff, client, "MatchLoader StartMatch")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Drawn shot read: ")) << client.Output();
    EXPECT_EQ(client.Count("Drawn shot read: none, the shot goes as planned"), 1) << client.Output();
    PlayAgainAndLeave(display, client);
    if (testing::Test::HasFatalFailure())
        return;
    // The retried match's simulation, ahead of its clock, may already wait at the free kick: leaving lets it go as
    // planned, and nothing draws a shot that nobody drew.
    QuitFromTheMenu(display, client, launched);
    EXPECT_EQ(Occurrences(client.Output(), "Drawn shot read: target "), 0) << "nobody drew a shot";
}

// A user kicks off from the menu twice. The first match is played again as soon as it opens and left for the menu.
// The second plays the friendly by itself to its settlement, whose statistics are checked against the simulation's
// count of that match, and not of the one left behind; its continue goes back to the menu, where the user quits. That
// a retried match counts afresh what its first attempt had counted is the headless match's to check, whose retry
// comes at minute 60.
TEST(WholeMatch, PlayedToItsSettlementThroughTheWindow) {
    const Display display;
    const auto launched = std::chrono::steady_clock::now();
    Client client({display.Variable(), windowedThreads}, {"--frame-rate", windowedFrameRate});
    ASSERT_TRUE(display.WaitFor(ShowsMenu)) << client.Output();

    ASSERT_TRUE(TapUntil(display, kickOff, client, "MatchLoader StartMatch")) << client.Output();
    // Its opening's first scene, so that the opening counted after the retry is the retried match's.
    ASSERT_TRUE(client.WaitFor("starts: type ")) << client.Output();
    PlayAgainAndLeave(display, client);
    if (testing::Test::HasFatalFailure())
        return;

    // The next kick-off, the friendly, is left to play by itself to its settlement, which shows each side's figures:
    // the simulation's last count of this match.
    const size_t friendlyFrom = client.Output().size();
    const int started = client.Count("MatchLoader StartMatch");
    const int settlements = client.Count("The settlement shows");
    ASSERT_TRUE(TapUntil(display, kickOff, client, "MatchLoader StartMatch", started + 1)) << client.Output();
    ASSERT_TRUE(client.WaitFor("The settlement shows", settlements + 1)) << client.Output();
    Display::Keep(display.Now(), "friendly_settlement.png");
    const std::string friendly = client.Output().substr(friendlyFrom);
    const auto friendlySettlement = Settlement(friendly);
    ASSERT_HAS_VALUE(friendlySettlement) << friendly;
    EXPECT_THAT((*friendlySettlement)[0], testing::HasSubstr("Corvane"));
    EXPECT_THAT((*friendlySettlement)[3], testing::HasSubstr("Brenox"));
    EXPECT_EQ(QuestResult(friendly), "") << "the friendly has no quest result";
    ExpectNoKeysShown(friendly, {"the settlement"});
    ExpectFiguresSent(friendly, "settlement", true);
    // Its continue leaves the match for the menu, where the user quits.
    ASSERT_TRUE(TapUntil(display, gameOverContinue, [&] { return ShowsMenu(display.Now()); })) << friendly;
    // The friendly's free kick went to its countdown: nothing drew a shot that nobody drew.
    QuitFromTheMenu(display, client, launched);
    EXPECT_EQ(Occurrences(client.Output(), "Drawn shot read: target "), 0) << "nobody drew a shot";
}
}
}
