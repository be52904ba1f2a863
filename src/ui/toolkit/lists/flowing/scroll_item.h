#pragma once

#include "platform/engine/maths/vector2.h"
#include "platform/engine/scene/scene_object.h"

namespace qx::Vesper::UI {

/// Something in a ScrollRectEx that has a scene object only while it is near the view.
class REFLECT ScrollItemBase : public Object {
public:
    PROPERTY Ref<Engine::SceneObject> gameObject() const { return m_SceneObject; }
    virtual void gameObject(const Ref<Engine::SceneObject>& value) { m_SceneObject = value; }
    /// In the content.
    PROPERTY Engine::Vector2 position() const { return m_Position; }
    /// Does not move the scene object.
    void SetPositionRecord(Engine::Vector2 value) { m_Position = value; }
    void SetPosition(Engine::Vector2 value);
    void RefreshPosition() const;

private:
    Ref<Engine::SceneObject> m_SceneObject;
    Engine::Vector2 m_Position;
};

class REFLECT ScrollItem final : public ScrollItemBase {
public:
    ScrollItem() = default;
    /// The size holds until the item is measured.
    explicit ScrollItem(Engine::Vector2 size);
    explicit ScrollItem(const Ref<Engine::SceneObject>& object) { gameObject(object); }

    /// The pool in which its scene object waits to be used again.
    std::string tag;
    /// Without this, its scene object is destroyed when it leaves the view.
    bool reusable = true;
    /// Its line, or -1.
    int groupIndex = -1;
    int index = 0;

    using ScrollItemBase::gameObject;
    /// The first scene object that it gets is measured, after a content-size fitter has had its say.
    HIDDEN void gameObject(const Ref<Engine::SceneObject>& value) override;
    PROPERTY Engine::Vector2 size() const { return m_Size.value_or(Engine::Vector2()); }
    HIDDEN bool HasSize() const { return m_Size.has_value(); }

private:
    bool m_Init = false;
    std::optional<Engine::Vector2> m_Size;
};

/// A line of items. Its scene object is the separator after it.
class REFLECT ScrollGroup final : public ScrollItemBase {
public:
    /// The pool of the separators.
    static inline const std::string Tag = "line";

    /// Negative for the lines before a looping list's start.
    int groupIndex = 0;
    /// The places of its first and last item. In a looping list they go on counting in both directions.
    int startIndex = 0;
    int endIndex = 0;
    /// Where it begins along the list, and its extent. Half the spacing lies at either end of that.
    float start = 0;
    float groupHeight = 0;

    HIDDEN float End() const { return start + groupHeight; }
};

}
