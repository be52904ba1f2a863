/*
 * Holds a text table of declared members against the reflection registry and against the two Lua
 * worlds that scripts run in. CheckEveryRow resolves each row to a type, asks RegistryFault about
 * it and makes one instance a type for the members that need one. It then sorts the rows into a
 * Prepared set for each world. One Lua checker runs over both sets, in the menus through
 * CheckInMenus and in the match on a thread through CheckInMatch, and Read turns its text back
 * into a problem for each row. Faults are gathered by table line and weighed against the list of
 * outstanding rows, so that both a new fault and a stale listing fail the test.
 */
#include "platform/engine/scene/component.h"
#include "platform/engine/scene/routine.h"
#include "platform/engine/scene/scene_object.h"
#include "platform/lua/lua_api.h"
#include "platform/runtime/reflection/members.h"
#include "platform/runtime/reflection/registry.h"
#include "platform/runtime/strings.h"
#include "script/binding/hosts/vantel_lua.h"
#include "script/binding/values/lua_trans_helper.h"
#include "support/testing.h"
#include "support/uiworld_scripts.h"

#include <deque>
#include <fmt/ranges.h>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <ranges>
#include <set>
#include <thread>

namespace qx {
namespace {

using namespace Testing;

/// One member that the scripts of a world may rely on, as the table of declared members lists it.
struct Row {
    // Counted from 1 as an editor does. It is also the key under which the row's faults are
    // gathered, so two rows that name the same member keep their faults apart.
    int line = 0;
    std::string type;
    std::string member;
    std::string kind;
    std::string world;
    // Asks for a patch slot: RegistryFault looks for it on the method, and the checker looks for
    // its field in the menus' world.
    bool patchable = false;
    bool isPrivate = false;

