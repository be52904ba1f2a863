/*
 * Builds the surroundings the chat's windows run in under test: prefabs written as JSON by small
 * string helpers, Lua modules in place of the game's models and views, and a language pack. The
 * constructor puts them in place, then initialises Parlex and drops the calls that made. A test
 * passes its component to Open, which splices it into a window with a scrolling column, and reads
 * the outcome as text through Rows.
 */
#include "chat_fixture.h"

#include "platform/engine/canvas/text/text.h"
#include "platform/engine/frame/application.h"
#include "platform/engine/render/screen.h"
#include "platform/runtime/strings.h"
#include "support/resources_content.h"

#include <fmt/format.h>

namespace qx::ChatUI {

using namespace Engine;
using namespace Testing;

namespace {

constexpr const char* rect = R"({"type": "Engine.RectTransform"})";
constexpr const char* grey = "[0.45, 0.45, 0.5, 1]";

// Children are spliced in as raw JSON, so an empty `child` leaves a valid empty array. The doubled
// braces are fmt's escape for single ones.
std::string Node(std::string_view name, std::initializer_list<std::string> components, std::string_view child = "") {
    std::string list = rect;
    for (const std::string& component : components)
        list += ", " + component;
    return fmt::format(R"({{"name": "{}", "components": [{}], "children": [{}]}})", name, list, child);
}

// Children get their preferred size and no more, so a plate is no wider than its text and padding,
// and `alignment` decides the side it stands on.
std::string Column(std::string_view alignment, int padding) {
    return fmt::format(R"({{"type": "Engine.UI.VerticalLayoutGroup", "childAlignment": "{0}", "childControlWidth": true,
        "childControlHeight": true, "childForceExpandWidth": false, "childForceExpandHeight": false,
        "padding": [{1}, {1}, {1}, {1}]}})",
                       alignment, padding);
}

// The "..." stays until a script or component writes the real text, so a row that still waits
// reads "System ...".
std::string Label(std::string_view name, std::string_view color, int size) {
    return Node(name, {fmt::format(R"({{"type": "Engine.UI.Text", "text": "...", "color": {}, "fontSize": {}}})", color,
                                   size)});
}

// The flexible width stretches the row over the column, which gives `alignment` room to work.
// `extra` must be a whole component: an empty string would leave a dangling comma in the list.
std::string Row(std::string_view name, std::string_view alignment, std::string_view child,
                const std::string& extra = R"({"type": "DummyBehav"})") {
    return Node(name, {Column(alignment, 2), R"({"type": "Engine.UI.LayoutElement", "flexibleWidth": 1})", extra},
                child);
}

// The "bubble" script finds its label by the path "Plate/Text", so these two names must change
// together with it.
std::string Bubble(std::string_view name, std::string_view alignment, std::string_view color) {
    const std::string plate =
        Node("Plate", {Column("MiddleLeft", 8), fmt::format(R"({{"type": "Engine.UI.Image", "color": {}}})", color)},
             Label("Text", "[0, 0, 0, 1]", 16));
    return Row(name, alignment, plate, R"({"type": "LuaBehaviour", "InitLuaPath": "bubble"})");
}

ContentFiles Templates() {
    ContentFiles files{
        {"ChatLeftElement", Bubble("Left", "MiddleLeft", "[1, 1, 1, 1]")},
        {"ChatRightElement", Bubble("Right", "MiddleRight", "[0.6, 0.9, 0.5, 1]")},
        {"ChatSystemElement", Row("System", "MiddleCenter", Label("Message", grey, 14))},
        {"ChatSeparateLineElement",
         Row("Time", "MiddleCenter", Node("Date", {Column("MiddleCenter", 4)}, Label("Text", grey, 12)))},
        {"ChatPlaceHolderElement", Node("Gap", {R"({"type": "Engine.UI.LayoutElement", "preferredHeight": 4})"})},
        {"ConversationElement",
         Node("Entry",
              {R"({"type": "Engine.UI.Button"})", R"({"type": "ChatUI.ConversationElement", "LastMessage": "#Last"})",
               R"({"type": "LuaBehaviour", "InitLuaPath": "entry"})"},
              Label("Last", grey, 14))},
    };
    for (auto& [path, content] : files)
        path = fmt::format("bundled/Game/UI/Scene/Social/{}.prefab", path);
    return files;
}

