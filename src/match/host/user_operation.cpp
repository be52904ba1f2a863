/*
 * Saves the user's choices into static slots and raises a flag for each kind. The data is written
 * before its flag, so a reader that sees the flag finds the new data in place.
 */
#include "match/host/user_operation.h"

#include "platform/runtime/threads/threads.h"

#include <fmt/format.h>

namespace qx {

std::string Tactics::ToString() const {
    return fmt::format("Tactics, attackEmphasis: {}, competitionMentality: {}, passTatic: {}, defenseStrategy: {}, "
                       "defenseAggression:{}",
                       attackEmphasis, competitionMentality, passTatic, defenseStrategy, defenseAggression);
}

std::string Formation::ToString() const {
    return fmt::format("Formation, id: {}", formationId);
}

Locked<Tactics> UserOperation::tactics;
Locked<Ref<Vesper::LuaTable>> UserOperation::tacticsList;
Locked<Formation> UserOperation::formation;
Locked<ShootOperationArgs> UserOperation::shootArgs;

void UserOperation::SaveUserTactics(const Ref<Vesper::LuaTable>& tactics) {
    // Registered once, however often tactics are saved: the static slot would otherwise hold its
    // Lua table past the stage of shutdown that releases objects.
    static std::once_flag once;
    std::call_once(once, Shutdown::At, Shutdown::Stage::ReleaseObjects, [] { tacticsList = nullptr; });
    const int useId = tactics->Get<int>("useId");
    tacticsList = tactics->Get<Vesper::LuaTable>("list");
    tactics_useId = useId;
    isTacticsChanged = true;
}

void UserOperation::SaveUserFormation(const Formation& formation) {
    // The parameter hides the static member of the same name, hence the qualified name.
    UserOperation::formation = formation;
    isFormationChanged = true;
}

void UserOperation::SaveShootOperation(ShootOperationArgs shootArgs) {
    UserOperation::shootArgs = shootArgs;
    isShootArgsChanged = true;
}

}
