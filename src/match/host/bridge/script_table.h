#pragma once

#include "match/host/bridge/data_provider.h"
#include "match/host/records/wire.h"
#include "platform/lua/lua_api.h"

namespace qx {

namespace Wire = Entity::Wire;
using Entity::FinishRecord;
using RawBuilder = flatbuffers::FlatBufferBuilder;
using TextOffset = flatbuffers::Offset<flatbuffers::String>;

/// A cleared builder for one record, which the thread then reuses. Reading a script's table can run its metamethods,
/// and a record that those build meanwhile gets another builder.
class BuilderLease {
public:
    BuilderLease();
    ~BuilderLease();

    RawBuilder& operator*() const { return *builder; }

private:
    std::unique_ptr<RawBuilder> builder;
};

/// A plane point in the form that the builders take, for the length of one statement.
class WirePoint {
public:
    explicit WirePoint(Engine::Vector2 point) : point(point.x, point.y) {}
    operator const Wire::Vector2*() const { return &point; }

private:
    Wire::Vector2 point;
};

/// Raises to the script that called the host function.
[[noreturn]] void RaiseScriptError(lua_State* L, const std::string& message);
/// Text or a number, as text that is valid while the value stays on the stack; none for anything else.
std::optional<std::string_view> TextAt(lua_State* L, int index);
TextOffset CreateText(RawBuilder& builder, std::string_view text);
/// Pushes what the table or userdata at `index` holds under the text at `name`, as the dotted paths below read one
/// step, with the same error for anything else.
void PushField(lua_State* L, int index, int name);
/// The value of that exact name.
std::optional<int16_t> FindEnumerator(const Type* enumeration, std::string_view name);

/// A script's table at a fixed place of the stack, read by dotted paths in the types that the records store.
class ScriptTable {
public:
    ScriptTable(lua_State* L, int index) : L(L), index(index) {}

    lua_State* State() const { return L; }
    bool IsNil() const { return lua_isnoneornil(L, index); }

    /// These two leave the value on the stack.
    ScriptTable Push(std::string_view path) const {
        DataProvider::PushFieldToStack(L, index, path);
        return {L, lua_gettop(L)};
    }
    std::string_view PushText(std::string_view path) const { return TextAt(L, Push(path).index).value_or(""); }

    float Float(std::string_view path) const { return DataProvider::GetFloatField(L, index, path); }
    int Int(std::string_view path) const { return DataProvider::GetIntField(L, index, path); }
    bool Flag(std::string_view path) const { return DataProvider::GetBoolField(L, index, path); }
    /// Scripts count the athletes on the field from 1.
    int Slot(std::string_view path) const { return Int(path) - 1; }
    Engine::Vector2 Vector(std::string_view path) const { return DataProvider::GetVector2(L, index, path); }
    WirePoint Point(std::string_view path) const { return WirePoint(Vector(path)); }
    /// No offset for a missing or empty text. Call it before the record's table is begun.
    TextOffset Text(RawBuilder& builder, std::string_view path) const;
    /// Any number, named or not.
    template <class Enum>
    Enum Code(std::string_view path) const {
        return static_cast<Enum>(static_cast<int16_t>(Int(path)));
    }
    /// A value of the enumeration, by its name or its number; anything else is a script error.
    int16_t Enumerator(const Type* enumeration, std::string_view path) const;

    /// These two read the value itself.
    double AsNumber() const { return lua_tonumber(L, index); }
    Engine::Vector2 AsVector() const { return DataProvider::GetVector2FromTop(L, index); }

    /// Visits the entries of a list in order. A missing list is empty, and a hole is a script error.
    void ForEach(std::string_view path, const std::function<void(const ScriptTable&)>& visit) const;

private:
    lua_State* L;
    int index;
};

}
