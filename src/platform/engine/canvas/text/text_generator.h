#pragma once

#include "platform/engine/canvas/graphics/vertex_helper.h"
#include "platform/engine/canvas/text/font.h"

namespace qx::Engine {

struct REFLECT WRAPPED TextGenerationSettings {
    /// None means the default font.
    Ref<Font> font;
    Color color = Color::white();
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1;
    bool richText = true;
    TextAnchor textAnchor = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    /// Takes the largest size between the two limits at which the text fits, in place of `fontSize`.
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    /// The size of the rectangle in units, and the share of it at which the origin lies.
    Vector2 generationExtents;
    Vector2 pivot{0.5f, 0.5f};
    /// Pixels for each unit.
    float scaleFactor = 1;
};

/// Turns a text into quads, in pixels. Every UTF-16 unit of the text gets four vertices (top left, top right, bottom
/// right, bottom left), and four more follow the last. Those of markup and blanks lie on one point of the baseline; a
/// quad tag's box is its first character's. Characters of truncated lines get none.
class REFLECT WRAPPED TextGenerator final : public Object {
public:
    void Populate(std::string_view text, const TextGenerationSettings& settings);
    /// Without wrapping, and with it at the settings' width. Neither changes what was populated.
    float GetPreferredWidth(std::string_view text, const TextGenerationSettings& settings) const;
    float GetPreferredHeight(std::string_view text, const TextGenerationSettings& settings) const;

    /// A copy.
    PROPERTY List<UIVertex> verts() const { return List<UIVertex>(vertices); }
    PROPERTY int vertexCount() const { return static_cast<int>(vertices.size()); }
    PROPERTY int characterCountVisible() const { return std::max(vertexCount() / 4 - 1, 0); }
    PROPERTY int lineCount() const { return shownLines; }
    PROPERTY int fontSizeUsedForBestFit() const { return usedSize; }
    /// The one that the vertices refer to.
    PROPERTY Ref<Texture2D> texture() const { return page; }

    HIDDEN const std::vector<UIVertex>& Vertices() const { return vertices; }
    /// For each quad, the room that its character takes: as wide as its advance and as high as its line.
    HIDDEN const std::vector<Rect>& Cells() const { return cells; }

private:
    void AddQuad(Rect box, Rect uv, Color32 color);
    /// Whether populating again would give what was populated last.
    bool Holds(std::string_view text, const TextGenerationSettings& settings) const;

    std::vector<UIVertex> vertices;
    std::vector<Rect> cells;
    Ref<Texture2D> page;
    int shownLines = 0;
    int usedSize = 0;
    /// What was populated last, and with what.
    std::string populatedText;
    std::optional<TextGenerationSettings> populatedWith;
};

}
