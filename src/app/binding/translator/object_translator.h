#pragma once

#include "app/binding/translator/conversion.h"
#include "app/binding/translator/host_block.h"
#include "app/binding/translator/object_casters.h"
#include "app/binding/translator/object_pool.h"
#include "app/binding/translator/script_error.h"
#include "platform/lua/index_closures.h"
#include "platform/runtime/runtime.h"

#include <deque>
#include <memory>

namespace qx::Vesper {

class DelegateBridge;
class LuaEnv;

/// Turns host values into script values and back, and keeps alive the host objects that scripts hold. Only the thread
/// that holds the environment's lock may use it, on any thread of the state. A push needs three free slots.
/// Any call may run script code, through a finaliser or the lookup of `CS`.
class ObjectTranslator {
public:
    /// Makes an interface's implementation from the table at a stack position.
    using InterfaceBridgeCreator = Ref<Object> (*)(lua_State* L, int index);

    ObjectTranslator(LuaEnv& env, lua_State* L);
    ObjectTranslator(const ObjectTranslator&) = delete;
    ObjectTranslator& operator=(const ObjectTranslator&) = delete;
    ~ObjectTranslator();

    LuaEnv& Env() const { return env; }

    /// Pushes booleans, numbers, texts, byte arrays and handles as the script's own kinds, and the rest as Push does.
    void PushAny(lua_State* L, const Value& value) {
        if (value.IsFloating())
            lua_pushnumber(L, value.AsNumber());
        else if (value.Kind() == ValueKind::Int32)
            lua_pushinteger(L, value.AsInteger());
        else
            PushOtherKind(L, value);
    }
    /// Pushes null as nil, and everything else, a text or number too, as a userdata. An object or an enumeration's
    /// value has one userdata at a time.
    void Push(lua_State* L, const Value& value);
    /// Writes a changed structure back into its userdata.
    void Update(lua_State* L, int index, const Value& value);

    /// The untyped read: a whole number in range is an int, and a table or function a new handle. Threads and foreign
    /// userdata give null.
    Value GetObject(lua_State* L, int index);
    /// The typed read. An object of the wrong class is given as it is, and raises when it is unboxed.
    Value GetObject(lua_State* L, int index, const Type* type) {
        if (!type->IsPrimitive())
            return GetComposite(L, index, type);
        // 0 is also what Lua answers for a 64-bit integer, which needs a closer look. Any other number converts as
        // CastPrimitive converts it.
        if (const ValueKind kind = type->PrimitiveKind(); kind == ValueKind::Double || kind == ValueKind::Int32)
            if (const double number = lua_tonumber(L, index); number != 0)
                return NumberOfKind(kind, number);
        return ObjectCasters::CastPrimitive(*this, L, index, type);
    }
    /// What the typed read gives for a number other than 0 and a type of the kind Double or Int32.
    static Value NumberOfKind(ValueKind kind, double number) {
        return kind == ValueKind::Double ? Value(number) : Value(static_cast<int>(Truncate<int64_t>(number)));
    }
    template <class T>
    T Get(lua_State* L, int index) {
        return GetObject(L, index, TypeOf<T>()).template As<T>();
    }
    /// An array of the values from `index` to the top.
    Value GetParams(lua_State* L, int index, const Type* arrayType);
    /// What one of our userdata stands for; null for a released one, and for any other value.
    [[gnu::always_inline]] Value SafeGetCSObj(lua_State* L, int index) const {
        HostBlock* block = Lua::BlockAt<HostBlock>(L, index);
        return block ? Content(*block) : Value();
    }
    /// The slot of the object that one of our userdata stands for; null for a released one, a copied value and any
    /// other value. The object stays alive while a pin of `objects` lasts, though the slot may change meanwhile.
    [[gnu::always_inline]] Value* FindPooledObject(lua_State* L, int index) {
        HostBlock* block = Lua::BlockAt<HostBlock>(L, index);
        Value* value = block && !block->copiedType ? objects.Find(block->index) : nullptr;
        return value && value->Kind() == ValueKind::Object ? value : nullptr;
    }
    /// The type of a class table, a type object or a full name, else null.
    const Type* FindType(lua_State* L, int index) const;
    /// Whether the value could be read as a `type`.
    bool Assignable(lua_State* L, int index, const Type* type);

    /// Leaves the userdata standing for nothing.
    void ReleaseCSObj(lua_State* L, int index);
    /// Frees the slot of a userdata that is being collected.
    void collectObject(lua_State* L, int index);

    /// Keeps a function for the life of the state. What it throws reaches the script as an error: a ScriptError as its
    /// text, and any other as a text with the label and the error, which CarriedError knows again.
    template <class F>
    const Lua::NativeFunction& Guard(std::string label, F function) {
        return fix_cs_functions.emplace_back(
            [this, label = std::move(label), function = std::move(function)](lua_State* L) {
                try {
                    return function(L);
                } catch (const std::exception& error) {
                    PushError(L, label, error);
                }
                return lua_error(L);
            });
    }
    template <class F>
    void PushFixCSFunction(lua_State* L, std::string label, F function) {
        Lua::PushFunction(L, Guard(std::move(label), std::move(function)));
    }
    /// As Guard, for a function that scripts call often: push it with Lua::PushDirectFunction, whose closure calls it
    /// without a std::function between.
    template <class F>
    const auto& GuardDirect(std::string label, F function) {
        auto guarded = std::make_unique<Guarded<F>>(*this, std::move(label), std::move(function));
        const Guarded<F>& kept = *guarded;
        direct_functions.push_back(std::move(guarded));
        return kept;
    }
    /// The host error that the script error on top of the stack stands for, if any.
    std::exception_ptr CarriedError(lua_State* L) const;
    /// The text of the script error on top of the stack.
    std::string ErrorText(lua_State* L) const;