// The modules talk to the tests through globals. `tell` appends its words to `told`, so
// tell("ada", 5) adds "ada 5;", and `reply` holds the handler of the latest profile request until
// a test calls it. `channels` is nil until a test sets it, and the blacklist is on unless
// `isBlackListOff` is set.
constexpr std::pair<const char*, const char*> scripts[] = {
    {"preinit", R"(
        behaviour = {getmt = function(module) return function(_, key) return module[key] end end}
        told = ""
        function tell(...)
            local words = {...}
            for i, word in ipairs(words) do words[i] = tostring(word) end
            told = told .. table.concat(words, " ") .. ";"
        end
        req = {playerBriefInfoCallback = function(_, handler) reply = handler end}
        res = {PushScene = tell})"},
    {"ui.models.social.ParlexInfoModel", R"(
        local model = {
            getIdentifier = function() return "me" end,
            increaseUnreadCount = function(_, receiver) unread = (unread or "") .. receiver end,
            getOpenChannel = function() return channels end,
            getChannelByGroupId = function(_, group) return ({g1 = "world", g2 = "guild"})[group] end}
        return {GetInstance = function() return model end})"},
    {"ui.models.social.ContactsModel", R"(
        local model = {
            EnableBlackList = function() return not isBlackListOff end,
            IsInBlackList = function(_, sender) return sender == "troll" end,
            SetMemberInfo = function() end}
        return {GetInstance = function() return model end})"},
    {"data.ChatChannel", "return {world = {order = 1}, guild = {}}"},
    {"bubble", R"(return {Init = function(self, receiver, type, sender, message, width, onTop)
        tell(receiver, type, sender, width)
        self.___cs.transform:Find("Plate/Text"):GetComponent(typeof(CS.Engine.UI.Text)).text = message
        if onTop then self.___cs.transform:SetAsFirstSibling() end
    end})"},
    {"entry", R"(return {Init = function(self, ...)
        self.___cs:GetComponent(typeof(CS.ChatUI.ConversationElement)).LastMessage.text = table.concat({...}, " ")
    end})"},
};

// Open replaces COMPONENT and COLUMN by text search. The content hangs from the top edge and its
// fitter sets the height, so added rows make it grow downwards.
constexpr std::string_view window = R"({"name": "Window", "components": [
    {"type": "Engine.RectTransform"}, {"type": "Engine.Canvas"}, {"type": "Engine.UI.Image", "color": [0.9, 0.9, 0.92, 1]},
    {"type": "Engine.UI.ScrollRect", "content": "#Content", "horizontal": false, "movementType": "Clamped"}, COMPONENT],
    "children": [{"name": "Content", "components": [
        {"type": "Engine.RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]},
        {"type": "Engine.UI.ContentSizeFitter", "verticalFit": "PreferredSize"}, COLUMN]}]})";

}

ChatFixture::ChatFixture() {
    // A POSIX zone counts westwards, so "XXX-2" is two hours ahead of UTC: 1'600'000'000, which is
    // 12:26:40 UTC, reads 14:26:40. Without tzset the C library could go on with the zone it had
    // read.
    setenv("TZ", "XXX-2", 1);
    tzset();
    UseContent(Templates());
    for (const auto& [module, source] : scripts)
        PlaceScript(module, source);
    WriteFile(Application::persistentDataPath() + "/languagePack.json",
              R"({"yesterday": "Yesterday ", "time_format": "HH.mm",
        "the_day_before_yesterday": "Two days ago ", "sys_chat_join": "{1} has joined"})");
    Parlex::InitSDK("14", "7");
    // Forgets the calls InitSDK made, while `java` keeps their proxies, which Answer needs for
    // live messages.
    java.TakeCalls();
}

Ref<SceneObject> ChatFixture::Open(std::string_view component) {
    Screen::SetResolution(360, 480, false);
    const std::string text =
        Strings::Replace(Strings::Replace(window, "COMPONENT", component), "COLUMN", Column("UpperLeft", 8));
    const Ref<SceneObject> opened = Clone(ReadTemplate({"window", text, nullptr}));
    RunFrames();
    return opened;
}

std::vector<std::string> ChatFixture::Rows(const Ref<SceneObject>& content) {
    std::vector<std::string> rows;
    for (const Ref<Transform>& row : content->transform()->Children()) {
        // The `true` also finds labels under inactive objects, so rows of a hidden window still
        // show their text. A "Left(Clone)" whose label says "hi" gives "Left hi", and a gap, which
        // has no label, just "Gap".
        const Ref<UI::Text> label = row->GetComponentInChildren<UI::Text>(true);
        rows.push_back(Strings::Replace(row->name(), "(Clone)", "") + (label ? " " + label->text() : ""));
    }
    return rows;
}

}
