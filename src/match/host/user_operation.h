/*
 * Declares the user's match choices as static state shared between threads. Every slot is a Locked
 * value or an atomic of its own, so a reader that takes two of them, such as the tactics list and
 * its id, can get values from two different saves. The Save methods only raise the change flags.
 */
#pragma once

#include "app/binding/lua_table.h"
#include "platform/engine/maths/vector2.h"
#include "platform/runtime/threads/locked.h"

namespace qx {

struct REFLECT Tactics {
    int attackEmphasis = 0;
    int competitionMentality = 0;
    int passTatic = 0;
    int defenseStrategy = 0;
    int defenseAggression = 0;

    std::string ToString() const;
};

struct REFLECT Formation {
    int formationId = 0;
    // Starts as null, not as an empty array, so test it before reading.
    Array<int> position = nullptr;
    int leftCornerKicker = 0;
    int rightCornerKicker = 0;
    int penaltyKicker = 0;
    int directFreeKicker = 0;

    std::string ToString() const;
};

struct REFLECT ShootOperationArgs {
    bool isOnTarget = false;
    Engine::Vector2 targetPosition;
};

/// The user's tactics, formation and shot, kept for scripts of either world. A flag is set after its data.
class REFLECT UserOperation {
public:
    static void SaveUserTactics(const Ref<Vesper::LuaTable>& tactics);
    static void SaveUserFormation(const Formation& formation);
    static void SaveShootOperation(ShootOperationArgs shootArgs);

    static Locked<Tactics> tactics;
    static Locked<Ref<Vesper::LuaTable>> tacticsList;
    // Written after the list and before isTacticsChanged.
    static inline std::atomic<int> tactics_useId = 0;
    static Locked<Formation> formation;
    static Locked<ShootOperationArgs> shootArgs;
    static inline std::atomic<bool> isTacticsChanged = false;
    static inline std::atomic<bool> isFormationChanged = false;
    static inline std::atomic<bool> isShootArgsChanged = false;
};

}
