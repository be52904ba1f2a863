/*
 * Wires up one entry of the list: a click pushes the chat scene for its receiver and type, and the
 * entry's script draws the rest. Each Init adds a listener, so a second call would push two scenes
 * per click.
 */
#include "social/chat/conversation_element.h"

#include "platform/engine/canvas/widgets/button.h"
#include "social/chat/list_elements.h"
#include "social/script_calls.h"

namespace qx::ChatUI {

void ConversationElement::Init(const std::string& receiver, const std::string& type, const std::string& lastMessage,
                               const std::string& sender, int unreadCount, const std::string& lastTime) {
    PATCHABLE(receiver, type, lastMessage, sender, unreadCount, lastTime);
    GetComponent<Engine::UI::Button>()->onClick->AddListener([receiver, type] {
        ScriptCalls::CallGlobal("res.PushScene", {"ui.controllers.social.ChatCtrl", receiver, type});
    });
    InitElementView<ConversationElementView>(sceneObject(), receiver, type, lastMessage, sender, unreadCount, lastTime);
}

}
