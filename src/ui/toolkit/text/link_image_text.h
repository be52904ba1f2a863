#pragma once

#include "platform/engine/canvas/events/handlers.h"
#include "platform/engine/canvas/graphics/image.h"
#include "platform/engine/canvas/listener_event.h"
#include "platform/engine/canvas/text/text.h"
#include "ui/toolkit/text/link_markup.h"

namespace qx {

/// A text with links that can be clicked, and with pictures among its words; link_markup.h has the markup.
class REFLECT WRAPPED LinkImageText : public Engine::UI::Text, public Engine::UI::IPointerClickHandler {
public:
    class REFLECT WRAPPED SERIALIZED HrefClickEvent final : public Engine::UI::StringEvent {};
    using SpriteLoader = Delegate<Ref<Engine::Sprite>(std::string)>;

    /// Raised with a clicked link's target. From the start on, it has a listener that opens the target.
    PROPERTY SERIALIZED Ref<HrefClickEvent> onHrefClick() const { return m_OnHrefClick; }
    void onHrefClick(const Ref<HrefClickEvent>& value) { m_OnHrefClick = value; }
    /// The colour of links, as RRGGBBAA. A change shows after SetVerticesDirty.
    std::string urlColor = "0066CCFF";
    /// Gives all these texts their pictures by name. Without it, they come from the built-in resources.
    PROPERTY static SpriteLoader funLoadSprite();
    static void funLoadSprite(const SpriteLoader& value);

    void SetVerticesDirty() override;
    void OnPointerClick(const Ref<Engine::UI::PointerEventData>& eventData) override;

protected:
    /// Turns the links into coloured labels, and notes which vertices those will have.
    virtual std::string GetOutputText(const std::string& outputText);
    /// Rewrites the text and, if it is active, readies an image for each picture.
    void UpdateQuadImage();

    void Start() override;
    std::string LaidOutText() const override { return m_OutputText; }
    void OnPopulateMesh(const Ref<Engine::UI::VertexHelper>& mesh) override;

private:
    struct HrefInfo {
        /// The label's first and last vertex.
        int startIndex;
        int endIndex;
        std::string name;
        /// One for each line of the label.
        std::vector<Engine::Rect> boxes;
    };

    void ShowPictures(const std::vector<LinkMarkup::Picture>& pictures);
    HIDDEN Ref<Engine::UI::Image> PooledImage(size_t index);
    void PlacePictures(const Ref<Engine::UI::VertexHelper>& mesh);

    std::string m_OutputText;
    /// Images are disabled when they are not needed, and never destroyed.
    std::vector<Ref<Engine::UI::Image>> m_ImagesPool;
    /// For each picture that has yet to be placed, the last vertex of the quad that keeps its room.
    std::vector<int> m_ImagesVertexIndex;
    std::vector<HrefInfo> m_HrefInfos;
    Ref<HrefClickEvent> m_OnHrefClick = New<HrefClickEvent>();
    bool isShowingPictures = false;
};

}
