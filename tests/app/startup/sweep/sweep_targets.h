#pragma once

#include "platform/runtime/reflection/type.h"

namespace qx::Testing {

/// One way in which scripts use a member. The kinds are those of the harness's `use`.
struct SweepTarget {
    enum class Kind { New, Static, Operator, Method, Get, Set, Index, Store, Event };
    /// Non-public members are those that the menus' scripts reach after `vesper.private_accessible`.
    enum class Visibility { Public, NonPublic };

    const Type* type = nullptr;
    Kind kind = Kind::Method;
    std::string name;
    bool isStatic = false;
    /// For Set and Store, the last is the value stored; for Event, the operation (null) and the handler.
    std::vector<const Type*> parameters;
    /// What the member gives, under whose name the harness keeps it; null when it gives nothing worth keeping.
    const Type* result = nullptr;
};

/// The harness's name of the kind.
const char* KindName(SweepTarget::Kind kind);

/// The path under `CS` or `clr`, as names joined by "/": "Engine/UI/Image", "Outer/Inner", "System/Collections/
/// Generic/List`1[System.Int32]".
std::string ScriptPath(const Type& type);

/// False for what scripts cannot name as a class (generic parameters and definitions, arrays), and for types left out
/// whole.
bool IsSwept(const Type& type);

/// Every use of the type's own members of that visibility that the sweep makes, in declaration order, except those
/// left out.
std::vector<SweepTarget> TargetsOf(const Type& type, SweepTarget::Visibility visibility);

/// Why the sweep leaves the member out, or null. A member named "*" stands for the whole type.
const char* LeftOutBecause(const Type& type, std::string_view member);

/// "<type> <member>: <reason>" for each entry of the table.
std::vector<std::string> LeftOutTable();
/// The entries whose type or member no longer exists.
std::vector<std::string> StaleLeftOutEntries();

}
