#pragma once

#include "platform/runtime/json.h"

namespace qx::ChatUI {

/// What the HTTP text filter answers to a message that the user wants to send.
class FilterReply {
public:
    struct Ban {
        std::string message;
        int endTime = 0;
        bool noPlay = false;
    };

    /// None unless the text is a JSON object with the member "ErrorInfo".
    static std::optional<FilterReply> Parse(std::string_view text);

    /// None when the user is not banned, and when the ban record cannot be read.
    std::optional<Ban> FindBan() const;
    bool IsAccepted() const;
    /// The text to send. Raises when the reply has none.
    std::string FilteredText() const;

private:
    explicit FilterReply(Json::Map members) : members(std::move(members)) {}

    Json::Map members;
};

}
