/*
 * Rewrites a text's markup into coloured link labels and keeps the vertex indexes that tie the
 * finished mesh to links and pictures. SetVerticesDirty runs the first half: it builds the output
 * text, notes the indexes and, on an active text, readies the images. OnPopulateMesh runs the
 * second: it moves the images onto their quads and measures the boxes of the labels, which
 * OnPointerClick later searches. The indexes fit only the output text that they were computed
 * from, so both are rebuilt together.
 */
#include "ui/toolkit/text/link_image_text.h"

#include "platform/engine/assets/resources.h"
#include "platform/engine/canvas/rect_transform_utility.h"
#include "platform/engine/frame/application.h"
#include "platform/runtime/console.h"
#include "platform/runtime/strings.h"
#include "platform/runtime/threads/kept.h"

namespace qx {

using namespace Engine;

namespace {

struct SharedLoader {
    LinkImageText::SpriteLoader load;
};

// Each UTF-16 unit of the output text counts as four vertices, tags included, so unit 5 starts at
// vertex 20.
constexpr int FirstVertexOf(size_t character) {
    return static_cast<int>(character * 4);
}

// The built-in resources are asked only when no loader is set, not when a loader returns null.
Ref<Sprite> LoadPicture(const std::string& name) {
    const LinkImageText::SpriteLoader load = LinkImageText::funLoadSprite();
    return load ? load(name) : Resources::Load<Sprite>(name);
}

Rect Including(Rect box, Vector2 point) {
    const Vector2 low(Mathf::Min(box.x, point.x), Mathf::Min(box.y, point.y));
    const Vector2 high(Mathf::Max(box.xMax(), point.x), Mathf::Max(box.yMax(), point.y));
    return {low, high - low};
}

/// A vertex to the left of the box so far has wrapped onto the next line.
std::vector<Rect> BoxesAround(const UI::VertexHelper& mesh, int begin, int end) {
    std::vector<Rect> boxes;
    // The mesh may hold fewer vertices than the text calls for. A label wholly past its end gets
    // no boxes, so it cannot be clicked.
    for (int index = begin; index < std::min(end, mesh.currentVertCount()); ++index) {
        const Vector2 point = mesh.GetUIVertex(index).position.xy();
        if (boxes.empty() || point.x < boxes.back().x)
            boxes.emplace_back(point, Vector2::zero());
        else
            boxes.back() = Including(boxes.back(), point);
    }
    return boxes;
}

}

LinkImageText::SpriteLoader LinkImageText::funLoadSprite() {
    return Kept<SharedLoader>().load;
}

void LinkImageText::funLoadSprite(const SpriteLoader& value) {
    Kept<SharedLoader>().load = value;
}

void LinkImageText::SetVerticesDirty() {
    Text::SetVerticesDirty();
    UpdateQuadImage();
}

void LinkImageText::OnPointerClick(const Ref<UI::PointerEventData>& eventData) {
    Vector2 point;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rectTransform(), eventData->position,
                                                                  eventData->pressEventCamera(), point))
        return;
    // The boxes are in the same local space as the mesh. They are empty from the moment
    // GetOutputText rebuilds the links until the next OnPopulateMesh, and a click in between hits
    // nothing.
    const auto hit = std::ranges::find_if(m_HrefInfos, [&](const HrefInfo& link) {
        return std::ranges::any_of(link.boxes, [&](Rect box) { return box.Contains(point); });
    });
    // Copies, because a listener may replace the text or the event.
    if (const Ref<HrefClickEvent> event = m_OnHrefClick; event && hit != m_HrefInfos.end())
        event->Invoke(std::string(hit->name));
}

// Vertex indexes are taken from the length of the output so far, after the colour tag is appended.
// With the default colour the tag has 17 units, so in "Hi <a href="x">go</a>" the label starts at
// unit 3 + 17 = 20 and gets the vertices 80 to 87.
std::string LinkImageText::GetOutputText(const std::string& outputText) {
    const std::u16string authored = Strings::ToUtf16(outputText);
    const std::u16string colorTag = Strings::ToUtf16("<color=#" + urlColor + ">");
    std::u16string output;
    size_t copied = 0;
    m_HrefInfos.clear();
    for (const LinkMarkup::Link& link : LinkMarkup::FindLinks(authored)) {
        output.append(authored, copied, link.begin - copied).append(colorTag);
        m_HrefInfos.push_back({FirstVertexOf(output.size()), FirstVertexOf(output.size() + link.label.size()) - 1,
                               Strings::FromUtf16(link.target)});
        output.append(link.label).append(u"</color>");
        copied = link.end;
    }
    return Strings::FromUtf16(output.append(authored, copied));
}

