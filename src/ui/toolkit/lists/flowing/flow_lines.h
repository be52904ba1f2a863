#pragma once

#include "ui/toolkit/lists/flowing/scroll_item.h"
#include "ui/toolkit/lists/scroll_axis.h"

#include <deque>

namespace qx::Lists {

/// Flows items across a list into lines, a line at a time. Items are named by their places: in a looping list the
/// first item follows the last, on the same line if it fits, and negative places lie before the start.
class FlowLines {
public:
    using Line = Ref<Vesper::UI::ScrollGroup>;
    /// The size of the item at a place. It may run scripts, but must leave these lines alone.
    using Measure = std::function<Vector2(int place)>;

    struct Settings {
        ScrollAxis axis;
        float breadth = 0;
        Vector2 spacing;
        int itemCount = 0;
        bool isLoop = false;
    };

    FlowLines() = default;
    explicit FlowLines(const Settings& settings) : settings(settings) {}

    const ScrollAxis& Axis() const { return settings.axis; }
    bool IsLoop() const { return settings.isLoop; }
    /// Where the lines so far begin and end, as depths and as places. The ends are exclusive.
    float Start() const { return lines.empty() ? 0 : lines.front()->start; }
    float End() const { return lines.empty() ? 0 : lines.back()->End(); }
    int FirstPlace() const { return lines.empty() ? 0 : lines.front()->startIndex; }
    int EndPlace() const { return lines.empty() ? 0 : lines.back()->endIndex + 1; }
    /// Whether every item has been laid out at least once from the start on.
    bool HasAllItems() const { return EndPlace() >= settings.itemCount; }
    float LargestExtent() const { return largestExtent; }

    /// These add one line; false when there can be no more.
    bool AddAfter(const Measure& measure);
    bool AddBefore(const Measure& measure);
    /// Forgets the line and those beyond it, as seen from the list's start.
    void DropFrom(const Vesper::UI::ScrollGroup& line);

    /// The first line that ends after the depth, or else the last; none without lines.
    Line At(float depth) const;
    /// None unless the place has been laid out.
    Line Holding(int place) const;
    /// The lines that end at or after `from` and start before `to`.
    std::vector<Line> Between(float from, float to) const;

private:
    /// Takes items from `first` on, going by `step`, while they fit.
    Line Fill(int first, int step, const Measure& measure);

    Settings settings;
    std::deque<Line> lines;
    float largestExtent = 0;
};

}
