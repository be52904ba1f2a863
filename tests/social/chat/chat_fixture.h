#pragma once

#include "java_chat.h"
#include "platform/engine/scene/content_reader.h"

namespace qx::ChatUI {

/// The game's side of the chat: templates, scripts and texts. The user is "me", and "troll" is on the blacklist.
/// Scripts note what they are told in the global `told`. A test fails when it logs an error.
class ChatFixture : public testing::Test {
public:
    ~ChatFixture() override { EXPECT_THAT(console.Errors(), testing::IsEmpty()); }

protected:
    ChatFixture();

    /// A canvas that fills a screen of 360 by 480, with a scrolling "Content" and that component.
    static Ref<Engine::SceneObject> Open(std::string_view component);
    /// For each row its template's short name, and its text if it has one.
    static std::vector<std::string> Rows(const Ref<Engine::SceneObject>& content);
    static std::string TakeTold() { return Testing::RunUi("local text = told told = '' return text").AsString(); }

    JavaChat java;
    Testing::ConsoleCapture console;
};

}
