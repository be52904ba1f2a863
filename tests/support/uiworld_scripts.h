#pragma once

#include "app/binding/ui_world.h"
#include "support/testing.h"

namespace qx::Testing {

/// Puts a module, such as "data.Skills", where the menus' `require` finds it. Place "preinit" before the first use
/// of the world, or it is an empty script.
void PlaceScript(std::string_view module, std::string_view source);

/// The process's world of the menus, started on first use.
Ref<Vesper::LuaEnv> UiEnv();
/// The height of its main thread's stack between operations: the message handler alone.
constexpr int restingHeight = 1;

/// Runs a chunk there, whose arguments are `...`, and gives its first result. Besides `assert` it may use
/// `same(actual, expected)` and `fails(text, function, ...)`, which wants an error that contains the text.
Value RunUi(std::string_view chunk, std::initializer_list<Value> args = {});

/// The table that a constructor such as "{id = 1}" gives.
Ref<Vesper::LuaTable> UiTable(std::string_view constructor);

}
