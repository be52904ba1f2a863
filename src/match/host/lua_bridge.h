#pragma once

#include "app/binding/lua_table.h"
#include "platform/engine/maths/vector2.h"

namespace qx {

/// Lets the views ask the simulation's modules, loaded in the menus' world, what the simulation itself asks them.
/// Points are on the pitch plane. A `sign` is +1 when the user's side plays on the north half, else -1. A delegate
/// whose function is missing is empty. Main thread only.
class REFLECT LuaBridge final : public Object {
public:
    using IsInsideInFieldDelegate = Delegate<bool(Engine::Vector2 position)>;
    using IsSubClassOfDelegate = Delegate<bool(std::string skillId, std::string superSkillClassName)>;
    using SegmentNewDelegate = Delegate<Ref<Vesper::LuaTable>(Engine::Vector2 s, Engine::Vector2 e)>;
    using GetIntersectPointInFieldDelegate =
        Delegate<Engine::Vector2(Ref<Vesper::LuaTable> seg, Engine::Vector2 endPosition)>;
    using IsInSkillAreaDelegate = Delegate<bool(std::string skillId, Engine::Vector2 position, int sign)>;
    using IsInFieldAreaDelegate = Delegate<bool(Engine::Vector2 position, int sign)>;
    using GuideManagerShowDelegate = Delegate<void()>;
    using IsWithBallSkillDelegate = Delegate<bool(std::string skillId)>;

    /// Binds the modules of the simulation that is selected now.
    LuaBridge();

    /// Made on first use, and never bound again.
    static Ref<LuaBridge> GetInstance();

    IsInsideInFieldDelegate IsInsideInField;
    IsSubClassOfDelegate IsSubClassOf;
    SegmentNewDelegate SegmentNew;
    GetIntersectPointInFieldDelegate GetIntersectPointInField;
    IsInSkillAreaDelegate IsInSkillArea;
    IsInFieldAreaDelegate IsInManualShootArea;
    IsInFieldAreaDelegate IsInCrossLowArea;
    IsInFieldAreaDelegate IsInWingDirectFreeKickArea;
    GuideManagerShowDelegate GuideManagerShow;
    IsWithBallSkillDelegate IsWithBallSkill;

private:
    static inline Ref<LuaBridge> instance;
};

}
