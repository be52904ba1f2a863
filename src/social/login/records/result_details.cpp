/*
 * Builds the text forms of the records nested in results, mostly as labelled lines. Tokens differ:
 * their type number is turned into a constant's name by reflection.
 */
#include "social/login/records/result_details.h"

#include "social/login/records/constants.h"
#include "social/login/records/text_form.h"

namespace qx {

using TextForm::Lines;

namespace {

// Compares the number with each constant of eTokenType in turn: 3 gives "eToken_Tavx_Access",
// while 0 or 2 matches nothing and gives "errorType".
std::string TokenTypeName(int type) {
    // The constants are static, so reading them needs no instance and an empty Value stands in for
    // one.
    Value none;
    for (const Field& constant : TypeOf<eTokenType>()->Members().fields)
        if (constant.Get(none).As<int>() == type)
            return constant.name;
    return "errorType";
}

}

std::string TokenRet::ToString() const {
    return TokenTypeName(type) + "\n" + Lines({{"expiration", expiration}});
}

std::string PersonInfo::ToString() const {
    return Lines({{"nickName", nickName},
                  {"openId", openId},
                  {"gender", gender},
                  {"pictureSmall", pictureSmall},
                  {"pictureMiddle", pictureMiddle},
                  {"pictureLarge", pictureLarge},
                  {"province", province},
                  {"city", city},
                  {"gpsCity", gpsCity},
                  {"distance", distance},
                  {"isFriend", isFriend},
                  {"timestamp", timestamp},
                  {"lang", lang},
                  {"country", country}});
}

// Omits zoneid as well as the group key, so the text is not a complete copy of the record.
std::string LumoGroupInfo::ToString() const {
    return Lines({{"groupName", groupName},
                  {"fingerMemo", fingerMemo},
                  {"memberNum", memberNum},
                  {"maxNum", maxNum},
                  {"ownerOpenid", ownerOpenid},
                  {"unionid", unionid},
                  {"adminOpenids", adminOpenids},
                  {"groupOpenid", groupOpenid},
                  {"relation", relation}});
}

std::string TavxGroupInfo::ToString() const {
    return Lines(
        {{"openIdList", openIdList}, {"memberNum", memberNum}, {"chatRoomURL", chatRoomURL}, {"status", status}});
}

}
