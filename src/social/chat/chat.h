#pragma once

#include "platform/engine/canvas/widgets/scroll_rect.h"
#include "social/chat/parlex.h"
#include "social/chat/profile_cache.h"

#include <vector>

namespace qx::ChatUI {

/// The window of one conversation. History grows at the top and live messages at the bottom, each under a time line
/// or a spacer. What the user sends passes a text filter first.
class REFLECT WRAPPED PATCHED Chat final : public Engine::Behaviour {
public:
    /// The function "Init" of a bubble's script, which draws the bubble and moves it to the top when asked to.
    using ChatElementView = Delegate<void(Ref<Vesper::LuaTable> self, std::string receiver, std::string receiverType,
                                          std::string sender, std::string message, float width, bool onTop)>;

    /// Messages of a group that are more seconds apart than this get a time line.
    static constexpr int SeparateTimeInterval = 180;
    static constexpr std::string_view SingleChatType = "C2C";
    static constexpr std::string_view GroupChatType = "GROUP";
    static constexpr std::string_view SystemChatPrefix = "sys_chat_";

    /// The parent of all rows.
    Ref<Engine::SceneObject> Content;
    Ref<Engine::UI::ScrollRect> ScrollRect;

    /// History messages, for every window.
    static inline Event<void(std::string, std::string, std::string, ParlexBridge::Message, int64_t)> MessageAddEvent;

    void Init(const std::string& receiver, const std::string& receiverType);
    /// Empties the window, asks for the latest messages, and marks the conversation as read.
    void Refresh(int messageCount);
    /// Posts the message to the filter at `url`, and sends and shows what that makes of it. A ban raises the named
    /// event "CHAT_ERROR_CODE", whose answer says whether to go on.
    void SendFilteredMessage(const std::string& url, const std::string& message);
    Engine::Routine ISendMessage(const std::string& url, const Bytes& postData);
    /// While it is off, incoming messages are not shown.
    void SetIsListenEvent(bool state);
    /// Settles the layout, and scrolls to the bottom.
    void ForceRefreshUI();

    /// Takes one message of the history, which waits for RefreshEvent.
    static void MessageAddCallback(const std::string& receiver, const std::string& type, const std::string& sender,
                                   const ParlexBridge::Message& message, int64_t unixTimeSeconds);
    /// Shows the history that is waiting.
    static void RefreshEvent();
    void OnMessageAdd(const std::string& conversation, const std::string& type, const std::string& sender,
                      const ParlexBridge::Message& message, int64_t unixTimeSeconds);
    void OnNewMessage(const std::string& conversation, const std::string& type, const std::string& sender,
                      const ParlexBridge::Message& message, int64_t unixTimeSeconds);

    // A row whose template is missing is left out.
    void AddSystemMessage(const std::string& message, const std::string& user, bool onTop);
    void AddMessage(const std::optional<std::string>& sender, const std::string& message, int64_t time, bool onTop);
    void AddSeparateElement(int64_t newTimeSeconds, int64_t oldTimeSeconds, bool onTop);

    static int64_t GetCurrentUnixTimeSeconds();
    /// The user's own identifier, from the scripts.
    std::optional<std::string> GetIdentifier();
    /// Asks the scripts whether the blacklist applies.
    void InitBlackList();
    /// Whether that sender's messages are hidden.
    bool DisableChat(const std::string& sender);

private:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    HIDDEN void Show(const std::string& sender, const ParlexBridge::Message& message, int64_t time, bool onTop);
    /// The time line or spacer above a live or sent message.
    HIDDEN void SeparateFromPrevious(int64_t time);
    HIDDEN Engine::Routine FilterAndSend(std::string url, Bytes postData);
    HIDDEN void SendAndEcho(const std::string& text);

    SERIALIZED std::string elementSystemPrefab = "Assets/QuarrixRes/Game/UI/Scene/Social/ChatSystemElement.prefab";
    SERIALIZED std::string elementLeftPrefab = "Assets/QuarrixRes/Game/UI/Scene/Social/ChatLeftElement.prefab";
    SERIALIZED std::string elementRightPrefab = "Assets/QuarrixRes/Game/UI/Scene/Social/ChatRightElement.prefab";
    SERIALIZED std::string elementSeparateLinePrefab =
        "Assets/QuarrixRes/Game/UI/Scene/Social/ChatSeparateLineElement.prefab";
    SERIALIZED std::string elementPlaceHolderPrefab =
        "Assets/QuarrixRes/Game/UI/Scene/Social/ChatPlaceHolderElement.prefab";
    std::string receiver;
    std::string receiverType;
    bool enableBlackList = false;
    Ref<ProfileCache> profileCache;
    bool isListenEvent = true;

    /// Newest first, as the SDK reports it.
    static inline std::vector<Parlex::MessageItem> MessageAddCache;
    /// The time that the history message being shown is compared with.
    static inline int64_t messageAddTimestamp = 0;
    /// Of the newest live or sent message in any window.
    static inline int64_t newMessageTimestamp = 0;
};

}
