#include "platform/runtime/json.h"
#include "support/testing.h"

#include <filesystem>
#include <regex>
#include <set>

namespace qx {
namespace {

using namespace Testing;

const std::filesystem::path Source = QX_SOURCE_DIR;

std::set<std::string> PackKeys() {
    std::set<std::string> keys;
    const Json::Map pack =
        Json::Parse(ReadFile(Source / "sample/bundled/Game/Config/languagePack.json")).As<Json::Map>();
    for (const auto& [key, text] : pack)
        keys.insert(key);
    return keys;
}

// Every key that a source under `folder` with one of the extensions names in a look-up that matches `pattern`,
// with where it was found.
std::map<std::string, std::string> LiteralKeys(const std::filesystem::path& folder,
                                               const std::vector<std::string>& extensions, const std::regex& pattern) {
    std::map<std::string, std::string> keys;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() ||
            std::ranges::find(extensions, entry.path().extension().string()) == extensions.end())
            continue;
        const std::string text = ReadFile(entry.path());
        for (auto match = std::sregex_iterator(text.begin(), text.end(), pattern); match != std::sregex_iterator();
             ++match)
            for (size_t group = 1; group < match->size(); ++group)
                if ((*match)[group].matched)
                    keys.emplace((*match)[group].str(), std::filesystem::relative(entry.path(), Source).string());
    }
    return keys;
}

// What the client and the sample's scripts look up by a key written out in full has a text in the sample's pack, so
// that no screen of the sample shows a key in its place.
TEST(SampleLanguage, EveryKeyLookedUpByNameHasItsText) {
    std::map<std::string, std::string> keys =
        LiteralKeys(Source / "src", {".cpp", ".h"},
                    std::regex(R"re(GetLangValue\(\s*(?:[A-Za-z]+\s*\?\s*"([^"]+)"\s*:\s*)?"([^"]+)"\s*[,)])re"));
    keys.merge(LiteralKeys(Source / "sample/assets", {".lua"}, std::regex(R"re(transstr\(\{\s*"([^"]+)"\s*[,}])re")));
    // The guide pages take their key as the second argument, and the defence's guide picks one of three by name.
    keys.merge(LiteralKeys(Source / "src", {".cpp"}, std::regex(R"re(ShowCommentaryPage\(\s*\w+,\s*"([^"]+)")re")));
    keys.merge(LiteralKeys(
        Source / "src", {".cpp"},
        std::regex(R"re(key\s*=\s*[\w.()]+\s*\?\s*"([^"]+)"\s*:\s*[\w.()]+\s*\?\s*"([^"]+)"\s*:\s*"([^"]+)")re")));
    // The replay's honour line is looked up by the scorer's goal count.
    for (int goals = 1; goals <= 6; ++goals)
        keys.emplace("settle_goal" + std::to_string(goals), "src/match/hud/score/score_bar_goal.cpp");
    // A sanity check of the search itself: these are looked up by name and must be found.
    for (const char* known : {"match_offside", "cancel_tips_text", "cancel_text", "menu_title", "time_format",
                              "match_accelerate_guide_ww", "match_skillButtonZone_guide1", "match_follow_guide"})
        EXPECT_TRUE(keys.contains(known)) << known;

    const std::set<std::string> pack = PackKeys();
    for (const auto& [key, where] : keys)
        EXPECT_TRUE(pack.contains(key)) << "\"" << key << "\", looked up in " << where;
}

}
}
