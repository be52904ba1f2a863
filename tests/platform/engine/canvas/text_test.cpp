/*
 * Checks how text becomes quads: markup, wrapping, alignment, best fit, the font's texture pages
 * and the font files themselves. Most tests make a label, let frames run so that it is laid out,
 * and then read its vertices, its text generator's cells or colours from the screen. Characters
 * are counted in UTF-16 units of the raw text, tags included, and that count is the index into
 * quads and cells alike. One test works on font faces directly and needs no canvas.
 */
#include "canvas_fixture.h"
#include "platform/engine/canvas/text/font_face.h"
#include "platform/engine/canvas/text/text.h"
#include "platform/runtime/io/files.h"
#include "platform/runtime/strings.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <vector>

namespace qx::Engine::UI {
namespace {

class Texts : public CanvasFixture {
protected:
    // Runs frames before it returns, so the quads can be read at once. A setting changed
    // afterwards needs another run of frames before they show it.
    Ref<Text> Label(const std::string& text, Rect area = {0, 0, 400, 300}, int size = 20) {
        const Ref<Text> label = Add<Text>(area);
        label->fontSize(size);
        label->text(text);
        RunFrames();
        return label;
    }

    // A unit owns four vertices in a row; the one at offset 3 is the lower left corner and the one
    // at offset 1 the upper right. The result is relative to the label's pivot, not to the screen,
    // and an index past the vertices throws.
    static Rect QuadOf(const Ref<Text>& label, int character) {
        const auto& vertices = label->canvasRenderer()->Vertices();
        const Vector2 corner = vertices.at(character * 4 + 3).position.xy();
        return {corner, vertices.at(character * 4 + 1).position.xy() - corner};
    }