void LinkImageText::UpdateQuadImage() {
    m_OutputText = GetOutputText(text());
    // The search runs on the output, not on the authored text, because the colour tags shift every
    // later quad.
    const std::vector<LinkMarkup::Picture> pictures = LinkMarkup::FindPictures(Strings::ToUtf16(m_OutputText));
    m_ImagesVertexIndex.clear();
    for (const LinkMarkup::Picture& picture : pictures)
        m_ImagesVertexIndex.push_back(FirstVertexOf(picture.begin) + 3);

    // A template must not gain children, and the sprite loader may change this very text.
    if (!IsActive() || std::exchange(isShowingPictures, true))
        return;
    // A nested call has already refreshed the output text and the indexes when the flag turns it
    // back. An inactive text returns before the flag is set; otherwise the flag would stay set and
    // block all later pictures.
    Guarded("showing the pictures of a text", [&] { ShowPictures(pictures); });
    isShowingPictures = false;
}

void LinkImageText::Start() {
    // Only the event that is present now gets this listener; one assigned later does not.
    if (m_OnHrefClick)
        m_OnHrefClick->AddListener([](const std::string& target) { Application::OpenURL(target); });
}

void LinkImageText::OnPopulateMesh(const Ref<UI::VertexHelper>& mesh) {
    Text::OnPopulateMesh(mesh);
    // The base class must have filled the mesh before this, and the link boxes are measured on the
    // quads as this leaves them.
    PlacePictures(mesh);
    for (HrefInfo& link : m_HrefInfos)
        link.boxes = BoxesAround(*mesh, link.startIndex, link.endIndex);
}

void LinkImageText::ShowPictures(const std::vector<LinkMarkup::Picture>& pictures) {
    // The loops below use pool entries without a null check.
    std::erase(m_ImagesPool, nullptr);
    // A clone finds the images of its original among its children.
    if (m_ImagesPool.empty() && !pictures.empty())
        m_ImagesPool = GetComponentsInChildren<UI::Image>();

    for (size_t index = 0; index < pictures.size(); ++index) {
        const LinkMarkup::Picture& picture = pictures[index];
        const Ref<UI::Image> image = PooledImage(index);
        // An image that already shows the right sprite is left alone, while a name that loaded
        // nothing is tried again on each pass.
        if (!image->sprite() || image->sprite()->name() != picture.name)
            image->sprite(LoadPicture(picture.name));
        // Pictures are square: size=24 gives 24 by 24, and a percentage falls back to the font
        // size.
        image->rectTransform()->sizeDelta(Vector2::one() * picture.size.value_or(fontSize()));
        image->enabled(true);
    }
    for (size_t index = pictures.size(); index < m_ImagesPool.size(); ++index)
        m_ImagesPool[index]->enabled(false);
}

Ref<UI::Image> LinkImageText::PooledImage(size_t index) {
    if (index < m_ImagesPool.size())
        return m_ImagesPool[index];
    // ShowPictures asks for indexes in rising order, so a new image lands in the pool at exactly
    // the index asked for.
    const Ref<UI::Image> image = New<SceneObject>("Image")->AddComponent<UI::Image>();
    m_ImagesPool.push_back(image);
    image->sceneObject()->layer(sceneObject()->layer());
    image->transform()->SetParent(transform(), false);
    return image;
}

void LinkImageText::PlacePictures(const Ref<UI::VertexHelper>& mesh) {
    // Taking the list leaves it empty until UpdateQuadImage fills it again. The indexes rise, so
    // the loop can stop at the first one beyond the mesh.
    const std::vector<int> lastVertices = std::exchange(m_ImagesVertexIndex, {});
    for (size_t index = 0; index < lastVertices.size() && lastVertices[index] < mesh->currentVertCount(); ++index) {
        const int last = lastVertices[index];
        if (index < m_ImagesPool.size() && m_ImagesPool[index]) {
            const Ref<RectTransform> rect = m_ImagesPool[index]->rectTransform();
            // This reads the last vertex before the loop below overwrites it. A picture of 24 by
            // 24 is set 12 to the right of it and 12 above.
            rect->localPosition(mesh->GetUIVertex(last).position + Vector3::FromXY(rect->sizeDelta() / 2));
        }
        // With all four corners on one point the quad has no area, so nothing is drawn behind the
        // picture.
        for (int corner = last - 2; corner <= last; ++corner)
            mesh->SetUIVertex(mesh->GetUIVertex(last - 3), corner);
    }
}

}
