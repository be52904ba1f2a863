#include "social/chat/profile_cache.h"

#include "platform/runtime/strings.h"
#include "social/script_calls.h"

namespace qx::ChatUI {

using Vesper::LuaTable;

Ref<ProfileCache> ProfileCache::GetInstance() {
    PATCHABLE_STATIC();
    if (!instance)
        instance = New<ProfileCache>();
    return instance;
}

Ref<ProfileCache::Profile> ProfileCache::GetProfile(const std::string& identifier) const {
    PATCHABLE(identifier);
    return cache.GetOr(identifier, nullptr);
}

void ProfileCache::GetProfileCallback(const std::string& identifier, const std::string& type,
                                      const ProfileCallback& callback, bool forceRefresh) {
    PATCHABLE(identifier, type, callback, forceRefresh);
    if (!forceRefresh && cache.ContainsKey(identifier))
        callback.Raise(cache[identifier]);
    else if (Strings::EqualsIgnoringCase(type, "GROUP"))
        RequestGuildBrief(identifier, callback);
    else if (Strings::EqualsIgnoringCase(type, "C2C"))
        RequestSingleBrief(identifier, callback);
}

void ProfileCache::RequestSingleBrief(const std::string& identifier, const ProfileCallback& callback) {
    PATCHABLE(identifier, callback);
    Request("req.playerBriefInfoCallback", &ProfileCache::StorePlayer, identifier, callback);
}

void ProfileCache::RequestGuildBrief(const std::string& identifier, const ProfileCallback& callback) {
    PATCHABLE(identifier, callback);
    Request("req.guildCallback", &ProfileCache::StoreGuild, identifier, callback);
}

void ProfileCache::Request(std::string_view functionPath, StoreReply store, const std::string& identifier,
                           const ProfileCallback& callback) {
    const Action<Ref<LuaTable>> onReply = [self = Ref(this), store, identifier, callback](const Ref<LuaTable>& reply) {
        std::invoke(store, *self, identifier, *reply);
        callback.Raise(self->GetProfile(identifier));
    };
    ScriptCalls::CallGlobal(functionPath, {identifier, onReply});
}

void ProfileCache::StorePlayer(const std::string& identifier, const LuaTable& reply) {
    // Read before the contacts model gets the table, which it may change.
    Dictionary<std::string, OptionalText> brief;
    for (const char* key : {"name", "pid", "logo", "sns_name", "sns_pic", "headBox", "serverName", "power", "l_t"})
        brief.Set(key, reply.Get<OptionalText>(key));

    ScriptCalls::CallModel(ScriptCalls::contactsModel, "SetMemberInfo", {brief["pid"], &reply, true});
    SetProfile(identifier, brief["name"], brief["logo"]);
    SetSnsProfile(identifier, brief["sns_name"], brief["sns_pic"]);
    SetHeadBox(identifier, brief["headBox"]);
    SetServerName(identifier, brief["serverName"]);
    SetPower(identifier, brief["power"]);
    SetMessageSendTime(identifier, brief["l_t"]);
}

void ProfileCache::StoreGuild(const std::string& identifier, const LuaTable& reply) {
    SetProfile(identifier, reply.GetInPath<OptionalText>("base.name"), reply.GetInPath<OptionalText>("base.eid"));
    SetType(identifier, "GUILD");
}

void ProfileCache::AssignIfGiven(const std::string& identifier, OptionalText Profile::* field,
                                 const OptionalText& value) {
    if (value)
        Assign(identifier, field, value);
}

void ProfileCache::SetProfile(const std::string& identifier, const OptionalText& name, const OptionalText& iconPath) {
    PATCHABLE(identifier, name, iconPath);
    if (!identifier.empty() && !cache.ContainsKey(identifier))
        cache.Set(identifier, New<Profile>());
    AssignIfGiven(identifier, &Profile::Name, name);
    AssignIfGiven(identifier, &Profile::IconPath, iconPath);
}

void ProfileCache::SetSnsProfile(const std::string& identifier, const OptionalText& snsName,
                                 const OptionalText& snsIconPath) {
    PATCHABLE(identifier, snsName, snsIconPath);
    AssignIfGiven(identifier, &Profile::SnsName, snsName);
    AssignIfGiven(identifier, &Profile::SnsIconPath, snsIconPath);
}

void ProfileCache::SetType(const std::string& identifier, const OptionalText& type) {
    PATCHABLE(identifier, type);
    AssignIfGiven(identifier, &Profile::Type, type);
}

void ProfileCache::SetNotify(const std::string& identifier, bool onNotify) {
    PATCHABLE(identifier, onNotify);
    Assign(identifier, &Profile::Notify, onNotify);
}

void ProfileCache::SetHeadBox(const std::string& identifier, const OptionalText& headBox) {
    PATCHABLE(identifier, headBox);
    Assign(identifier, &Profile::HeadBox, headBox);
}

void ProfileCache::SetServerName(const std::string& identifier, const OptionalText& serverName) {
    PATCHABLE(identifier, serverName);
    Assign(identifier, &Profile::ServerName, serverName);
}

void ProfileCache::SetPower(const std::string& identifier, const OptionalText& power) {
    PATCHABLE(identifier, power);
    Assign(identifier, &Profile::Power, power);
}

void ProfileCache::SetMessageSendTime(const std::string& identifier, const OptionalText& messageSendTime) {
    PATCHABLE(identifier, messageSendTime);
    Assign(identifier, &Profile::MessageSendTime, messageSendTime);
}

void ProfileCache::DeleteProfile(const std::string& identifier) {
    PATCHABLE(identifier);
    cache.Remove(identifier);
}

void ProfileCache::Clear() {
    PATCHABLE();
    cache.Clear();
}

}
