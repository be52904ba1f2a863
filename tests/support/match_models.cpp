/*
 * Runs Lua test chunks against the match's models by putting shared helpers in front of each
 * chunk. RunMatch first sets the quality level and extends the module search path, because the
 * helpers load the sample's module as soon as they run.
 */
#include "support/match_models.h"

#include "foundation/quality/quality_manager.h"
#include "platform/runtime/strings.h"

namespace qx::Testing {

namespace {

// `near` negates the comparison so that a NaN fails too, and its error level of 2 blames the
// calling line. `joined` shifts from the list's indices, which start at 0, to Lua's, which start
// at 1.
constexpr std::string_view prelude = R"(
    local Models, Sample = CS.CoreGame.UI.Models, require "data.SampleMatch"
    local description = Sample.describe()
    local function build()
        local model = Models.MatchInfoModel.GetInstance()
        model:InitWithProtocol(description)
        return model
    end
    local function near(actual, expected)
        if not (math.abs(actual - expected) < 1e-4) then error(("expected %s, got %s"):format(expected, actual), 2) end
    end
    local function joined(list, member)
        local texts = {}
        for i = 0, list.Count - 1 do texts[i + 1] = tostring(member and list[i][member] or list[i]) end
        return table.concat(texts, " ")
    end
)";

}

Value RunMatch(std::string_view chunk, std::initializer_list<Value> args) {
    QualityManager::SetLevel("high");
    RunUi("package.path = ... .. ';' .. package.path", {QX_SOURCE_DIR "/sample/assets/spt/vesper/?.lua"});
    // On one line, so that the chunk keeps its line numbers.
    return RunUi(Strings::Replace(prelude, "\n", " ").append(chunk), args);
}

}
