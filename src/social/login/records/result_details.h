/*
 * Declares the records nested inside login, relation and group results. They are plain data with
 * defaults, and their ToString methods leave out the token's value and the group key, so keep a
 * new secret field out of the text too.
 */
#pragma once

#include "platform/runtime/runtime.h"

// What the login SDK's results are made of.
namespace qx {

class REFLECT TokenRet final : public Object {
public:
    /// One of eTokenType.
    int type = 0;
    std::string value;
    int64_t expiration = 0;

    /// Leaves the value out.
    std::string ToString() const override;
};

class REFLECT KVPair final : public Object {
public:
    // Must be declared, since the constructor below suppresses the implicit default one.
    KVPair() = default;
    KVPair(std::string key, std::string value) : key(std::move(key)), value(std::move(value)) {}

    std::string key;
    std::string value;

    // Includes the value, unlike KeyLines in results.cpp, which prints only an extra's key.
    std::string ToString() const override { return key + ":" + value; }
};

class REFLECT PersonInfo final : public Object {
public:
    std::string nickName;
    std::string openId;
    std::string gender;
    std::string pictureSmall;
    std::string pictureMiddle;
    std::string pictureLarge;
    std::string province;
    std::string city;
    std::string gpsCity;
    int distance = 0;
    bool isFriend = false;
    int64_t timestamp = 0;
    std::string lang;
    std::string country;

    std::string ToString() const override;
};

class REFLECT LumoGroupInfo final : public Object {
public:
    std::string groupName;
    std::string fingerMemo;
    // A text here, as is maxNum, so it needs parsing before any arithmetic.
    std::string memberNum;
    std::string maxNum;
    std::string ownerOpenid;
    std::string unionid;
    std::string zoneid;
    std::string adminOpenids;
    std::string groupOpenid;
    std::string groupKey;
    std::string relation;

    /// Leaves the group key out.
    std::string ToString() const override;
};

class REFLECT TavxGroupInfo final : public Object {
public:
    std::string openIdList;
    std::string memberNum;
    std::string chatRoomURL;
    int status = 0;

    std::string ToString() const override;
};

}
