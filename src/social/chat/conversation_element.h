#pragma once

#include "app/binding/lua_table.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/runtime/patch.h"
#include "ui/toolkit/images/quarrix_image.h"

namespace qx::ChatUI {

/// One entry of the conversation list. It stands beside a button, and a script that draws it with these references.
class REFLECT PATCHED ConversationElement final : public Engine::Behaviour {
public:
    /// The function "Init" of that script.
    using ConversationElementView =
        Delegate<void(Ref<Vesper::LuaTable> self, std::string receiver, std::string type, std::string lastMessage,
                      std::string sender, int unreadCount, std::string lastTime)>;

    Ref<Engine::SceneObject> Player;
    Ref<Engine::UI::QuarrixImage> PlayerIcon;
    Ref<Engine::UI::QuarrixImage> Icon;
    Ref<Engine::UI::Text> Name;
    Ref<Engine::UI::Text> LastMessage;
    Ref<Engine::UI::Text> Time;
    Ref<Engine::UI::Text> UnreadCount;
    Ref<Engine::SceneObject> Unread;
    Ref<Engine::SceneObject> UnreadBg1;
    Ref<Engine::SceneObject> UnreadBg2;

    /// Has a click open the conversation's window, and the script draw the entry.
    void Init(const std::string& receiver, const std::string& type, const std::string& lastMessage,
              const std::string& sender, int unreadCount, const std::string& lastTime);
};

}
