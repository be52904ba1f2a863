/*
 * Builds the rows of a chat window: system notices, bubbles, and the time lines or spacers between
 * them. Show picks a notice or a bubble by the message's isSystem flag. A new row starts as the
 * last child of Content, so one meant for the top has to be moved there. Place does that for
 * notices and separators, while a bubble is handed onTop and its width and left to its script.
 */
#include "foundation/language/language_converter.h"
#include "platform/engine/canvas/layout/layout.h"
#include "platform/engine/canvas/surface/canvas.h"
#include "platform/engine/canvas/text/text.h"
#include "social/chat/chat.h"
#include "social/chat/list_elements.h"
#include "social/chat/time_labels.h"

namespace qx::ChatUI {

using namespace Engine;

namespace {

Ref<UI::Text> TextAt(const Ref<SceneObject>& row, std::string_view path) {
    return row->transform()->Find(path)->GetComponent<UI::Text>();
}

void Place(const Ref<SceneObject>& row, bool onTop) {
    if (onTop)
        row->transform()->SetAsFirstSibling();
    // Rebuilt at once, so that the row has its size before the caller goes on rather than at a
    // later layout pass.
    if (const Ref<RectTransform> rect = row->GetComponent<RectTransform>())
        UI::LayoutRebuilder::ForceRebuildLayoutImmediate(rect);
}

}

void Chat::Show(const std::string& sender, const ParlexBridge::Message& message, int64_t time, bool onTop) {
    if (message.isSystem)
        AddSystemMessage(message.text, message.user, onTop);
    else
        AddMessage(sender, message.text, time, onTop);
}

void Chat::SeparateFromPrevious(int64_t time) {
    AddSeparateElement(time, newMessageTimestamp, false);
    // The stamp never goes back when a message arrives late: with 1000 stored, a message of time
    // 900 gives a difference of -100, gets a spacer, and leaves 1000 in place.
    newMessageTimestamp = std::max(newMessageTimestamp, time);
}

void Chat::AddSystemMessage(const std::string& message, const std::string& user, bool onTop) {
    PATCHABLE(message, user, onTop);
    const Ref<SceneObject> row = AppendElement(Content, elementSystemPrefab);
    if (!row)
        return;
    // The callback may run long after this method returns, so it owns copies of the key and the
    // user, and holds the label only weakly. Without a profile, or with one that has no name, the
    // notice shows the user's identifier instead.
    const auto showNotice = [label = Weak<UI::Text>(TextAt(row, "Message")),
                             key = std::string(SystemChatPrefix) + message,
                             user](const Ref<ProfileCache::Profile>& profile) {
        // The profile may arrive after the row is gone.
        if (const Ref<UI::Text> text = label.Lock())
            text->text(LanguageConverter::GetLangValue(key, {profile ? profile->Name.value_or(user) : user}));
    };
    profileCache->GetProfileCallback(user, std::string(SingleChatType), showNotice, false);
    Place(row, onTop);
}

void Chat::AddMessage(const std::optional<std::string>& sender, const std::string& message, int64_t time, bool onTop) {
    PATCHABLE(sender, message, time, onTop);
    // Two empty optionals compare equal, so a message echoed with GetIdentifier() as its sender
    // lands on the right even when the scripts give no identifier.
    const bool isOwn = sender == GetIdentifier();
    if (const Ref<SceneObject> bubble = AppendElement(Content, isOwn ? elementRightPrefab : elementLeftPrefab)) {
        const float width = GetComponent<RectTransform>()->rect().width;
        InitElementView<ChatElementView>(bubble, receiver, receiverType, sender.value_or(""), message, width, onTop);
    }
}

void Chat::AddSeparateElement(int64_t newTimeSeconds, int64_t oldTimeSeconds, bool onTop) {
    PATCHABLE(newTimeSeconds, oldTimeSeconds, onTop);
    // The gap must exceed the interval: 180 seconds still give a spacer, 181 a time line. A chat
    // of two users gets spacers whatever the gap.
    const bool showsTime = newTimeSeconds - oldTimeSeconds > SeparateTimeInterval && receiverType != SingleChatType;
    const Ref<SceneObject> row =
        AppendElement(Content, showsTime ? elementSeparateLinePrefab : elementPlaceHolderPrefab);
    if (!row)
        return;
    if (showsTime)
        TextAt(row, "Date/Text")->text(TimeLineLabel(DateTime::FromUnixSeconds(newTimeSeconds), DateTime::Now()));
    Place(row, onTop);
}

void Chat::ForceRefreshUI() {
    PATCHABLE();
    Canvas::ForceUpdateCanvases();
    // Position 0 is the bottom. The update before it lets rows just added count towards the
    // content's height, and the one after it applies the new position.
    ScrollRect->verticalNormalizedPosition(0);
    Canvas::ForceUpdateCanvases();
}

}
