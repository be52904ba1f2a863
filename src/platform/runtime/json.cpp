/*
 * Converts between JSON text and host values with the nlohmann library. For parsing, the library
 * reports each value, key and bracket to a Builder, which fills nested containers directly and
 * keeps a stack of those still open. For writing, ToJson turns a value recursively into a library
 * document, which is then dumped as text.
 */
#include "platform/runtime/json.h"

#include <nlohmann/json.hpp>

namespace qx::Json {

namespace {

// Counts open containers: 500 may be nested, and the next one raises.
constexpr size_t maxDepth = 500;

class Builder final : public nlohmann::json_sax<nlohmann::json> {
public:
    bool null() override { return Add(nullptr); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(int64_t value) override { return Add(value); }
    bool number_unsigned(uint64_t value) override {
        // The library reports whole numbers without a minus sign here. 5 becomes a signed value
        // like -5, and only numbers such as 9223372036854775808, beyond the signed range, stay
        // unsigned.
        return Add(std::in_range<int64_t>(value) ? Value(static_cast<int64_t>(value)) : Value(value));
    }
    bool number_float(double value, const std::string&) override { return Add(value); }
    bool string(std::string& value) override { return Add(std::move(value)); }
    bool binary(binary_t&) override { return false; }
    bool start_object(size_t) override { return Open({Map(), nullptr}); }
    bool start_array(size_t) override { return Open({nullptr, Items()}); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(std::string& name) override {
        nextKey = std::move(name);
        return true;
    }
    bool parse_error(size_t, const std::string&, const nlohmann::json::exception& error) override {
        // The library's text starts with a code, and ends with what it last read, which may be a secret.
        const std::string_view message = error.what();
        const std::string_view reason = message.substr(message.find("] ") + 2);
        throw FormatException(std::string(reason.substr(0, reason.find("; last read"))));
    }

    Value root;
    std::function<void(const std::string&)> onRepeatedKey;

private:
    // One of the two is set and the other null, which tells Add whether it fills an array or an
    // object.
    struct Container {
        Map map;
        Items items;
    };

    // Puts a value where the innermost open container wants it. In {"a":1,"a":{"b":2}} the second
    // "a" is reported and not stored; its object still goes on the stack, so that "b" lands there
    // and is dropped with it.
    bool Add(Value value) {
        if (open.empty())
            root = std::move(value);
        else if (open.back().items)
            open.back().items.Add(std::move(value));
        else if (!open.back().map.ContainsKey(nextKey))
            open.back().map.Set(std::move(nextKey), std::move(value));
        else if (onRepeatedKey)
            onRepeatedKey(nextKey);
        return true;
    }

    bool Open(Container container) {
        if (open.size() >= maxDepth)
            throw FormatException("The JSON text is nested too deeply.");
        // The container joins its parent now, while nextKey is still its own key; the keys of its
        // members will overwrite that.
        Add(container.map ? Value(container.map) : Value(container.items));
        open.push_back(std::move(container));
        return true;
    }

    bool Close() {
        open.pop_back();
        return true;
    }

    std::vector<Container> open;
    std::string nextKey;
};

nlohmann::ordered_json ToJson(const Value& value) {
    const RecursionGuard guard;
    if (value.IsNull())
        return nullptr;
    if (value.Kind() == ValueKind::Boolean)
        return value.As<bool>();
    // Comes before the general integer case, so that numbers above the signed 64-bit range are
    // written unsigned.
    if (value.Kind() == ValueKind::UInt64)
        return value.As<uint64_t>();
    if (value.IsInteger() || value.Kind() == ValueKind::Enum)
        return value.AsInteger();
    // The library writes NaN and the infinities as null.
    if (value.IsFloating())
        return value.AsNumber();
    if (const Ref<IList> list = TryCast<IList>(value)) {
        auto items = nlohmann::ordered_json::array();
        for (int i = 0; i < list->Count(); ++i)
            items.push_back(ToJson(list->get_Item(i)));
        return items;
    }
    if (const Ref<DictionaryBase> dictionary = TryCast<DictionaryBase>(value)) {
        auto members = nlohmann::ordered_json::object();
        Value key;
        Value member;
        // Keys become text, so of two keys with the same text the later value stays.
        for (size_t position = 0; dictionary->NextEntry(position, key, member);)
            members[key.ToString()] = ToJson(member);
        return members;
    }
    return value.ToString();
}

}

Value Parse(std::string_view text, const std::function<void(const std::string&)>& onRepeatedKey) {
    Builder builder;
    builder.onRepeatedKey = onRepeatedKey;
    // The result can be ignored, since Builder raises on a parse error. Anything but white space
    // after the first value is such an error.
    nlohmann::json::sax_parse(text, &builder);
    return builder.root;
}

std::string Write(const Value& value) {
    // Invalid UTF-8 becomes U+FFFD; the library would raise on it by default.
    return ToJson(value).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}