    /// The function's one bridge.
    Ref<DelegateBridge> CreateDelegateBridge(lua_State* L, int index);
    Value CreateInterfaceBridge(lua_State* L, int index, const Type* interface);
    void AddInterfaceBridgeCreator(const Type* interface, InterfaceBridgeCreator creator);
    void ReleaseLuaBase(lua_State* L, int reference, bool isDelegate);
    bool AllDelegateBridgeReleased() const;

    /// The registry reference of the metatable that the type's userdata have.
    int GetTypeId(lua_State* L, const Type* type) {
        const int known = EntryOf(type).typeId;
        return known != LUA_NOREF ? known : FindTypeId(L, type);
    }
    /// The registry references that the built types' metatables and class tables hold, two a type, for good.
    int TypeReferences() const;
    /// Builds the type's metatable and class table, once, and those of its public nested types.
    void TryDelayWrapLoader(lua_State* L, const Type* type);
    /// These two build the type first.
    void PushClassTable(lua_State* L, const Type* type);
    void PushOwnMetatable(lua_State* L, const Type* type);
    /// Lets scripts reach the type's non-public members and nested types.
    void PrivateAccessible(lua_State* L, const Type* type);
    void Alias(const Type* type, std::string_view alias);
    /// Fills the metatables that all arrays and all delegates share.
    void CreateSharedMetatables(lua_State* L);

    Conversion ConversionTo(const Type* type) { return EntryOf(type).conversion; }

    ObjectPool objects;

private:
    struct TypeEntry {
        Conversion conversion;
        bool isHandle;
        bool isPrivateAccessible = false;
        const Type* aliasOf = nullptr;
        // Registry references.
        int typeId = LUA_NOREF;
        int ownMetatable = LUA_NOREF;
        int classTable = LUA_NOREF;
    };

    struct KeptFunction {
        virtual ~KeptFunction() = default;
    };

    template <class F>
    class Guarded final : public KeptFunction {
    public:
        Guarded(ObjectTranslator& translator, std::string label, F function)
            : translator(translator), label(std::move(label)), function(std::move(function)) {}

        int operator()(lua_State* L) const {
            try {
                return function(L);
            } catch (const std::exception& error) {
                translator.PushError(L, label, error);
            }
            return lua_error(L);
        }

    private:
        ObjectTranslator& translator;
        const std::string label;
        const F function;
    };

    struct KnownBridge {
        int reference;
        Weak<DelegateBridge> bridge;
    };

    struct RaisedError {
        std::string text;
        std::exception_ptr error;
    };

    TypeEntry& EntryOf(const Type* type) {
        const auto serial = static_cast<size_t>(type->GetHashCode());
        return serial < types.size() && types[serial] ? *types[serial] : AddEntry(type);
    }
    TypeEntry& AddEntry(const Type* type);
    int FindTypeId(lua_State* L, const Type* type);

    Value Content(HostBlock& block) const {
        if (!block.copiedType)
            return objects.Get(block.index);
        return block.copiedType->IsEnum() ? Value::FromInteger(block.copiedType, block.EnumNumber())
                                          : Value::FromBytes(block.copiedType, block.Copy());
    }
    Value GetComposite(lua_State* L, int index, const Type* type);

    HostBlock& PushBlock(lua_State* L, const Type* type, size_t copySize);
    void PushOtherKind(lua_State* L, const Value& value);
    void PushPooled(lua_State* L, const Value& value);
    bool TryPushCached(lua_State* L, const Object* object);
    void PushEnum(lua_State* L, const Value& value);
    void PushError(lua_State* L, std::string_view label, const std::exception& error);

    LuaEnv& env;
    /// By the types' serial numbers.
    std::vector<std::unique_ptr<TypeEntry>> types;
    /// The registry reference of a weak table from pool slot to userdata.
    int cacheRef;
    int common_array_meta;
    int common_delegate_meta;
    std::deque<Lua::NativeFunction> fix_cs_functions;
    std::vector<std::unique_ptr<KeptFunction>> direct_functions;
    /// By the address of the script function.
    std::unordered_map<const void*, KnownBridge> delegate_bridges;
    std::unordered_map<const Type*, InterfaceBridgeCreator> interfaceBridgeCreators;
    /// The latest first. Scripts may meet other errors before they raise one again.
    std::deque<RaisedError> recentErrors;
};

/// Knows the translator of each state.
class ObjectTranslatorPool {
public:
    static void Add(lua_State* L, ObjectTranslator& translator);
    /// For any thread of a state of the menus; raises for other states.
    static ObjectTranslator& Find(lua_State* L);
};

}
