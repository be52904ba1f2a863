/*
 * Checks link and picture markup first as a plain parse of UTF-16 text, then on a label that is
 * laid out, tapped and read back. The label turns a link into coloured text whose tag characters
 * still occupy places in the vertex stream, so the tests count through them to find the glyph to
 * tap. Pictures are child images laid over placeholder quads and kept for later texts.
 */
#include "ui/toolkit/text/link_image_text.h"

#include "platform/runtime/strings.h"
#include "toolkit_fixture.h"

namespace qx::Engine::UI {
namespace {

using testing::ElementsAre;

TEST(LinkMarkup, TakesOnlyWellFormedTags) {
    // Expected are [target|label] for each link, then (begin|name|size) for each picture, with -1
    // for no size. Begin counts UTF-16 units: é is one and the first tag 33, so the second starts
    // at 34. In the fifth case "1." does not pass as a size, so the name runs on up to the next
    // one.
    const std::pair<std::u16string_view, std::string_view> cases[] = {
        {u"<a href=\"x\">one\ntwo</a> <a href=\"y\"z\"></a>", "[x|one\ntwo][y\"z|]"},
        {u"<a href=\"a b\">no</a><a href=\"\">no</a><a href=\"c>no</a><a href=\"d\">yes</a>", "[d|yes]"},
        {u"<a href=\"x\">never closed <a href=\"", ""},
        {u"é<quad name=a b size=.5 width=1 /><quad name=c size=50% width=2.5% />", "(1|a b|0.5)(34|c|-1)"},
        {u"<quad name=a size=1. width=1 /> size=2 width=1 />", "(0|a size=1. width=1 />|2)"},
        {u"<quad name= size=1 width=1 /><quad name=a size=1 width=1/><quad name=", ""},
    };
    for (const auto& [text, expected] : cases) {
        std::ostringstream found;
        for (const LinkMarkup::Link& link : LinkMarkup::FindLinks(text))
            found << "[" << Strings::FromUtf16(link.target) << "|" << Strings::FromUtf16(link.label) << "]";
        for (const LinkMarkup::Picture& picture : LinkMarkup::FindPictures(text))
            found << "(" << picture.begin << "|" << picture.name << "|" << picture.size.value_or(-1) << ")";
        EXPECT_EQ(found.str(), expected);
    }
}

class LinkText : public ToolkitFixture {
protected:
    LinkText() {
        label->fontSize(30);
        label->rectTransform()->pivot({0, 0});
        label->rectTransform()->anchoredPosition({0, 0});
        label->onHrefClick()->AddListener([this](const std::string& target) { clicked.push_back(target); });
    }
    /// The middle of the quad of that UTF-16 unit of the text as it is laid out.
    Vector2 PlaceOf(size_t character) {
        // Each unit has six vertices, and the first and third are opposite corners, so their mean
        // is the middle.
        const auto stream = Drawn(label);
        return (stream.at(character * 6).position + stream.at(character * 6 + 2).position).xy() / 2;
    }
    std::vector<Ref<Image>> Pictures() const { return label->GetComponentsInChildren<Image>(); }

    const Ref<LinkImageText> label = Add<LinkImageText>({0, 0, 200, 200});
    std::vector<std::string> clicked;
};

TEST_F(LinkText, ALinkIsColouredAndTakesClicksOnEachOfItsLines) {
    label->text("中😀 <a href=\"https://club.test/\">HHH HHHHH</a> HH");
    // 中, the two halves of 😀 and a space make 4; the colour tag that stands in for the link tag
    // adds 17.
    const size_t start = 4 + std::string_view("<color=#0066CCFF>").size();
    EXPECT_EQ(Drawn(label).at(start * 6).color, Color32(0, 0x66, 0xCC, 255));
    EXPECT_LT(PlaceOf(start + 4).y, PlaceOf(start).y - 20);

    Tap(PlaceOf(0));
    // The label's 9 units, the 8 of "</color>" and a space lead to start + 18, the first H outside
    // the link.
    Tap(PlaceOf(start + 18));
    EXPECT_THAT(clicked, testing::IsEmpty());
    Tap(PlaceOf(start));
    Tap(PlaceOf(start + 8));
    EXPECT_THAT(clicked, ElementsAre("https://club.test/", "https://club.test/"));
    EXPECT_EQ(console.Count("open \"https://club.test/\""), 2);
    EXPECT_THAT(Pictures(), testing::IsEmpty());
}

TEST_F(LinkText, PicturesCoverTheirPlaceholdersAndAreReused) {
    std::vector<std::string> asked;
    LinkImageText::funLoadSprite([&](const std::string& name) {
        asked.push_back(name);
        return name == "lost" ? nullptr : NamedSprite(name, Stripes({Color::green()}));
    });
    label->text("<quad name=a size=40 width=1 /><quad name=b size=20 width=1 /><quad name=lost size=9% width=1 />");
    const auto stream = Drawn(label);
    EXPECT_EQ(stream[0].position, stream[2].position);
    const auto pictures = Pictures();
    ASSERT_EQ(pictures.size(), 3u);
    const float baseline = stream[0].position.y - 40;
    EXPECT_EQ(OnScreen(pictures[0]), Rect(0, baseline, 40, 40));
    EXPECT_EQ(OnScreen(pictures[1]), Rect(40, baseline, 20, 20));
    // A size in percent is not taken, so the font size of 30 applies.
    EXPECT_EQ(OnScreen(pictures[2]), Rect(60, baseline, 30, 30));
    EXPECT_FALSE(pictures[2]->sprite());
    EXPECT_EQ(ColorsAt({{20, baseline + 20}}), "g");

    label->text("<quad name=a size=10 width=1 />");
    EXPECT_FALSE(pictures[1]->enabled() || pictures[2]->enabled());
    EngineObject::DestroyImmediate(pictures[2]->sceneObject());
    label->text("<quad name=a size=10 width=1 /><quad name=c size=10 width=1 />");
    EXPECT_THAT(Pictures(), ElementsAre(pictures[0], pictures[1]));
    EXPECT_TRUE(pictures[1]->enabled());
    // "a" is asked for once over all three texts, since the first picture keeps its sprite while
    // its name stays the same.
    EXPECT_THAT(asked, ElementsAre("a", "b", "lost", "c"));
    EXPECT_EQ(Clone(label)->transform()->childCount(), 2);
}

TEST_F(LinkText, CallbacksMayChangeTheText) {
    LinkImageText::funLoadSprite([&](const std::string&) {
        label->text(label->text() + "<quad name=more size=9 width=1 />");
        return Ref<Sprite>();
    });
    // Emptying the text drops the link while its click is still being reported. A long target
    // lives on the heap, so a mere reference into the dropped link would dangle here.
    label->onHrefClick()->AddListener([&](const std::string&) { label->text(""); });
    label->text("<a href=\"a-target-too-long-to-be-stored-in-place\">H</a><quad name=a size=9 width=1 />");
    Tap(PlaceOf(17));
    EXPECT_EQ(clicked.size(), 1u);
    EXPECT_THAT(Drawn(label), testing::IsEmpty());
}

}
}
