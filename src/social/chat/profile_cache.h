#pragma once

#include "app/binding/lua_table.h"
#include "platform/runtime/patch.h"

namespace qx::ChatUI {

/// What the game server knows of the users and guilds that the chat SDK names only by identifier. The scripts do the
/// asking. Main thread only.
class REFLECT WRAPPED PATCHED ProfileCache final : public Object {
public:
    using OptionalText = std::optional<std::string>;

    class REFLECT WRAPPED PATCHED Profile final : public Object {
    public:
        OptionalText Name;
        /// A player's avatar, or a guild's badge.
        OptionalText IconPath;
        /// The name and the picture on the social platform.
        OptionalText SnsName;
        OptionalText SnsIconPath;
        /// The avatar's frame.
        OptionalText HeadBox;
        /// "GUILD", or none for a player.
        OptionalText Type;
        bool Notify = true;
        OptionalText ServerName;
        OptionalText Power;
        OptionalText MessageSendTime;
    };
    using ProfileCallback = Action<Ref<Profile>>;

    /// Only the scripts use it.
    bool isHoted = true;

    static Ref<ProfileCache> GetInstance();

    /// None when it is not cached.
    Ref<Profile> GetProfile(const std::string& identifier) const;
    /// Answers at once from the cache, or else when the scripts' request does. `type` is "C2C" or "GROUP", in any
    /// letter case; for another kind nothing is requested, and no answer comes.
    void GetProfileCallback(const std::string& identifier, const std::string& type, const ProfileCallback& callback,
                            bool forceRefresh);
    void RequestSingleBrief(const std::string& identifier, const ProfileCallback& callback);
    void RequestGuildBrief(const std::string& identifier, const ProfileCallback& callback);

    // Only SetProfile makes an entry, and not for an empty identifier. In the first three, none keeps the old value.
    void SetProfile(const std::string& identifier, const OptionalText& name, const OptionalText& iconPath);
    void SetSnsProfile(const std::string& identifier, const OptionalText& snsName, const OptionalText& snsIconPath);
    void SetType(const std::string& identifier, const OptionalText& type);
    void SetNotify(const std::string& identifier, bool onNotify);
    void SetHeadBox(const std::string& identifier, const OptionalText& headBox);
    void SetServerName(const std::string& identifier, const OptionalText& serverName);
    void SetPower(const std::string& identifier, const OptionalText& power);
    void SetMessageSendTime(const std::string& identifier, const OptionalText& messageSendTime);

    void DeleteProfile(const std::string& identifier);
    void Clear();

private:
    static inline Ref<ProfileCache> instance;
    using StoreReply = void (ProfileCache::*)(const std::string& identifier, const Vesper::LuaTable& reply);

    HIDDEN void Request(std::string_view functionPath, StoreReply store, const std::string& identifier,
                        const ProfileCallback& callback);
    HIDDEN void StorePlayer(const std::string& identifier, const Vesper::LuaTable& reply);
    HIDDEN void StoreGuild(const std::string& identifier, const Vesper::LuaTable& reply);

    /// Both do nothing unless the identifier is cached.
    template <class T>
    void Assign(const std::string& identifier, T Profile::* field, const T& value) {
        if (const Ref<Profile> profile = cache.GetOr(identifier, nullptr))
            (*profile).*field = value;
    }
    HIDDEN void AssignIfGiven(const std::string& identifier, OptionalText Profile::* field, const OptionalText& value);

    Dictionary<std::string, Ref<Profile>> cache;
};

}
