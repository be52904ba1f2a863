/*
 * Turns a request's fields into body bytes, either as an escaped form or as JSON reduced to the
 * kinds of value it supports.
 */
#include "net/http/http_request.h"
#include "platform/runtime/io/codecs.h"
#include "platform/runtime/json.h"
#include "platform/runtime/strings.h"

namespace qx::Quarrix::VantelFramework {

namespace {

constexpr int tooLongToEscape = 32767;

std::string Escaped(std::string_view text) {
    // The limit counts UTF-16 units, so a character outside the basic plane counts as two.
    if (Strings::Utf16Length(text) >= tooLongToEscape)
        throw FormatException("The text is too long to be escaped.");
    return Codecs::PercentEscape(text);
}

}

void HttpRequest::HttpRequestData::Add(const std::optional<std::string>& key, const Value& val) {
    if (key)
        _Data.Set(*key, val);
}

Bytes HttpRequest::HttpRequestData::Encode() {
    std::string form;
    for (const auto& [key, value] : _Data)
        form += (form.empty() ? "" : "&") + Escaped(key) + "=" + Escaped(value.ToString());
    // The fields a=1 and b=2 give "a=1&b=2". Fields added afterwards do not reach a later body,
    // since Encoded takes precedence over the map.
    return Encoded = ToBytes(form);
}

Bytes HttpRequest::HttpRequestDataJson::Encode() {
    return ToBytes(Json::Write(Encode(Data())));
}

Json::Map HttpRequest::HttpRequestDataJson::Encode(const Json::Map& map) {
    const RecursionGuard guard;
    const Json::Map kept;
    for (const auto& [key, value] : map) {
        if (value.Is<Json::Map>())
            kept.Set(key, Encode(value.As<Json::Map>()));
        else if (value.Is<bool>() || value.Is<int>() || value.IsFloating() || value.IsString())
            kept.Set(key, value);
    }
    return kept;
}

}