    /// The text with "|" where a line was wrapped.
    static std::string Lines(const Ref<Text>& label) {
        const std::u16string units = Strings::ToUtf16(label->text());
        const std::vector<Rect>& cells = label->cachedTextGenerator()->Cells();
        std::u16string marked;
        // The last cell stands for the end of the text and is left out. A cell at another height
        // than the one before it begins a line: the comparison, used as a count of 1 or 0, puts in
        // the bar or nothing. Text that found no room has no cells and is missing from the result.
        for (size_t place = 0; place + 1 < cells.size(); ++place)
            marked.append(place > 0 && cells[place].y != cells[place - 1].y, u'|').push_back(units[place]);
        return Strings::FromUtf16(marked);
    }
};

TEST_F(Texts, DrawsLatinAndChineseInTheirColours) {
    // The opening tag takes the units 1 to 12, which puts the Chinese character at 13.
    const auto label = Label("L<color=#f00>口</color>", {0, 0, 400, 300}, 100);
    // The label is centred on a screen of 400 by 300, so adding half of that turns its own
    // coordinates into those of the screen.
    const Rect letter(QuadOf(label, 0).min() + Vector2(200, 150), QuadOf(label, 0).size());
    const Rect square(QuadOf(label, 13).min() + Vector2(200, 150), QuadOf(label, 13).size());
    // The points are the foot of the L, the empty space above it, the top of its stem, the hollow
    // middle of the square and its left stroke in red.
    EXPECT_EQ(ColorsAt({letter.min() + Vector2(30, 4),
                        letter.max() - Vector2(4, 4),
                        {letter.x + 4, letter.yMax() - 4},
                        square.center(),
                        {square.x + 3, square.center().y}}),
              "wkwkr");
    EXPECT_NE(label->font()->Advance({U'口', 100, FontStyle::Normal}),
              label->font()->Advance({0xE123, 100, FontStyle::Normal}));
}

TEST_F(Texts, GivesEveryUnitOfTheTextAQuad) {
    const std::string text = "a<b>b</b>😀 <quad name=x size=30 width=2 /><3 <u>";
    const auto label = Label(text);
    // The generator keeps one quad more than the text has units; the renderer is not given it.
    EXPECT_EQ(label->cachedTextGenerator()->vertexCount(), Strings::Utf16Length(text) * 4 + 4);
    EXPECT_EQ(std::ssize(label->canvasRenderer()->Vertices()), Strings::Utf16Length(text) * 4);
    // These are units inside tags, the second half of the emoji's surrogate pair at 10, and the
    // space at 11.
    for (const int blank : {1, 3, 5, 10, 11, 13})
        EXPECT_THAT(QuadOf(label, blank).size(), IsAt(0, 0)) << blank;
    // The brackets at 43 and 46 begin nothing that is known as a tag, so they are drawn as plain
    // text.
    for (const int visible : {0, 4, 9, 43, 46})
        EXPECT_GT(QuadOf(label, visible).height, 0) << visible;
    // The first unit of the quad tag carries its whole picture, 30 high and 30 * 2 wide; the tag's
    // other units stay empty.
    EXPECT_THAT(QuadOf(label, 12).size(), IsAt(60, 30));
    EXPECT_GT(label->preferredWidth(), 100);
    EXPECT_GT(Label("<b>mmm</b>")->preferredWidth(), Label("mmm")->preferredWidth());
    EXPECT_EQ(Label("<size=40>m</size>")->preferredHeight(), Label("m", {0, 0, 99, 99}, 40)->preferredHeight());
}

TEST_F(Texts, WrapsAtWordsAndBetweenChineseCharacters) {
    // At size 20 a Chinese character is 20 wide, so three fit into 65. The full stop may not begin
    // a line and takes the character before it along. A newline belongs to the line that it ends.
    const std::pair<std::string, std::string> cases[] = {{"one two three", "one |two |three"},
                                                         {"mmmmmmm", "mmm|mmm|m"},
                                                         {"一二三四五", "一二三|四五"},
                                                         {"一二三。四", "一二|三。四"},
                                                         {"a\n\nb", "a\n|\n|b"}};
    for (const auto& [text, lines] : cases)
        EXPECT_EQ(Lines(Label(text, {0, 0, 65, 300})), lines);
    // A height of 50 has room for two lines, and the third word is dropped.
    EXPECT_EQ(Lines(Label("one two three", {0, 0, 65, 50})), "one |two ");
}

TEST_F(Texts, AlignsSpacesLinesAndFits) {
    const auto label = Label("H\nH");
    // Unit 1 is the newline, so 2 is the lower H; y grows upwards, which makes the step positive.
    const float step = QuadOf(label, 0).y - QuadOf(label, 2).y;
    label->lineSpacing(2);
    label->alignment(TextAnchor::LowerRight);
    RunFrames();
    EXPECT_EQ(QuadOf(label, 0).y - QuadOf(label, 2).y, 2 * step);
    // The label reaches from -200 to 200 and from -150 to 150. The tolerance leaves room for the
    // space around a glyph.
    EXPECT_NEAR(QuadOf(label, 2).xMax(), 200, 3);
    EXPECT_NEAR(QuadOf(label, 2).y, -150, 6);

    const auto fitted = Label("Champions", {0, 0, 100, 25}, 60);
    fitted->resizeTextForBestFit(true);
    RunFrames();
    EXPECT_EQ(Lines(fitted), "Champions");
    EXPECT_THAT(fitted->cachedTextGenerator()->fontSizeUsedForBestFit(),
                testing::AllOf(testing::Gt(14), testing::Lt(20)));
}

TEST_F(Texts, StaysDrawnWhenTheFontsTextureFillsUp) {
    const auto label = Label("█", {0, 0, 100, 100}, 60);
    const auto firstPage = label->font()->texture();
    // The whole alphabet in four huge sizes is more than the page can hold, so the font has to
    // begin another texture.
    for (int size = 400; size < 404; ++size)
        label->font()->RequestCharactersInTexture("ABCDEFGHIJKLMNOPQRSTUVWXYZ", size);
    EXPECT_NE(label->font()->texture(), firstPage);
    EXPECT_EQ(ColorsAt({{20, 70}}), "w");
    // The new colour has to show although the font has moved on to another page since the label
    // was first laid out.
    label->color(Color::green());
    EXPECT_EQ(ColorsAt({{20, 70}}), "g");
}

// A text hidden and shown again as it was keeps its quads; one whose room, settings or font page changed meanwhile is
// laid out again.
TEST_F(Texts, IsLaidOutAgainWhenShownOnlyWhereSomethingChangedMeanwhile) {
    const auto label = Label("one two three", {0, 0, 65, 300});
    // Makes the change while the label is hidden. All calls work on the same label, so the changes
    // add up: the later checks rely on the width of 400 and on the alignment to the right.
    const auto again = [&](const std::function<void()>& change) {
        label->sceneObject()->SetActive(false);
        RunFrames();
        change();
        label->sceneObject()->SetActive(true);
        RunFrames();
    };
    // A copy, since the generator's own vertices may be replaced by the next layout.
    const std::vector<UIVertex> shown = label->cachedTextGenerator()->Vertices();
    again([] {});
    EXPECT_EQ(label->cachedTextGenerator()->Vertices().size(), shown.size());
    EXPECT_TRUE(std::ranges::equal(label->cachedTextGenerator()->Vertices(), shown, [](const auto& a, const auto& b) {
        return a.position == b.position && a.uv0 == b.uv0 && a.color == b.color;
    }));
    EXPECT_EQ(Lines(label), "one |two |three");
    again([&] { label->rectTransform()->sizeDelta({400, 300}); });
    EXPECT_EQ(Lines(label), "one two three");
    again([&] { label->alignment(TextAnchor::LowerRight); });
    EXPECT_NEAR(QuadOf(label, 12).xMax(), 200, 3);
    again([&] {
        for (int size = 400; size < 404; ++size)
            label->font()->RequestCharactersInTexture("ABCDEFGHIJKLMNOPQRSTUVWXYZ", size);
    });
    EXPECT_EQ(label->cachedTextGenerator()->texture(), label->font()->texture()) << "the glyphs on the new page";
    again([&] { label->text("█"); });
    EXPECT_EQ(label->cachedTextGenerator()->characterCountVisible(), 1);
    EXPECT_NEAR(QuadOf(label, 0).xMax(), 200, 3);
}

TEST_F(Texts, TakesAFontFromBytesAndSurvivesADamagedOne) {
    const std::string file = Files::ReadAll("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf");
    const auto label = Label("iiii中");
    const float plainWidth = label->preferredWidth();
    label->font(New<Font>(ToBytes(file)));
    // In the monospaced font an i is 12 wide at size 20; the Chinese character takes the full 20.
    EXPECT_EQ(label->preferredWidth(), 4 * 12 + 20);
    // The first 100 bytes are not a whole font, and the label has to measure as it did with its
    // first one.
    label->font(New<Font>(ToBytes(file.substr(0, 100))));
    EXPECT_EQ(label->preferredWidth(), plainWidth);
    expectedErrors = 1;
}

// The font fuzzer's seeds hold the same glyphs with TrueType and with CFF outlines: both open, and draw them alike.
TEST(FontFaces, OpenTrueTypeAndCffOutlinesAndDrawTheSameGlyphs) {
    const auto seed = [](const std::string& name) {
        // A seed starts with the fuzzer's bytes of size and style.
        const std::string file = Files::ReadAll(QX_SOURCE_DIR "/tests/fuzz/corpus/font/" + name);
        return FontFace::Open(file.substr(2));
    };
    const std::shared_ptr<FontFace> trueType = seed("small.ttf");
    const std::shared_ptr<FontFace> cff = seed("small.otf");
    // The checks below go through both pointers, so the test must stop here if a face did not
    // open.
    ASSERT_TRUE(trueType);
    ASSERT_TRUE(cff);
    EXPECT_FLOAT_EQ(cff->Ascent(), trueType->Ascent());
    EXPECT_FLOAT_EQ(cff->Descent(), trueType->Descent());
    EXPECT_FALSE(cff->Has(U'\u4e2d'));
    // The sum of all coverage, which compares two pictures without asking that their pixels agree.
    const auto ink = [](const GlyphPicture& picture) {
        return std::accumulate(picture.coverage.begin(), picture.coverage.end(), 0);
    };
    for (const char32_t character : std::u32string_view(U"Ag\u00e9")) {
        SCOPED_TRACE(static_cast<int>(character));
        EXPECT_TRUE(cff->Has(character));
        const GlyphKey key{character, 40, FontStyle::Normal};
        EXPECT_EQ(cff->Advance(key), trueType->Advance(key));
        const GlyphPicture drawn = cff->Render(key);
        const GlyphPicture expected = trueType->Render(key);
        // TrueType curves are quadratic and CFF curves cubic, so the same shape may differ
        // slightly at its edges.
        EXPECT_NEAR(drawn.width, expected.width, 2);
        EXPECT_NEAR(drawn.height, expected.height, 2);
        EXPECT_NEAR(drawn.top, expected.top, 1);
        // Without this, two blank pictures would pass as alike.
        EXPECT_GT(ink(drawn), 0);
        EXPECT_NEAR(ink(drawn), ink(expected), 0.05 * ink(expected));
    }
}

// Expects no particular picture; it is enough that broken markup, an invalid UTF-8 byte, NaN and
// extreme numbers get through layout and drawing.
TEST_F(Texts, SurvivesAbsurdSettings) {
    const auto label = Label("<size=1e30>a<size=nan>b</b><color=#zz>\xff<quad size=-1 width=1e38/>\n<");
    label->lineSpacing(NAN);
    label->fontSize(std::numeric_limits<int>::min());
    label->alignment(static_cast<TextAnchor>(-7));
    label->resizeTextForBestFit(true);
    label->resizeTextMaxSize(std::numeric_limits<int>::max());
    Shot();
    // The label still refers to this texture when its size changes and it is drawn again.
    EngineObject::DestroyImmediate(label->font()->texture());
    label->rectTransform()->sizeDelta({Mathf::Infinity, 0});
    Shot();
}

}
}
