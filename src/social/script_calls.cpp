#include "social/script_calls.h"

#include "app/binding/invoke_session.h"
#include "app/binding/lua_table_utils.h"
#include "app/binding/ui_world.h"

namespace qx::ScriptCalls {

using Vesper::LuaFunction;
using Vesper::LuaTable;

void CallGlobal(std::string_view path, std::initializer_list<Value> args) {
    const Ref<Vesper::LuaEnv> env = Vesper::UiWorld::Env();
    if (const Ref<LuaFunction> function = env ? env->Global()->GetInPath<LuaFunction>(path) : nullptr)
        function->Call(args);
}

Value CallModel(std::string_view module, std::string_view method, std::initializer_list<Value> args) {
    const Ref<LuaTable> table = LuaTableUtils::GetVesperTable(module);
    const Ref<LuaTable> model =
        table ? TryCast<LuaTable>(table->Get<LuaFunction>("GetInstance")->Func<Value>()) : nullptr;
    if (!model)
        return nullptr;
    std::vector<Value> withSelf{model};
    withSelf.insert(withSelf.end(), args);
    const Array<Value> results = model->Get<LuaFunction>(method)->Call(withSelf);
    return results ? results[0] : Value();
}

}
