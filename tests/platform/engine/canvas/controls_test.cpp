/*
 * Plays the user of toggles, sliders, dropdowns and input fields: touches, keys and text are
 * injected, frames run, and the tests compare what the listeners heard and what the screen shows.
 * Positions are pixels from the bottom left of the canvas, or of the parent where one is given.
 * Listeners append to local vectors, so the order of the notifications is checked as well as their
 * values.
 */
#include "canvas_fixture.h"
#include "platform/engine/canvas/widgets/dropdown.h"
#include "platform/engine/canvas/widgets/input_field.h"
#include "platform/engine/canvas/widgets/slider.h"

#include <fmt/format.h>

namespace qx::Engine::UI {
namespace {

using testing::ElementsAre;

class Controls : public CanvasFixture {
protected:
    // Text and placeholder are set before the tap, which lands in the middle of the field and
    // gives it the focus.
    Ref<InputField> FocusedField() {
        const auto field = OnBox<InputField>({0, 0, 100, 30});
        field->textComponent = Add<Text>({0, 0, 100, 30}, field);
        field->placeholder = Add<Text>({0, 0, 100, 30}, field);
        Tap({50, 15});
        return field;
    }
    // Runs a frame at once, so the field has taken the text before the next key is injected.
    // Without the focus the text is lost.
    static void Write(const std::string& text) {
        Input::InjectText(text);
        RunFrames();
    }
};

TEST_F(Controls, AToggleGroupKeepsOneOn) {
    const auto group = Add<ToggleGroup>({});
    std::vector<std::string> heard;
    std::vector<Ref<Toggle>> toggles;
    for (const int place : {0, 1}) {
        const auto toggle = toggles.emplace_back(OnBox<Toggle>({place * 100.0f, 0, 100, 100}));
        toggle->graphic(Box({40, 40, 20, 20}, Color::red(), toggle));
        toggle->group(group);
        // The place is captured by value because the loop variable is gone when the listener runs.
        toggle->onValueChanged->AddListener(
            [&, place](bool isOn) { heard.push_back(fmt::format("{} {}", place, isOn)); });
    }
    // The second tap switches the first toggle off before its own toggle reports. The third hits
    // the toggle that is already on: it stays on, but its listener hears "1 true" again.
    for (const float x : {50, 150, 150})
        Tap({x, 50});
    RunFrames(5);
    EXPECT_THAT(heard, ElementsAre("0 true", "0 false", "1 true", "1 true"));
    EXPECT_EQ(ColorsAt({{50, 50}, {150, 50}}), "wr");
    // Taps can't leave the group empty, but this call can.
    group->SetAllTogglesOff();
    EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(Controls, ASliderFollowsPressesDragsAndKeys) {
    const auto slider = OnBox<Slider>({100, 0, 200, 20});
    const auto handle = Box({}, Color::red(), slider)->rectTransform();
    handle->Stretch();
    handle->sizeDelta({60, 0});
    slider->handleRect(handle);
    slider->maxValue(10);
    slider->wholeNumbers(true);
    std::vector<float> heard;
    slider->onValueChanged->AddListener([&](float value) { heard.push_back(value); });
    // The slider spans x 100 to 300 for 0 to 10, so 163 gives 3.15, which rounds to 3 and puts the
    // handle's centre at 160.
    Tap({163, 10});
    EXPECT_EQ(OnScreen(handle).center().x, 160);
    // The press at 185 is on the handle, 25 right of its centre, and that offset is kept: 205
    // counts as 180, which is 4 and not 5. The last point is far above the slider and still drags
    // it, clamped to 10.
    Swipe({{185, 10}, {205, 10}, {399, 200}});
    Key(KeyCode::LeftArrow);
    // Lowering the maximum pulls the value from 9 down to 5 and tells the listeners. NAN ends up
    // as 0.
    slider->maxValue(5);
    slider->value(NAN);
    EXPECT_THAT(heard, ElementsAre(3, 4, 10, 9, 5, 0));
    slider->direction(SlideDirection::RightToLeft);
    EXPECT_EQ(OnScreen(handle).center().x, 300);
}

TEST_F(Controls, ADropdownOpensAboveOthersAndClosesOnAChoiceOrBesideIt) {
    const auto dropdown = OnBox<Dropdown>({0, 250, 100, 30});
    dropdown->captionText = Add<Text>({0, 0, 100, 30}, dropdown);
    // Without a list template there is nothing to open.
    EXPECT_THROW(dropdown->Show(), InvalidOperationException);
    dropdown->listTemplate = Add({0, -60, 100, 60}, dropdown);
    const auto item = OnBox<Toggle>({0, 0, 100, 20}, Add({0, 40, 100, 20}, dropdown->listTemplate));
    // With its pivot at the top and 60 above the template's bottom edge, the items' parent hangs
    // from the top of the list and grows downwards.
    item->transform()->parent()->GetComponent<RectTransform>()->pivot({0.5f, 1});
    item->transform()->parent()->GetComponent<RectTransform>()->anchoredPosition({50, 60});
    dropdown->itemText = Add<Text>({0, 0, 100, 20}, item);
    dropdown->listTemplate->sceneObject()->SetActive(false);
    dropdown->AddOptions(List<std::string>{"Defend", "Balance", "Attack"});
    // A later sibling that would cover the open list if the list were drawn in plain hierarchy
    // order.
    Box({0, 0, 400, 250}, Color::blue());
    std::vector<int> heard;
    dropdown->onValueChanged->AddListener([&](int value) { heard.push_back(value); });

    Tap({50, 260});
    EXPECT_EQ(ColorsAt({{95, 245}, {95, 195}, {95, 185}}), "wwb");
    // The three rows of 20 fill y 190 to 250 from the top, so 200 hits the third, "Attack", with
    // index 2.
    Tap({50, 200});
    EXPECT_EQ(dropdown->captionText->text(), "Attack");
    Tap({50, 260});
    Tap({300, 100});
    EXPECT_EQ(ColorsAt({{95, 245}}), "b");
    EXPECT_THAT(heard, ElementsAre(2));
    // Only the dropdown and the blue box remain: closing leaves nothing behind on the canvas.
    EXPECT_EQ(canvas->transform()->childCount(), 2);
}

TEST_F(Controls, AnInputFieldEditsAtItsCaret) {
    const auto field = FocusedField();
    std::vector<std::string> ended;
    field->onEndEdit->AddListener([&](const std::string& text) { ended.push_back(text); });
    Write("a😀中c");
    // Two steps left put the caret between the emoji and 中. Backspace then removes the whole
    // emoji, although it takes two UTF-16 units, and Delete removes 中 after the typed b, leaving
    // "abc".
    Key(KeyCode::LeftArrow);
    Key(KeyCode::LeftArrow);
    Key(KeyCode::Backspace);
    Write("b");
    Key(KeyCode::Delete);
    EXPECT_FALSE(field->placeholder->enabled());
    Key(KeyCode::Return);
    Write("ignored");
    // Return ended the edit, so "ignored" went nowhere. This tap focuses the field again with the
    // caret before the first letter.
    Tap({1, 15});
    Write("x");
    EXPECT_EQ(field->textComponent->text(), "xabc");
    // Escape drops the x and ends the edit with the text from before it, hence the second "abc".
    Key(KeyCode::Escape);
    EXPECT_THAT(ended, ElementsAre("abc", "abc"));
}

TEST_F(Controls, AnInputFieldChecksWhatIsTypedAndScrollsToTheCaret) {
    using Content = InputField::ContentType;
    const auto field = FocusedField();
    field->characterLimit = 5;
    const std::pair<Content, std::string> cases[] = {{Content::Standard, "-a1.2"},
                                                     {Content::IntegerNumber, "-1234"},
                                                     {Content::DecimalNumber, "-1.23"},
                                                     {Content::Alphanumeric, "a1234"},
                                                     {Content::Password, "*****"}};
    for (const auto& [type, shown] : cases) {
        field->text("");
        field->contentType = type;
        // The limit counts accepted characters only. For a decimal number the a, the line break,
        // the second point and the later minus are dropped, which leaves "-1.23" when the limit of
        // 5 is reached.
        Write("-a1\n.2.-345");
        EXPECT_EQ(field->textComponent->text(), shown);
    }

    field->contentType = Content::Standard;
    field->characterLimit = 0;
    // The validator sees one UTF-16 unit at a time, and a returned zero rejects it. Both halves of
    // the emoji are at or above 0xD800, so both go.
    field->onValidateInput = [](const std::string&, int, char16_t added) { return added >= 0xD800 ? u'\0' : added; };
    field->text("first 😀and then a long way to the last");
    EXPECT_EQ(field->text(), "first and then a long way to the last");
    // The text component holds just the part that fits the width of 100 around the caret, while
    // text() keeps the whole string.
    EXPECT_THAT(field->textComponent->text(), testing::EndsWith("the last"));
    EXPECT_LE(field->textComponent->preferredWidth(), 100);
    Key(KeyCode::Home);
    EXPECT_THAT(field->textComponent->text(), testing::StartsWith("first and"));
}

}
}
