/*
 * Each demonstration is a namespace with a TestScrollInitializer as the source and a TestItem as
 * the cell template's component. The shared bases do the work: Source handles the buttons and
 * template paths, ColorSource supplies a count and colours, and Item passes index changes on to
 * ShowEntry. The demonstrations differ mainly in which template a cell gets, and the chat one also
 * measures its cells.
 */
#pragma once

#include "platform/engine/canvas/text/text.h"
#include "platform/engine/canvas/widgets/button.h"
#include "ui/toolkit/lists/recycling/quarrix_scroll_rect.h"

// Six data sources, each with its cell, for trying QuarrixScrollRect out in a development scene.
namespace qx::ScrollDemo {

/// Makes its buttons drive the view, from its start on.
class REFLECT Source : public Engine::UI::QuarrixScrollInitializer {
public:
    Ref<Engine::UI::QuarrixScrollRect> scrollRect;
    // Needs an entry for each position that GetCellPrefabIndex can return.
    Array<std::optional<std::string>> prefabPaths;
    Ref<Engine::UI::Button> initButton;
    Ref<Engine::UI::Button> clearButton;
    Ref<Engine::UI::Button> scrollButton;
    Ref<Engine::UI::Button> scrollImmediateButton;
    Ref<Engine::UI::Button> alignStartButton;
    Ref<Engine::UI::Button> alignEndButton;

    Array<std::optional<std::string>> GetCellPrefabPaths() override { return prefabPaths; }

protected:
    Source() = default;

    /// Where the two scroll buttons go.
    virtual int TargetCell() const { return 10; }
    void Start() override;
};

/// One cell for each colour.
class REFLECT ColorSource : public Source {
public:
    Array<Engine::Color> colors;

    int GetCellCount() override { return colors.Length(); }
    // Every cell uses the first template, unless a demonstration overrides this.
    int GetCellPrefabIndex(int) override { return 0; }

protected:
    ColorSource() = default;
};

/// Shows its index, and that entry of the data source if the source is of its own demonstration.
class REFLECT Item : public Engine::UI::QuarrixScrollItemInitializer {
public:
    Ref<Engine::UI::Text> indexText;

    void SetScrollInitializer(const Ref<Engine::UI::QuarrixScrollInitializer>& scrollInitializer) override;
    void OnIndexChanged(int index) override;

protected:
    Item() = default;

    // Called only once a source has been accepted, so `from` is not null.
    virtual void ShowEntry(const Ref<Source>& from, int index) = 0;

private:
    // Stays null when the view's source belongs to another demonstration.
    Ref<Source> source;
};

class REFLECT ColorItem : public Item {
public:
    Ref<Engine::UI::Graphic> background;

protected:
    ColorItem() = default;

    // Casts the source to ColorSource, so a ColorItem belongs in a namespace whose source is one.
    void ShowEntry(const Ref<Source>& from, int index) override;
};

}

namespace qx::SameScrollItem {

class REFLECT TestScrollInitializer final : public ScrollDemo::ColorSource {};
class REFLECT TestItem final : public ScrollDemo::ColorItem {};

}

namespace qx::ThreeSameScrollItems {

class REFLECT TestScrollInitializer final : public ScrollDemo::ColorSource {
    // The view ignores a cell index at or past the count, so the inherited 10 needs at least
    // eleven cells, while 2 needs three.
    int TargetCell() const override { return 2; }
};
class REFLECT TestItem final : public ScrollDemo::ColorItem {};

}

namespace qx::DifferentScrollItem {

class REFLECT TestScrollInitializer final : public ScrollDemo::ColorSource {
public:
    // Cells 3, 7, 11 and so on get the second template, and the others the first.
    int GetCellPrefabIndex(int cellIndex) override { return cellIndex % 4 == 3 ? 1 : 0; }
};
class REFLECT TestItem final : public ScrollDemo::ColorItem {};

}

namespace qx::WaterfallScroller {

class REFLECT TestScrollInitializer final : public ScrollDemo::ColorSource {
public:
    // The templates take turns as 0, 1, 2, 0, so three paths are needed.
    int GetCellPrefabIndex(int cellIndex) override { return cellIndex % 3; }
};
class REFLECT TestItem final : public ScrollDemo::ColorItem {};

}

namespace qx::PhotoWallScroller {

class REFLECT TestScrollInitializer final : public ScrollDemo::ColorSource {
public:
    // The same rotation over four templates.
    int GetCellPrefabIndex(int cellIndex) override { return cellIndex % 4; }
};
class REFLECT TestItem final : public ScrollDemo::ColorItem {};

}

namespace qx::ChatScroller {

class REFLECT TestScrollInitializer final : public ScrollDemo::Source {
public:
    Array<std::string> messages;
    /// A cell is as high as this text is with the cell's message.
    Ref<Engine::UI::Text> measuringText;

    int GetCellCount() override { return messages.Length(); }
    // Even cells get the first template and odd ones the second, whatever the message.
    int GetCellPrefabIndex(int cellIndex) override { return cellIndex % 2; }
    // Messages differ in height, so each cell is measured instead of taking its template's size.
    bool IsCellDynamicSize() override { return true; }
    Engine::Vector2 GetCellDynamicSize(int cellIndex) override;
};

class REFLECT TestItem final : public ScrollDemo::Item {
public:
    Ref<Engine::UI::Text> messageText;

private:
    void ShowEntry(const Ref<ScrollDemo::Source>& from, int index) override;
};

}
