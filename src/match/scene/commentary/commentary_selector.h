#pragma once

#include "app/binding/lua_table.h"

namespace qx {

/// One commentator's clips, from the menu scripts' tables: the scenes' candidates and weights, the athletes' name
/// clips, the clips that take a fill-in, and the score lines. What a table lacks gives no clip, and a warning.
/// Main thread only.
class REFLECT CommentarySelector final : public Object {
public:
    /// Reads the commentator's entry of the commentator table.
    explicit CommentarySelector(const std::string& commentator);

    /// Reads the scene table that all selectors share, again at each call.
    static void Init();
    /// The scene table that `Init` read last, or none before.
    PROPERTY static Ref<Vesper::LuaTable> commentarySceneInfo();

    /// A clip of the scene, drawn by its weights; in an accelerated match from the "_2px" columns when the
    /// commentator has them.
    std::optional<std::string> GetRandomCommentaryByScene(const std::string& scene);
    /// A candidate with the probability of its weight's share of the sum.
    HIDDEN static std::optional<std::string> ThrowDice(const List<std::string>& candidates, const List<int>& weights);
    /// A clip of the athlete's name, by his base card id or else his card id; `athleteId` is match-wide.
    std::optional<std::string> GetAthleteNameAudio(int athleteId, bool isPassion);
    /// The clip that speaks of a user's or an opponent's player without his name, by on-field id.
    std::string GetFillinNameAudio(int id) const;
    /// The clip of the score as it stands.
    std::optional<std::string> GetCurrentScoreAudio();
    bool IsNeedFillin(const std::string& clip);
    int GetFillInType(const std::string& clip);
    int GetFillInPosition(const std::string& clip);
    /// The clip's resource path.
    std::string GetAudioPath(const std::string& clip);

private:
    Ref<Vesper::LuaTable> commentatorConfig;
    Ref<Vesper::LuaTable> cardCommentrayInfo;
    Ref<Vesper::LuaTable> commentaryFillinInfo;
    bool has2px = false;
};

}
