#include "app/startup/sweep/sweep_targets.h"

#include "platform/runtime/reflection/registry.h"

#include <fmt/format.h>

#include <algorithm>

namespace qx::Testing {

namespace {

struct LeftOut {
    const char* type;
    /// "*" for every member of the type.
    const char* member;
    const char* reason;
};

// What the sweep must not use: members whose job is to block, to end the process, to delete files or to reach the
// network. Everything else is used, however unusual.
// Requests over HTTP are used: the sweep sends them all to a closed port on this machine, through a proxy.
constexpr LeftOut table[] = {
    {"Engine.Application", "Quit", "ends the process"},
    {"Engine.Application", "OpenURL", "gives the address to the desktop's browser"},
    {"CoreGame.DataProvider", "Wait", "blocks the simulation until the presentation continues it"},
    {"Quarrix.VantelFramework.Network.ClientSocket", "Connect", "connects to a game server over TCP"},
    {"Quarrix.VantelFramework.Network.ClientSocket", "ReConnect", "connects to the last game server again"},
    {"Quarrix.VantelFramework.Network.SocketManager", "Connect", "connects to a game server over TCP"},
    {"Quarrix.VantelFramework.Network.SocketManager", "ReConnect", "connects to the last game server again"},
    {"Quarrix.PlatExt.PlatDependant", "DeleteFile", "deletes a file"},
    {"Quarrix.VantelFramework.ResManager", "DeleteDecompressedScript", "deletes extracted scripts"},
    {"Quarrix.VantelFramework.ResManager", "CopyOrDeleteDecompressedScript", "deletes extracted scripts"},
    {"SplitResInfo", "DeleteFile", "deletes a downloaded pack"},
    {"SplitResDownLoadManager", "DeleteRes", "deletes a downloaded pack"},
};

}

const char* LeftOutBecause(const Type& type, std::string_view member) {
    for (const LeftOut& entry : table)
        if (type.FullName() == entry.type && member == entry.member)
            return entry.reason;
    return nullptr;
}

namespace {

bool HasMember(const Type& type, std::string_view name) {
    const MemberList& members = type.Members();
    return std::ranges::any_of(members.methods, [&](const Method* method) { return method->Name() == name; }) ||
           std::ranges::any_of(members.properties, [&](const Property& property) { return property.name == name; });
}

}

std::vector<std::string> StaleLeftOutEntries() {
    std::vector<std::string> stale;
    for (const LeftOut& entry : table)
        if (const Type* type = Registry::Find(entry.type);
            !type || (std::string_view(entry.member) != "*" && !HasMember(*type, entry.member)))
            stale.push_back(fmt::format("{} {}", entry.type, entry.member));
    return stale;
}

std::vector<std::string> LeftOutTable() {
    std::vector<std::string> lines;
    for (const LeftOut& entry : table)
        lines.push_back(fmt::format("{} {}: {}", entry.type, entry.member, entry.reason));
    return lines;
}

}
