/*
 * Reads the filter's JSON reply, whose "ErrorInfo" may itself hold a ban record as JSON text.
 * Parse lets through only replies with that member, which is why FindBan can index it without a
 * check. Numbers and flags are compared as text, so 1 and "1" are the same code.
 */
#include "social/chat/filter_reply.h"

#include "platform/runtime/strings.h"

namespace qx::ChatUI {

namespace {

constexpr std::string_view bannedCode = "1";

/// The filter writes numbers and flags with or without quotes.
std::string TextOf(const Value& member) {
    return member.IsString() || member.IsNull() ? member.AsString() : Json::Write(member);
}

/// Empty unless the text is a JSON object.
Json::Map MembersOf(std::string_view text) {
    try {
        const Value parsed = Json::Parse(text);
        return parsed.Is<Json::Map>() ? parsed.As<Json::Map>() : Json::Map();
    } catch (const FormatException&) {
        return {};
    }
}

}

std::optional<FilterReply> FilterReply::Parse(std::string_view text) {
    const Json::Map members = MembersOf(text);
    return members.ContainsKey("ErrorInfo") ? std::optional(FilterReply(members)) : std::nullopt;
}

std::optional<FilterReply::Ban> FilterReply::FindBan() const {
    // Backslashes go first, so that a record with escaped quotes such as {\"noPlay\":true} parses
    // as {"noPlay":true}. Text that is no JSON object gives an empty record, and so no ban.
    const Json::Map record = MembersOf(Strings::Replace(TextOf(members["ErrorInfo"]), "\\", ""));
    Value code = members.GetOr("ErrorCode", nullptr);
    // The reply's own code wins: if it is 0, a 1 inside the record is not looked at.
    if (code.IsNull())
        code = record.GetOr("ErrorCode", nullptr);
    if (TextOf(code) != bannedCode || !record.ContainsKey("banEndTime") || !record.ContainsKey("banMsg"))
        return std::nullopt;
    // An end time that is no integer becomes 0, and the ban still counts.
    return Ban{
        .message = TextOf(record["banMsg"]),
        .endTime = Strings::TryParseInt(TextOf(record["banEndTime"])).value_or(0),
        .noPlay = TextOf(record.GetOr("noPlay", nullptr)) == "true",
    };
}

bool FilterReply::IsAccepted() const {
    return TextOf(members.GetOr("ActionStatus", nullptr)) == "OK";
}

std::string FilterReply::FilteredText() const {
    const auto firstElement = members["MsgBody"].As<Json::Items>()[0].As<Json::Map>();
    const Value text = firstElement["MsgContent"].As<Json::Map>()["Text"];
    if (text.IsNull())
        throw FormatException("The filter's reply has no text.");
    return TextOf(text);
}

}
