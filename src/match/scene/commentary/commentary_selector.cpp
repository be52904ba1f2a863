/*
 * Looks up and draws the clips of one commentator. The constructor follows the configuration to
 * the commentator's own entry and from there to the modules for names and fill-ins, while `Init`
 * loads the scene table that all selectors share. `Init` must have run before a scene can be
 * drawn. A scene name leads to a row, the row to a column for this commentator, and the column's
 * weights to one clip, whose name `GetAudioPath` turns into a path.
 */
#include "match/scene/commentary/commentary_selector.h"

#include "match/animation/maths/random.h"
#include "match/host/hub/game_hub.h"
#include "match/models/match_info_model.h"
#include "match/scene/audio/audio_config.h"
#include "match/scene/audio/script_reads.h"
#include "platform/runtime/threads/kept.h"

namespace qx {

using CoreGame::UI::Models::MatchInfoModel;
using ScriptReads::Field;
using Vesper::LuaTable;

namespace {

/// Kept by a type of its own, as Kept holds one value of each type.
struct CommentaryScenes {
    Ref<LuaTable> table;
};

// Returned by reference, as `Init` assigns the new table through it.
Ref<LuaTable>& SceneTable() {
    return Kept<CommentaryScenes>().table;
}

std::string Text(const std::optional<std::string>& text) {
    return text.value_or("");
}

/// A module named by an entry of the commentator's configuration.
Ref<LuaTable> NamedModule(const Ref<LuaTable>& config, const char* key) {
    const std::string path = Field<std::string>(config, key);
    if (path.empty()) {
        Log::Warning("The commentator has no {}", key);
        return nullptr;
    }
    return ScriptReads::Module(path);
}

}

CommentarySelector::CommentarySelector(const std::string& commentator) {
    const std::optional<std::string> path = AudioConfig::Path("CommentatorConfigPath");
    const Ref<LuaTable> commentators = path ? ScriptReads::Module(*path) : nullptr;
    commentatorConfig = Field<LuaTable>(commentators, commentator);
    if (!commentatorConfig) {
        Log::Warning("There is no commentator {}", commentator);
        // Leaves the name and fill-in tables null and `has2px` false; the object still exists, and
        // its scene draws end in a warning.
        return;
    }
    Log::Info("Commentator {}: {}, names {}", commentator, commentatorConfig->ToString(),
              Field<std::string>(commentatorConfig, "CommentaryPlayerName"));
    cardCommentrayInfo = NamedModule(commentatorConfig, "CommentaryPlayerName");
    commentaryFillinInfo = NamedModule(commentatorConfig, "CommentaryFillIn");
    has2px = Field<std::optional<int>>(commentatorConfig, "Has2px").value_or(0) > 0;
}

void CommentarySelector::Init() {
    const std::optional<std::string> path = AudioConfig::Path("CommentaryScenePath");
    // Without a configured path the earlier table is dropped, not kept.
    SceneTable() = path ? ScriptReads::Module(*path) : nullptr;
}

Ref<LuaTable> CommentarySelector::commentarySceneInfo() {
    return SceneTable();
}

std::optional<std::string> CommentarySelector::GetRandomCommentaryByScene(const std::string& scene) {
    const Ref<LuaTable> row = Field<LuaTable>(SceneTable(), scene);
    if (!row || !commentatorConfig) {
        Log::Warning("The commentary has no scene {}", scene);
        return std::nullopt;
    }
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    // Both conditions are needed, as a commentator without the fast columns would otherwise be
    // sent to columns he lacks. With a tab of "A" the fast match reads "sounds_A_2px" and
    // "weight_A_2px", otherwise "sounds_A" and "weight_A".
    const std::string suffix = model && model->IsAccelerate() && has2px ? "_2px" : "";
    const std::string tag = Field<std::string>(commentatorConfig, "CommentarySceneTab") + suffix;
    const std::optional<std::string> clip =
        ThrowDice(Field<List<std::string>>(row, "sounds_" + tag), Field<List<int>>(row, "weight_" + tag));
    if (!clip)
        Log::Warning("The commentary scene {} has no clips to draw in sounds_{}", scene, tag);
    return clip;
}

// Weights 2, 0 and 3 make a sum of 5: draws 0 and 1 take the first candidate, 2 to 4 the third,
// and the second is never taken. Surplus weights are ignored, but too few give no clip.
std::optional<std::string> CommentarySelector::ThrowDice(const List<std::string>& candidates,
                                                         const List<int>& weights) {
    if (!candidates || !weights || candidates.IsEmpty() || weights.Count() < candidates.Count())
        return std::nullopt;
    // One draw over the sum of the weights is the same as a draw over the list with each candidate repeated.
    int sum = 0;
    // Negative weights count as zero. The loop below must clamp in the same way, or the draw would
    // no longer match the sum.
    for (int i = 0; i < candidates.Count(); ++i)
        sum += std::max(weights[i], 0);
    if (sum <= 0)
        return std::nullopt;
    int draw = MathUtils::Random::RandomInt(sum);
    for (int i = 0; i < candidates.Count(); ++i) {
        draw -= std::max(weights[i], 0);
        if (draw < 0)
            return candidates[i];
    }
    return std::nullopt;
}

// Null and empty ids are treated alike. The base id is tried first and the card id only when that
// finds no entry; the entry's passionate or normal clips are then drawn with equal chances.
std::optional<std::string> CommentarySelector::GetAthleteNameAudio(int athleteId, bool isPassion) {
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    const Ref<CoreGame::UI::Models::Athlete> athlete =
        model ? ScriptReads::Quietly([&] { return model->GetAthleteById(athleteId); }) : nullptr;
    const std::string baseId = athlete ? Text(athlete->BaseId()) : "";
    const std::string cid = athlete ? Text(athlete->Cid()) : "";
    Ref<LuaTable> entry = baseId.empty() ? nullptr : Field<LuaTable>(cardCommentrayInfo, baseId);
    if (!entry && !cid.empty())
        entry = Field<LuaTable>(cardCommentrayInfo, cid);
    if (!entry) {
        Log::Warning("card comment data not found, baseId = {} cid = {}", baseId, cid);
        return std::nullopt;
    }
    const List<std::string> clips = Field<List<std::string>>(entry, isPassion ? "passion" : "normal");
    if (!clips || clips.IsEmpty())
        return std::nullopt;
    return clips[MathUtils::Random::RandomInt(clips.Count())];
}

std::string CommentarySelector::GetFillinNameAudio(int id) const {
    return GameHub::IsPlayer(id) ? "13_003" : "13_004";
}

// Rows are the user's goals and columns the opponent's, so 2 to 1 reads `table[2][1]`. Without a
// model the score is taken as 0 to 0; a score beyond the table gives a warning and no clip.
std::optional<std::string> CommentarySelector::GetCurrentScoreAudio() {
    const Ref<MatchInfoModel> model = MatchInfoModel::Built();
    const List<List<std::string>> table = AudioConfig::scoreCommentaryTable();
    const int player = model ? model->PlayerScore() : 0;
    const int opponent = model ? model->OpponentScore() : 0;
    if (table && player >= 0 && player < table.Count()) {
        const List<std::string>& row = table[player];
        if (row && opponent >= 0 && opponent < row.Count())
            return row[opponent];
    }
    Log::Warning("The score table has no clip for {} to {}", player, opponent);
    return std::nullopt;
}

// Having a row in the fill-in table is what marks a clip; the row's contents are not looked at
// here.
bool CommentarySelector::IsNeedFillin(const std::string& clip) {
    return static_cast<bool>(Field<LuaTable>(commentaryFillinInfo, clip));
}

// -1 means that no type is given, whereas a missing position below falls back to 1.
int CommentarySelector::GetFillInType(const std::string& clip) {
    return Field<std::optional<int>>(Field<LuaTable>(commentaryFillinInfo, clip), "fillin_type").value_or(-1);
}

int CommentarySelector::GetFillInPosition(const std::string& clip) {
    return Field<std::optional<int>>(Field<LuaTable>(commentaryFillinInfo, clip), "fillin_position").value_or(1);
}

// The parts are joined without separators, so the configured folders must bring their own slashes.
std::string CommentarySelector::GetAudioPath(const std::string& clip) {
    const std::string folder = AudioConfig::Path("CommentaryPath").value_or("");
    return folder + Field<std::string>(commentatorConfig, "CommentarySubPath") + clip + ".mp3";
}

}
