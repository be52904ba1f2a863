/*
 * Checks the list of conversations against reports from the fake Java side: which of them become
 * entries, in what order, and what a click on one hands to the scripts. Reports wait until frames
 * run.
 */
#include "social/chat/conversation.h"

#include "chat_fixture.h"
#include "platform/engine/canvas/widgets/button.h"

namespace qx::ChatUI {
namespace {

using namespace Testing;
using testing::ElementsAre;
using testing::StartsWith;

class ConversationList : public ChatFixture {
protected:
    static Ref<Conversation> OpenList() {
        return Open(R"({"type": "ChatUI.Conversation", "content": "#Content"})")->GetComponent<Conversation>();
    }
    void Report(const char* receiver, const char* text, int64_t time = 1'600'000'000) {
        java.Answer("GetConversationList", {receiver, "C2C", JavaChat::Message(text), 3, time});
    }
};

TEST_F(ConversationList, EachReceiverGetsOneEntryAndTheFirstChannelGoesOnTop) {
    RunUi("channels = {world = 'g1', guild = ''}");
    const Ref<Conversation> list = OpenList();
    EXPECT_THAT(java.TakeCalls(),
                ElementsAre(StartsWith("GetConversationList("), StartsWith("GetConversation(g1, Group,")));

    // Only the first report of a receiver counts, even when it gives no entry: the one for "ben"
    // with time 0 shuts out the next. An empty receiver is dropped.
    Report("ada", "hi");
    Report("ada", "again");
    Report("", "nobody");
    Report("ben", "never", 0);
    Report("ben", "too late");
    Report("g2", "guild");
    // Answered last but placed first. 60 seconds after the epoch reads 02:01 in the fixture's
    // zone.
    java.Answer("GetConversation", {"g1", "Group", JavaChat::Message("world"), 0, 60});
    RunFrames();
    EXPECT_THAT(Rows(list->content),
                ElementsAre("Entry g1 Group world author 0 02:01", "Entry ada C2C hi author 3 14:26",
                            "Entry g2 C2C guild author 3 14:26"));

    list->content->transform()->GetChild(1)->GetComponent<Engine::UI::Button>()->onClick->Invoke();
    EXPECT_EQ(TakeTold(), "ui.controllers.social.ChatCtrl ada C2C;");
}

TEST_F(ConversationList, ListsShareReportsAndStartOverWhenEnabled) {
    const Ref<Conversation> first = OpenList();
    const Ref<Conversation> second = OpenList();
    Engine::EngineObject::DestroyImmediate(OpenList()->sceneObject());
    Report("ada", "old");
    RunFrames();

    // Enabling empties this list and asks again, so "new" gets in here, while the second list
    // already has an entry for "ada" and keeps it.
    first->enabled(false);
    first->enabled(true);
    Report("ada", "new");
    RunFrames();
    EXPECT_THAT(Rows(first->content), ElementsAre(StartsWith("Entry ada C2C new")));
    EXPECT_THAT(Rows(second->content), ElementsAre(StartsWith("Entry ada C2C old")));
}

}
}
