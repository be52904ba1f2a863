#pragma once

#include "social/login/records/constants.h"
#include "social/login/records/result_details.h"

// The login SDK's results. ParseJson never fails: a message that cannot be read is logged, and gives a new record.
// The text forms are for the log, so they hold no token, key or value of an extra.
namespace qx {

class REFLECT CallbackRet : public Object {
public:
    CallbackRet() = default;
    CallbackRet(int platform, int flag, std::string desc) : flag(flag), desc(std::move(desc)), platform(platform) {}

    int flag = eFlag::eFlag_Error;
    std::string desc;
    /// One of ePlatform.
    int platform = 0;

    std::string ToString() const override;
};

class REFLECT LoginRet final : public CallbackRet {
public:
    std::string open_id;
    std::string user_id;
    std::string pf;
    std::string pf_key;
    List<Ref<TokenRet>> token;

    /// Of the first token of that type; empty or 0 when there is none.
    std::string GetTokenByType(int type) const { return FindToken(type)->value; }
    int64_t GetTokenExpireByType(int type) const { return FindToken(type)->expiration; }
    /// Of this record's platform.
    std::string GetAccessToken() const;

    static Ref<LoginRet> ParseJson(std::string_view json);
    std::string ToString() const override;

private:
    /// A blank token when there is none.
    Ref<TokenRet> FindToken(int type) const;
};

class REFLECT WakeupRet final : public CallbackRet {
public:
    std::string open_id;
    std::string media_tag_name;
    std::string messageExt;
    std::string lang;
    std::string country;
    List<Ref<KVPair>> extInfo;

    static Ref<WakeupRet> ParseJson(std::string_view json);
    std::string ToString() const override;
};

class REFLECT ShareRet final : public CallbackRet {
public:
    std::string extInfo;

    static Ref<ShareRet> ParseJson(std::string_view json);
    std::string ToString() const override;
};

class REFLECT RelationRet final : public CallbackRet {
public:
    List<Ref<PersonInfo>> persons;
    int type = 0;

    static Ref<RelationRet> ParseJson(std::string_view json);
    std::string ToString() const override;
};

class REFLECT LocationRet final : public CallbackRet {
public:
    double longitude = 0;
    double latitude = 0;

    static Ref<LocationRet> ParseJson(std::string_view json);
    std::string ToString() const override;
};

class REFLECT GroupRet final : public CallbackRet {
public:
    int errorCode = 0;
    /// Each is none unless the message has it.
    Ref<LumoGroupInfo> mLumoGroupInfo;
    Ref<TavxGroupInfo> mTavxGroupInfo;

    static Ref<GroupRet> ParseJson(std::string_view json);
    std::string ToString() const override;
};

class REFLECT CardRet final : public CallbackRet {
public:
    std::string open_id;
    std::string tavx_card_list;
    List<Ref<KVPair>> extInfo;

    static Ref<CardRet> ParseJson(std::string_view json);
    std::string ToString() const override;
};

class REFLECT RealNameAuthRet final : public CallbackRet {
public:
    /// One of RealNameAuthErrCode.
    int errorCode = 0;

    static Ref<RealNameAuthRet> ParseJson(std::string_view json);
};

class REFLECT WebviewRet final : public CallbackRet {
public:
    static Ref<WebviewRet> ParseJson(std::string_view json);
};

class REFLECT ADRet final : public Object {
public:
    std::string viewTag;
    int scene = 0;

    static Ref<ADRet> ParseJson(std::string_view json);
    std::string ToString() const override;
};

}
