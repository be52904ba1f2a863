#pragma once

struct lua_State;

namespace qx::Vesper {

class LuaEnv;
class ObjectTranslator;

/// What a new environment puts among its globals.
namespace ScriptGlobals {

/// `print`, `GLogInfo`, `GLogWarning` and `GLogError`.
void OpenLogFunctions(ObjectTranslator& translator, lua_State* L);

/// `template.compile(text)` makes a function of a text in which "<% code %>" runs and "<%= value %>" is written.
/// `template.execute(compiled, parameters)` gives the text that it writes, with the parameters among its globals.
void OpenTemplates(LuaEnv& env);

/// The table `CS` with its helpers: conversions, translations, the body cipher, the zip check and the reset.
void InjectCustomFunctions(ObjectTranslator& translator, lua_State* L);

/// The type lookup of `CS`, then `typeof`, `cast`, `base`, and the functions of `vesper` that are written in Lua.
void RunInitChunk(LuaEnv& env);

}

}