    std::string Name() const { return fmt::format("line {}: {}.{} ({})", line, type, member, kind); }
};

/// The lines of a table in the tree that are not empty or a comment, each with its number and its cells, which "|"
/// parts and whose spaces around them are dropped; a line without `columns` cells is an error that names `what`.
std::vector<std::pair<int, std::vector<std::string>>> ReadCells(const char* path, size_t columns, const char* what) {
    // A file that does not open yields no lines and raises nothing here; CheckEveryRow asserts
    // that the table has rows.
    std::ifstream file(path);
    std::vector<std::pair<int, std::vector<std::string>>> lines;
    std::string text;
    for (int line = 1; std::getline(file, text); ++line) {
        // Skipped lines still advance the counter, so the numbers stay those of the file. Only a
        // "#" in the very first column makes a comment, and a line of spaces is not empty: it is
        // split and fails the count of columns.
        if (text.empty() || text.front() == '#')
            continue;
        std::vector<std::string> cells;
        // The split keeps empty cells, so "A||value" has three cells with an empty one in the
        // middle, and a cell left blank still counts as a column.
        for (const auto cell : std::views::split(text, '|'))
            cells.emplace_back(Strings::Trim(std::string_view(cell.begin(), cell.end())));
        if (cells.size() != columns)
            throw InvalidOperationException(fmt::format("Line {} of {} has {} columns.", line, what, cells.size()));
        lines.emplace_back(line, std::move(cells));
    }
    return lines;
}

/// Each line holds five columns apart by "|": class, member, kind, world and "patched" or "-". A kind may be
/// followed by "private" for a member that scripts open with `vesper.private_accessible`.
std::vector<Row> ReadTable() {
    std::vector<Row> rows;
    for (const auto& [line, cells] :
         ReadCells(QX_SOURCE_DIR "/tests/app/startup/declared_members.txt", 5, "the table")) {
        Row row{line, cells[0], cells[1], cells[2], cells[3], cells[4] == "patched"};
        // The suffix with its leading space is 8 characters long, so "field private" shrinks from
        // 13 characters to "field", and the later comparisons of the kind need not know about
        // privacy.
        if (row.kind.ends_with(" private")) {
            row.isPrivate = true;
            row.kind.resize(row.kind.size() - 8);
        }
        rows.push_back(row);
    }
    return rows;
}

/// The rows that the code does not meet yet, each with why: class | member | why. Their faults are shown and not
/// counted; a row listed here that reads as declared fails, so that it leaves the list.
std::map<std::pair<std::string, std::string>, std::string> ReadOutstanding() {
    std::map<std::pair<std::string, std::string>, std::string> outstanding;
    // Where two lines name the same class and member, the first one's reason stays, since emplace
    // does not overwrite.
    for (const auto& [line, cells] :
         ReadCells(QX_SOURCE_DIR "/tests/app/startup/declared_members_outstanding.txt", 3, "the outstanding rows"))
        outstanding.emplace(std::pair{cells[0], cells[1]}, cells[2]);
    return outstanding;
}

/// The registry's type that the table names: by its full dotted path, or by the end of it where the class sits in a
/// namespace.
const Type* FindType(const std::string& name) {
    // Both maps are built on the first call and serve every later one. For a type A.B.C, byPath
    // holds "A.B.C" and byTail holds "B.C" and "C".
    static const auto [byPath, byTail] = [] {
        std::map<std::string, const Type*> paths;
        std::map<std::string, const Type*> tails;
        std::set<std::string> ambiguous;
        for (const Type* type : Registry::AllTypes()) {
            const std::string path = type->DottedName();
            paths.emplace(path, type);
            for (size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', dot + 1))
                if (const auto [it, isNew] = tails.emplace(path.substr(dot + 1), type); !isNew && it->second != type)
                    ambiguous.insert(it->first);
        }
        // Shared tails are erased only after all types are seen. Were one erased as soon as a
        // second type claimed it, a third type with that tail would enter as new and be found as
        // if it were the only one.
        for (const std::string& tail : ambiguous)
            tails.erase(tail);
        return std::pair{paths, tails};
    }();
    // A full path wins over a tail, so a class outside any namespace is found by its name even
    // where a class in a namespace ends in the same name.
    if (const auto it = byPath.find(name); it != byPath.end())
        return it->second;
    const auto it = byTail.find(name);
    return it == byTail.end() ? nullptr : it->second;
}

/// The first method of that name in the type or its bases.
const Method* FindMethod(const Type* type, const std::string& name) {
    // The walk goes from the type up to its bases, so the nearest declaration is the one found.
    // Only the name is compared, not the parameters.
    for (; type; type = type->BaseType())
        if (const Method* method = type->FindMethod(name, Type::Access::Any))
            return method;
    return nullptr;
}

bool IsComponent(const Type* type) {
    return TypeOf<Engine::Component>()->IsAssignableFrom(type);
}

/// What `make` gives, or nothing where it raises: a class that cannot be made one way may still be made another.
template <typename Make>
std::optional<Value> MadeUnlessRaised(const Make& make) {
    // Only exceptions derived from std::exception count as a failed attempt; anything else passes
    // through to the caller.
    try {
        return make();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

/// An instance for the checks of instance members: a component on a scene object that is not active, so that it does
/// not wake; the singleton; or a new object.
Value InstanceOf(const Type* type, std::vector<Ref<Engine::SceneObject>>& holders) {
    // Such a type gets a null value, and the checker then works without an instance: it counts the
    // type's operations and events as unchecked.
    if (type->IsAbstract() || type->IsInterface() || type->IsEnum())
        return {};
    // The ways are tried in order, and the first that applies decides. If it raises, or if none
    // applies, control falls to the constructors below, and that goes for components too.
    if (std::optional<Value> made = MadeUnlessRaised([&]() -> std::optional<Value> {
            if (IsComponent(type)) {
                const Ref<Engine::SceneObject> holder = New<Engine::SceneObject>("declared members");
                // The holder is switched off before the component is added, since adding it to an
                // active object would wake it at once. The caller's list then keeps the holder
                // referenced for as long as the component is read.
                holder->SetActive(false);
                holders.push_back(holder);
                return Value(Ref<Object>(holder->AddComponent(type)));
            }
            // The method must be static and without parameters because it is invoked with neither
            // a target nor arguments. A null result does not end the search: a new object is tried
            // next.
            if (const Method* get = type->FindMethod("GetInstance");
                get && get->IsStatic() && get->Parameters().empty()) {
                if (Value instance = get->InvokeStatic({}); !instance.IsNull())
                    return instance;
            }
            if (type->DefaultConstructor() || type->IsValueType())
                return type->CreateInstance();
            return std::nullopt;
        }))
        return *made;
    // Else the first constructor that takes zeros and nones.
    for (const Method* constructor : type->Members().constructors) {
        // Constructors that are not public are passed over. One that raises or gives null only
        // moves the search on to the next.
        if (!constructor->IsPublic())
            continue;
        std::vector<Value> args;
        for (const Parameter& parameter : constructor->Parameters())
            args.push_back(parameter.type->DefaultValue());
        if (std::optional<Value> made =
                MadeUnlessRaised([&] { return std::optional(constructor->InvokeStatic(args)); });
            made && !made->IsNull())
            return *made;
    }
    return {};
}

/// The registry's side of a row: what the world cannot tell apart, such as an instance operation from a static one.
std::optional<std::string> RegistryFault(const Row& row, const Type* type) {
    if (row.kind == "value" && !type->IsEnum()) {
        // At each level a field is looked for before a property, and the nearest class that has
        // either one decides. Being static is what makes the member readable on the class itself.
        for (const Type* owner = type; owner; owner = owner->BaseType()) {
            if (const Field* field = owner->FindField(row.member, Type::Access::Any))
                return field->IsStatic() ? std::nullopt : std::optional<std::string>("a field of an instance");
            if (const Property* property = owner->FindProperty(row.member, Type::Access::Any))
                return property->IsStatic() ? std::nullopt : std::optional<std::string>("a property of an instance");
        }
        // A name that is neither is no fault on this side; in the menus' world the checker reports
        // it when it reads the member.
        return std::nullopt;
    }
    if (row.kind == "event") {
        // The search covers the bases too, and the first event of that name settles whether it
        // belongs to an instance.
        for (const Type* owner = type; owner; owner = owner->BaseType())
            for (const EventInfo& event : owner->Members().events)
                if (event.name == row.member)
                    return event.IsStatic() ? std::optional<std::string>("an event of the class") : std::nullopt;
        return "no such event";
    }
    // Fields, properties and the values of an enum have no check here and are left to the worlds.
    if (row.kind != "operation" && row.kind != "static operation" && row.kind != "routine")
        return std::nullopt;
    const Method* method = FindMethod(type, row.member);
    if (!method)
        return "no such operation";
    // A static method listed as "operation" gives true against false and is a fault, as is an
    // instance method listed as "static operation". A routine counts as an operation of an
    // instance.
    if (method->IsStatic() != (row.kind == "static operation"))
        return method->IsStatic() ? "static, where it is an operation of an instance" : "an operation of an instance";
    // The return type must be exactly Routine; a type derived from it does not pass.
    if (row.kind == "routine" && method->ReturnType() != TypeOf<Engine::Routine>())
        return "does not give a routine";
    if (row.patchable && !method->Slot())
        return "has no patch slot";
    return std::nullopt;
}

/// Runs in either world; `root` is `CS` or `clr`. Each row is {path, member, kind, patch slot's class or false,
/// private, instance or nil}, and the result lists the rows that fail, one a line.
constexpr std::string_view checker = R"lua(
local root, isMenus, rows = ...
-- Host objects of the match world answer calls too; only a callable of that world has "___bind", which gives it on
-- another target.
local function callable(value)
    if type(value) == "function" then return true end
    if isMenus or type(value) ~= "userdata" then return false end
    local ok, bind = pcall(function() return value.___bind end)
    return ok and bind ~= nil
end
local function find(path)
    local ok, class = pcall(function()
        local step = root
        for name in path:gmatch("[^.]+") do step = step[name] end
        return step
    end)
    if not ok or class == nil then return nil end
    -- Both worlds answer an unknown name with a table for a namespace.
    if isMenus then
        local typed, system = pcall(function() return class.UnderlyingSystemType end)
        return typed and type(system) == "userdata" and class or nil
    end
    return type(class) == "userdata" and class or nil
end
local unchecked = 0
local function read(from, member)
    return pcall(function() return from[member] end)
end
local function check(row)
    local path, member, kind, slotClass, private, instance = row[1], row[2], row[3], row[4], row[5], row[6]
    local class = find(path)
    if kind == "unreachable" then
        return class ~= nil and "the class is reachable" or nil
    end
    if class == nil then return "the class is not reachable" end
    if private then
        if not isMenus then return "the world shows no non-public member" end
        vesper.private_accessible(class)
    end
    if kind == "value" then
        local ok, value = read(class, member)
        if not ok then return "reading it raised " .. tostring(value) end
        if callable(value) then return "reads as a function" end
        if value == nil and isMenus then
            local found, problem = pcall(vesper.access, class, member)
            if not found and tostring(problem):find("no field", 1, true) then return "no such value" end
        end
    elseif kind == "field" or kind == "property" then
        if isMenus then
            local found, problem = pcall(vesper.access, instance or class, member)
            if not found and tostring(problem):find("no field", 1, true) then return "no field" end
        end
        if instance ~= nil then
            -- A getter may raise on an instance that holds no match; in the menus' world the member was found above.
            local ok, value = read(instance, member)
            if not ok and not isMenus then return "reading it raised " .. tostring(value) end
            if ok and callable(value) then return "reads as a function" end
        end
    elseif kind == "event" then
        -- Handlers are added and removed through a function of the instance: target:name("+", handler).
        if instance == nil then
            unchecked = unchecked + 1
        else
            local ok, value = read(instance, member)
            if not ok or not callable(value) then return "no event on an instance" end
        end
    elseif kind == "static operation" then
        local ok, value = read(class, member)
        if not ok or not callable(value) then return "not callable on the class" end
    else
        if instance == nil then
            -- Without an instance only the registry's side of the row is checked.
            unchecked = unchecked + 1
        else
            local ok, value = read(instance, member)
            if not ok or not callable(value) then return "not callable on an instance" end
        end
    end
    if slotClass and isMenus then
        local owner = find(slotClass)
        local found, problem = pcall(vesper.access, owner, "__Hotfix0_" .. member)
        if not found then return "no patch slot: " .. tostring(problem) end
    end
end
local failures = {}
for index = 1, #rows do
    local ok, problem = pcall(check, rows[index])
    if not ok then problem = "the check raised " .. tostring(problem) end
    failures[#failures + 1] = problem and problem:gsub("%s+", " ") or ""
end
failures[#failures + 1] = tostring(unchecked)
return table.concat(failures, "\n")
)lua";

// The rows that one world checks, as four parallel lists: index i means the same row in each, so
// whoever adds to one must add to all four.
struct Prepared {
    // Borrowed pointers: the rows they point to must neither move nor end before the check has
    // run.
    std::vector<const Row*> rows;
    // The full dotted path of the type that was found, not the name in the table, because the
    // checker walks it step by step from the root.
    std::vector<std::string> paths;
    // The class that declares the patched method, or empty where no slot is to be looked for.
    std::vector<std::string> slotClasses;
    // Null for members that are read on the class, and for types of which no instance could be
    // made.
    std::vector<Value> instances;
};

/// The checker's answer: a line for each row, then the number of rows that it could check only in the registry.
struct Answer {
    std::vector<std::string> problems;
    int unchecked = 0;
};

// Turns the checker's text into an Answer for `count` rows. For 2 rows the text "\nno field\n3"
// splits into "", "no field" and "3": the first row is well, the second has a problem, and 3 is
// the count of unchecked rows. The checker folds white space in each problem to single spaces, so
// a message of several lines cannot upset the number of lines.
Answer Read(const std::string& text, size_t count) {
    Answer answer;
    for (const auto line : std::views::split(text, '\n'))
        answer.problems.emplace_back(line.begin(), line.end());
    if (answer.problems.size() != count + 1)
        throw InvalidOperationException(
            fmt::format("The checker answered {} lines for {} rows.", answer.problems.size(), count));
    answer.unchecked = std::stoi(answer.problems.back());
    answer.problems.pop_back();
    return answer;
}

// Builds the rows as Lua tables through the menus' own bridge and runs the checker with `CS` as
// its root and isMenus true.
Answer CheckInMenus(const Prepared& prepared) {
    const Ref<Vesper::LuaTable> table = UiTable("{}");
    for (size_t i = 0; i < prepared.rows.size(); ++i) {
        const Row& row = *prepared.rows[i];
        const Ref<Vesper::LuaTable> entry = UiTable("{}");
        entry->Set(1.0, prepared.paths[i]);
        entry->Set(2.0, row.member);
        entry->Set(3.0, row.kind);
        // False stands for no slot, because an empty string counts as true in Lua and would send
        // the checker looking for a class without a name.
        entry->Set(4.0, prepared.slotClasses[i].empty() ? Value(false) : Value(prepared.slotClasses[i]));
        entry->Set(5.0, row.isPrivate);
        entry->Set(6.0, prepared.instances[i]);
        // Lua lists count from 1, and the checker walks 1 to #rows, so row 0 here is entry 1
        // there.
        table->Set(double(i + 1), entry);
    }
    const Value result = RunUi(checker, {Value(UiTable("CS")), true, table});
    return Read(result.As<std::string>(), prepared.rows.size());
}

// Sets up the match world's Lua on a thread of its own, runs the checker there and disposes of it
// on that same thread. An exception that left the thread's function would end the process, so its
// text is carried out in `error` and raised again after the join.
Answer CheckInMatch(const Prepared& prepared) {
    Answer answer;
    std::optional<std::string> error;
    VantelLua::GlobalLua();
    std::thread worker([&] {
        try {
            VantelLuaSimple::Init();
            lua_State* L = VantelLuaSimple::GlobalLua()->L();
            Lua::Reserve(L, 8);
            // The "=" makes Lua show the rest of the chunk's name as it stands in its messages.
            // The loaded chunk stays on the stack, and the three arguments are pushed above it in
            // the order in which the checker takes them: root, isMenus, rows.
            if (luaL_loadbuffer(L, checker.data(), checker.size(), "=declared members") != 0)
                throw InvalidOperationException(std::string(Lua::TextAt(L, -1)));
            lua_getglobal(L, "clr");
            lua_pushboolean(L, false);
            lua_createtable(L, int(prepared.rows.size()), 0);
            for (size_t i = 0; i < prepared.rows.size(); ++i) {
                const Row& row = *prepared.rows[i];
                Lua::Reserve(L, 4);
                lua_createtable(L, 6, 0);
                // Each push puts the value above the entry, which is then at -2, and lua_rawseti
                // pops the value again. The entry is thus back on top before the next push.
                Lua::PushText(L, prepared.paths[i]);
                lua_rawseti(L, -2, 1);
                Lua::PushText(L, row.member);
                lua_rawseti(L, -2, 2);
                Lua::PushText(L, row.kind);
                lua_rawseti(L, -2, 3);
                // The slot's class is false for every row, since the checker looks for patch slots
                // in the menus' world only.
                lua_pushboolean(L, false);
                lua_rawseti(L, -2, 4);
                lua_pushboolean(L, row.isPrivate);
                lua_rawseti(L, -2, 5);
                LuaTransHelper::PushLua(L, prepared.instances[i]);
                lua_rawseti(L, -2, 6);
                // Stores the finished entry in the list below it and pops it, so the stack is as
                // high after each row as before it.
                lua_rawseti(L, -2, int(i) + 1);
            }
            // The call pops the chunk and its three arguments and leaves one value: the checker's
            // text, or the message of an error.
            if (lua_pcall(L, 3, 1, 0) != 0)
                throw InvalidOperationException(std::string(Lua::TextAt(L, -1)));
            // The text is copied before the pop, because Lua may free a string that its stack no
            // longer holds.
            answer = Read(std::string(Lua::TextAt(L, -1)), prepared.rows.size());
            lua_pop(L, 1);
        } catch (const std::exception& exception) {
            error = exception.what();
        }
        // Placed after the handler so that it also runs when the check has failed.
        VantelLuaSimple::Dispose();
    });
    // The join comes before `error` and `answer` are read; it is what makes the worker's writes to
    // them visible here without a lock.
    worker.join();
    if (error)
        throw InvalidOperationException("The match world's check stopped: " + *error);
    return answer;
}

// Gathers the faults of all rows before it judges any, so that one run reports everything that is
// wrong with the table.
void CheckEveryRow() {
    const std::vector<Row> rows = ReadTable();
    ASSERT_FALSE(rows.empty());
    // Each row's faults, by the row's line.
    std::map<int, std::vector<std::string>> faults;
    std::vector<Ref<Engine::SceneObject>> holders;
    std::map<const Type*, Value> instances;
    Prepared menus;
    Prepared match;
    // A class that no script world reaches is looked for once, in the menus' world.
    std::set<const Type*> hidden;
    // A deque, because push_back leaves its elements where they are while menus.rows points at
    // them; a growing vector would move them.
    std::deque<Row> hiddenRows;
    for (const Row& row : rows) {
        const Type* type = FindType(row.type);
        if (!type) {
            faults[row.line].push_back("no such class");
            continue;
        }
        // A fault in the registry does not end the row's checks. It still goes to its worlds and
        // may gather more faults there.
        if (const auto fault = RegistryFault(row, type))
            faults[row.line].push_back(*fault);
        // One instance serves all rows of a type. A null result is stored as well, so a type that
        // cannot be made is tried only once.
        if (!instances.contains(type))
            instances[type] = InstanceOf(type, holders);
        const bool isInstanceMember = row.kind == "field" || row.kind == "property" || row.kind == "operation" ||
                                      row.kind == "routine" || row.kind == "event";
        const Method* method = row.patchable ? FindMethod(type, row.member) : nullptr;
        // The world is tested first, so only classes of such rows enter the set, and insert is
        // true just for the first row of each. The fault of a class that can be reached after all
        // is booked on that row's line.
        if (row.world == "none" && hidden.insert(type).second) {
            hiddenRows.push_back(Row{row.line, row.type, "", "unreachable", "none"});
            menus.rows.push_back(&hiddenRows.back());
            menus.paths.push_back(type->DottedName());
            menus.slotClasses.emplace_back();
            menus.instances.emplace_back();
        }
        for (Prepared* world : {&menus, &match}) {
            if (row.world != "both" && row.world != (world == &menus ? "ui" : "match"))
                continue;
            world->rows.push_back(&row);
            world->paths.push_back(type->DottedName());
            // The method may come from a base, and the slot is looked for on the class that
            // declares it, not on the class of the row.
            world->slotClasses.push_back(method ? method->DeclaringType()->DottedName() : "");
            world->instances.push_back(isInstanceMember ? instances[type] : Value());
        }
    }
    for (auto [world, check, name] :
         {std::tuple{&menus, &CheckInMenus, "menus' world"}, std::tuple{&match, &CheckInMatch, "match world"}}) {
        if (world->rows.empty())
            continue;
        const Answer answer = check(*world);
        // Problem i belongs to row i of the set, and an empty one means that the row passed.
        for (size_t i = 0; i < answer.problems.size(); ++i)
            if (!answer.problems[i].empty())
                faults[world->rows[i]->line].push_back(fmt::format("{}: {}", name, answer.problems[i]));
        std::cout << fmt::format("{}: {} rows, {} of them operations of a class that has no instance here, checked in "
                                 "the registry alone\n",
                                 name, world->rows.size(), answer.unchecked);
    }
    const auto outstanding = ReadOutstanding();
    std::set<std::pair<std::string, std::string>> listed;
    std::vector<std::string> failures;
    std::vector<std::string> known;
    for (const Row& row : rows) {
        const std::pair key{row.type, row.member};
        const auto it = faults.find(row.line);
        const auto open = outstanding.find(key);
        // The key is the class and member as the table spells them, so the list of outstanding
        // rows must use the same spelling. All rows of that class and member are covered by one
        // entry.
        if (open == outstanding.end()) {
            for (const std::string& fault : it == faults.end() ? std::vector<std::string>() : it->second)
                failures.push_back(row.Name() + ": " + fault);
            continue;
        }
        listed.insert(key);
        if (it == faults.end())
            failures.push_back(row.Name() + ": reads as declared, but is listed as outstanding");
        else
            for (const std::string& fault : it->second)
                known.push_back(fmt::format("{}: {} ({})", row.Name(), fault, open->second));
    }
    // An entry whose row has left the table, or is spelled otherwise there, fails too, which keeps
    // the list from outliving the table.
    for (const auto& [key, why] : outstanding)
        if (!listed.contains(key))
            failures.push_back(
                fmt::format("{}.{}: listed as outstanding, but the table has no such row", key.first, key.second));
    std::cout << fmt::format("{} rows, {} of them outstanding, whose faults are:\n{}\n", rows.size(), listed.size(),
                             fmt::join(known, "\n"));
    std::ranges::sort(failures);
    EXPECT_THAT(failures, testing::IsEmpty()) << failures.size() << " faults in " << rows.size() << " rows:\n"
                                              << fmt::format("{}", fmt::join(failures, "\n"));
}

TEST(DeclaredMembers, EachReadsInItsWorldAsItIsDeclared) {
    // The instances that the rows are read on wake singletons and fill caches that later tests do not expect.
    Testing::InOwnProcess(CheckEveryRow);
}

}
}
