#pragma once

#include "platform/runtime/runtime.h"

namespace qx {

/// The volumes, folders and tables of the match's sounds, from the menu scripts' "coregame.AudioConfig".
class REFLECT WRAPPED AudioConfig {
public:
    /// Reads the module, the first time only. What it lacks is logged, and counts as an empty table.
    static void Init();

    // There are none of these before Init.
    PROPERTY static Dictionary<std::string, float> audioVolume();
    PROPERTY static Dictionary<std::string, std::string> paths();
    /// Clip names by the user's score and then the opponent's.
    PROPERTY static List<List<std::string>> scoreCommentaryTable();
    PROPERTY static Dictionary<std::string, int> commentaryPriority();
    PROPERTY static Dictionary<std::string, float> otherConstants();
    /// Set by the first Init.
    PROPERTY static bool isInit();

    // The entries that the match's sounds read. A missing one is logged, and that sound is skipped.
    HIDDEN static std::optional<float> Volume(const std::string& kind);
    HIDDEN static std::optional<std::string> Path(const std::string& key);
    HIDDEN static std::optional<int> Priority(const std::string& kind);
    HIDDEN static std::optional<float> OtherConstant(const std::string& key);
};

}
