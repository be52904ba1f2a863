#pragma once

#include "platform/engine/canvas/graphics/graphic.h"
#include "platform/engine/canvas/layout/layout.h"
#include "platform/engine/canvas/text/text_generator.h"
#include "platform/engine/scene/text_component.h"

namespace qx::Engine::UI {

/// Shows a text; rich_text.h lists the markup. Its mesh has the quads of the text generator, without the trailing one.
class REFLECT WRAPPED Text : public MaskableGraphic, public ILayoutElement, public ITextComponent {
public:
    PROPERTY SERIALIZED std::string text() const override { return content; }
    void text(std::string value) override { SetTextSetting(content, value); }
    /// Reads as the default font while it has none of its own.
    PROPERTY SERIALIZED Ref<Font> font() const { return ownFont ? ownFont : Font::defaultFont(); }
    void font(const Ref<Font>& value) { SetTextSetting(ownFont, value); }
    PROPERTY SERIALIZED int fontSize() const { return style.fontSize; }
    void fontSize(int value) { SetTextSetting(style.fontSize, value); }
    PROPERTY SERIALIZED FontStyle fontStyle() const { return style.fontStyle; }
    void fontStyle(FontStyle value) { SetTextSetting(style.fontStyle, value); }
    PROPERTY SERIALIZED float lineSpacing() const { return style.lineSpacing; }
    void lineSpacing(float value) { SetTextSetting(style.lineSpacing, value); }
    PROPERTY SERIALIZED bool supportRichText() const { return style.richText; }
    void supportRichText(bool value) { SetTextSetting(style.richText, value); }
    PROPERTY SERIALIZED TextAnchor alignment() const { return style.textAnchor; }
    void alignment(TextAnchor value) { SetTextSetting(style.textAnchor, value); }
    PROPERTY SERIALIZED HorizontalWrapMode horizontalOverflow() const { return style.horizontalOverflow; }
    void horizontalOverflow(HorizontalWrapMode value) { SetTextSetting(style.horizontalOverflow, value); }
    PROPERTY SERIALIZED VerticalWrapMode verticalOverflow() const { return style.verticalOverflow; }
    void verticalOverflow(VerticalWrapMode value) { SetTextSetting(style.verticalOverflow, value); }
    PROPERTY SERIALIZED bool resizeTextForBestFit() const { return style.resizeTextForBestFit; }
    void resizeTextForBestFit(bool value) { SetTextSetting(style.resizeTextForBestFit, value); }
    PROPERTY SERIALIZED int resizeTextMinSize() const { return style.resizeTextMinSize; }
    void resizeTextMinSize(int value) { SetTextSetting(style.resizeTextMinSize, value); }
    PROPERTY SERIALIZED int resizeTextMaxSize() const { return style.resizeTextMaxSize; }
    void resizeTextMaxSize(int value) { SetTextSetting(style.resizeTextMaxSize, value); }

    /// In units: on unwrapped lines, and wrapped at the rectangle's width.
    PROPERTY float preferredWidth() const;
    PROPERTY float preferredHeight() const;
    /// The canvas's scale factor, so that glyphs are drawn at their size on the screen.
    PROPERTY float pixelsPerUnit() const;
    /// The generator that made the mesh.
    PROPERTY Ref<TextGenerator> cachedTextGenerator() const { return generator; }
    TextGenerationSettings GetGenerationSettings(Vector2 extents) const;

    Ref<Texture> mainTexture() const override;
    LayoutSizes MeasureLayout(int axis) override;

protected:
    /// What is laid out and measured; by default the text itself.
    virtual std::string LaidOutText() const { return content; }
    void OnPopulateMesh(const Ref<VertexHelper>& mesh) override;
    /// Generates LaidOutText with those settings and replaces the mesh by its quads, in units, moved so that the
    /// first vertex lies on the pixel grid.
    void PopulateMeshWith(const Ref<VertexHelper>& mesh, const TextGenerationSettings& settings);

private:
    template <class T>
    void SetTextSetting(T& setting, const T& value) {
        if (Store(setting, value)) {
            SetVerticesDirty();
            SetLayoutDirty();
        }
    }

    std::string content;
    Ref<Font> ownFont;
    /// Font, colour and geometry are filled in when it is used.
    TextGenerationSettings style;
    Ref<TextGenerator> generator = New<TextGenerator>();
};

}
