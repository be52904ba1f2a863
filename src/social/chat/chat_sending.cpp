/*
 * Sends the user's text only after the HTTP filter has answered. SendFilteredMessage starts a
 * routine that posts the text and waits, and TextToSend turns the reply into the text to send, or
 * into nothing. SendAndEcho passes that text to the SDK and adds the user's own bubble itself.
 */
#include "app/events/lua_event.h"
#include "foundation/logging/log.h"
#include "platform/engine/web/web_request.h"
#include "social/chat/chat.h"
#include "social/chat/filter_reply.h"

namespace qx::ChatUI {

namespace {

bool ScriptsAllow(const FilterReply::Ban& ban) {
    return VesperExt::LuaEvent::TrigClrEvent<bool>("CHAT_ERROR_CODE", {ban.message, ban.endTime, ban.noPlay});
}

/// None when nothing may be sent.
std::optional<std::string> TextToSend(std::string_view replyText) {
    const std::optional<FilterReply> reply = FilterReply::Parse(replyText);
    if (!reply)
        return std::nullopt;
    const std::optional<FilterReply::Ban> ban = reply->FindBan();
    // A ban that the scripts wave through is not enough: the reply must also be accepted.
    if ((ban && !ScriptsAllow(*ban)) || !reply->IsAccepted())
        return std::nullopt;
    try {
        return reply->FilteredText();
    } catch (const std::exception& error) {
        Log::Warning("{}", FullText(error));
        return std::nullopt;
    }
}

}

void Chat::SendFilteredMessage(const std::string& url, const std::string& message) {
    PATCHABLE(url, message);
    if (!url.empty() && !message.empty())
        StartRoutine(ISendMessage(url, ToBytes(message)));
}

Engine::Routine Chat::ISendMessage(const std::string& url, const Bytes& postData) {
    PATCHABLE(url, postData);
    return FilterAndSend(url, postData);
}

// The parameters are values because the routine outlives the call that made it, and references
// could dangle once it resumes after the request.
Engine::Routine Chat::FilterAndSend(std::string url, Bytes postData) {
    const auto request = New<Engine::WebRequest>(url, postData);
    co_yield request;
    if (request->error())
        co_return;
    if (const std::optional<std::string> text = TextToSend(request->text()))
        SendAndEcho(*text);
}

void Chat::SendAndEcho(const std::string& text) {
    Parlex::SendMessage(receiver, receiverType, text);
    // Rows are appended at the bottom, so the separator has to be added before its bubble.
    SeparateFromPrevious(GetCurrentUnixTimeSeconds());
    AddMessage(GetIdentifier(), text, 0, false);
    ForceRefreshUI();
}

}
