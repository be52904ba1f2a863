#pragma once

#include "platform/lua/tagged_block.h"
#include "platform/runtime/object.h"

namespace qx {

/// The memory of this binding's full userdata.
struct ObjectBlock : Lua::Tagged<ObjectBlock> {
    /// A method is a callable read from an object: it becomes a handle once a script uses it other than by a call.
    /// Until then it holds nothing itself and has no collector: its metatable holds the callable for it.
    enum class Kind { Raw, Handle, Method };

    /// Pushes a new, empty one. Fill it only once it has its collector.
    static ObjectBlock& Push(lua_State* L, Kind kind) {
        ObjectBlock& block = *Lua::NewBlock<ObjectBlock>(L);
        block.kind = kind;
        return block;
    }

    /// Null unless the value is one of ours.
    static ObjectBlock* At(lua_State* L, int index) { return Lua::BlockAt<ObjectBlock>(L, index); }
    static ObjectBlock* At(lua_State* L, int index, Kind kind) {
        ObjectBlock* block = At(L, index);
        return block && block->kind == kind ? block : nullptr;
    }

    /// The callable of a method; empty once the state has let go of it.
    Object* Method() const { return holder ? holder->object.Get() : nullptr; }

    Kind kind = Kind::Raw;
    /// Empty once the userdata has been collected or detached, and always for a method.
    Ref<Object> object;
    /// A method's raw object of its callable, which the method's metatable keeps.
    const ObjectBlock* holder = nullptr;
};

}
