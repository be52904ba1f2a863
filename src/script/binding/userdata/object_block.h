#pragma once

#include "platform/lua/tagged_block.h"
#include "platform/runtime/object.h"

#include <memory>

namespace qx {

/// The memory of this binding's full userdata. A method's block holds its raw object where the others hold their host
/// object, which keeps the block that every method read makes, with Lua's own header, within 64 bytes.
struct ObjectBlock : Lua::Tagged<ObjectBlock> {
    /// A method is a callable read from an object: it becomes a handle once a script uses it other than by a call.
    /// Until then it holds nothing itself and has no collector: its metatable holds the callable for it.
    enum class Kind { Raw, Handle, Method };

    /// Lua frees the block without running a destructor: a collector, or whoever detaches it, lets go of the object.
    ObjectBlock() : object() {}
    ~ObjectBlock() {}
    ObjectBlock(const ObjectBlock&) = delete;
    ObjectBlock& operator=(const ObjectBlock&) = delete;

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
    Object* Method() const { return kind == Kind::Method && holder ? holder->object.Get() : nullptr; }
    /// The host object of a raw object or a handle; empty for a method.
    Object* Held() const { return kind == Kind::Method ? nullptr : object.Get(); }
    /// Lets go of the host object of a raw object or a handle; a method holds none.
    void Detach() {
        if (kind != Kind::Method)
            object = nullptr;
    }
    /// Makes a method a handle of its own, with an extra table that is still empty.
    void BecomeHandle(Ref<Object> handle) {
        kind = Kind::Handle;
        extraFields = false;
        std::construct_at(&object, std::move(handle));
    }

    Kind kind = Kind::Raw;
    /// Whether a handle's extra table may hold fields: set once a script stores one there, or anyone is given the table
    /// itself, which may then be filled or given a metatable. Until then a read need not look there.
    bool extraFields = false;
    union {
        /// A raw object's or a handle's; empty once the userdata has been collected or detached.
        Ref<Object> object;
        /// A method's raw object of its callable, which the method's metatable keeps.
        const ObjectBlock* holder;
    };
};

static_assert(sizeof(ObjectBlock) == 3 * sizeof(void*));

}
