/*
 * Implements the results that events carry: parsing from JSON, text forms and token lookup. Each
 * ParseJson goes through RecordJson::ReadOrEmpty, so a std::exception while reading ends in a
 * logged error and an empty record. Most text forms start with the shared CallbackRet lines and
 * then add their own fields.
 */
#include "social/login/records/results.h"

#include "social/login/records/enumerations.h"
#include "social/login/records/record_json.h"
#include "social/login/records/text_form.h"

namespace qx {

using TextForm::Lines;
using TextForm::Present;

namespace {

// Adds no separator, so each record's own text has to end its line.
template <class T>
std::string LinesOfAll(const List<Ref<T>>& records) {
    std::string text;
    for (const Ref<T>& record : Present(records))
        text += record->ToString();
    return text;
}

// Writes the keys only, which keeps the extras' values out of the text.
std::string KeyLines(const List<Ref<KVPair>>& extras) {
    std::string text;
    for (const Ref<KVPair>& extra : Present(extras))
        text += extra->key + "\n";
    return text;
}

}

// Gives the first token of that type. When there is none, the result is a new, empty token instead
// of null, so callers can read it without a check; it is not added to the list, and changes to it
// do not reach this record.
Ref<TokenRet> LoginRet::FindToken(int type) const {
    for (const Ref<TokenRet>& candidate : Present(token))
        if (candidate->type == type)
            return candidate;
    return New<TokenRet>();
}

std::string LoginRet::GetAccessToken() const {
    // The platform is a plain number, and one outside the enum is allowed by the cast; it falls to
    // the default case and gives an empty text.
    switch (static_cast<ePlatform>(platform)) {
    case ePlatform::ePlatform_Tavik:
        return GetTokenByType(eTokenType::eToken_Tavx_Access);
    case ePlatform::ePlatform_Lumo:
    // LumoHall shares Lumo's access token, so platforms 2 and 4 give the same lookup.
    case ePlatform::ePlatform_LumoHall:
        return GetTokenByType(eTokenType::eToken_Lumo_Access);
    case ePlatform::ePlatform_Guest:
        return GetTokenByType(eTokenType::eToken_Guest_Access);
    // Reached by None and OrvatLogin too, which have no access token type here.
    default:
        return "";
    }
}

std::string CallbackRet::ToString() const {
    return Lines({{"flag", flag}, {"desc", desc}, {"platform", platform}});
}

std::string LoginRet::ToString() const {
    return CallbackRet::ToString() + Lines({{"open_id", open_id}, {"pf", pf}, {"user_id", user_id}}) +
           LinesOfAll(token);
}

// Some labels differ from the field names, such as "openid" for open_id, so this text cannot be
// read back by member name.
std::string WakeupRet::ToString() const {
    const std::string own = Lines({{"openid", open_id},
                                   {"mediaTagName", media_tag_name},
                                   {"messageExt", messageExt},
                                   {"lang", lang},
                                   {"country", country}});
    return CallbackRet::ToString() + own + KeyLines(extInfo);
}

std::string ShareRet::ToString() const {
    return CallbackRet::ToString() + Lines({{"extInfo", extInfo}});
}

std::string RelationRet::ToString() const {
    return CallbackRet::ToString() + LinesOfAll(persons) + Lines({{"type", type}});
}

std::string LocationRet::ToString() const {
    return CallbackRet::ToString() + Lines({{"longitude", longitude}, {"latitude", latitude}});
}

// The two group records are turned into text through Value and not dereferenced here, so a
// reference left null by the JSON is Value's to handle.
std::string GroupRet::ToString() const {
    return CallbackRet::ToString() + Lines({{"errorCode", errorCode}}) + "mLumoGroupInfo:\n" +
           Value(mLumoGroupInfo).ToString() + "mTavxGroupInfo:\n" + Value(mTavxGroupInfo).ToString();
}

std::string CardRet::ToString() const {
    return CallbackRet::ToString() + Lines({{"openid", open_id}, {"tavxCardList", tavx_card_list}}) + KeyLines(extInfo);
}

// Shows only its own two fields, without the CallbackRet lines.
std::string ADRet::ToString() const {
    return Lines({{"viewTag", viewTag}, {"scene", scene}});
}

// One member of the wrong kind discards the whole text, including members already read, because
// the empty record is made afresh.
Ref<LoginRet> LoginRet::ParseJson(std::string_view json) {
    return RecordJson::ReadOrEmpty<LoginRet>(json);
}

Ref<WakeupRet> WakeupRet::ParseJson(std::string_view json) {
    return RecordJson::ReadOrEmpty<WakeupRet>(json);
}

Ref<ShareRet> ShareRet::ParseJson(std::string_view json) {
    return RecordJson::ReadOrEmpty<ShareRet>(json);
}

Ref<RelationRet> RelationRet::ParseJson(std::string_view json) {
    return RecordJson::ReadOrEmpty<RelationRet>(json);
}

Ref<LocationRet> LocationRet::ParseJson(std::string_view json) {
    return RecordJson::ReadOrEmpty<LocationRet>(json);
}

Ref<GroupRet> GroupRet::ParseJson(std::string_view json) {
    return RecordJson::ReadOrEmpty<GroupRet>(json);
}

Ref<CardRet> CardRet::ParseJson(std::string_view json) {
    return RecordJson::ReadOrEmpty<CardRet>(json);
}

Ref<RealNameAuthRet> RealNameAuthRet::ParseJson(std::string_view json) {
    return RecordJson::ReadOrEmpty<RealNameAuthRet>(json);
}

Ref<WebviewRet> WebviewRet::ParseJson(std::string_view json) {
    return RecordJson::ReadOrEmpty<WebviewRet>(json);
}

Ref<ADRet> ADRet::ParseJson(std::string_view json) {
    return RecordJson::ReadOrEmpty<ADRet>(json);
}

}
