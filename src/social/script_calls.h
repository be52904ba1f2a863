#pragma once

#include "app/binding/lua_function.h"

/// The calls that login and chat make into the menu scripts. Script errors are left to the caller.
namespace qx::ScriptCalls {

constexpr std::string_view infoModel = "ui.models.social.ParlexInfoModel";
constexpr std::string_view contactsModel = "ui.models.social.ContactsModel";

/// Calls the function at a dotted path of the globals, if there is one.
void CallGlobal(std::string_view path, std::initializer_list<Value> args);

/// Calls a method of the object that the module's `GetInstance()` gives. Its first result; null when there is none,
/// or no such object.
Value CallModel(std::string_view module, std::string_view method, std::initializer_list<Value> args = {});

inline std::optional<std::string> TextOrNone(const Value& result) {
    return result.IsString() ? std::optional(result.AsString()) : std::nullopt;
}

inline bool FlagOr(const Value& result, bool fallback) {
    return result.Is<bool>() ? result.As<bool>() : fallback;
}

}
