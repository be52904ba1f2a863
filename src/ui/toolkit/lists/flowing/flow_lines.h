#pragma once

#include "ui/toolkit/lists/flowing/scroll_item.h"
#include "ui/toolkit/lists/scroll_axis.h"

#include <deque>

namespace qx::Lists {

/// Flows items across a list into lines, a line at a time. Items are named by their places; negative places lie before
/// the start of a looping list. Every round of a looping list is broken into lines as the first one is, from its own
/// first item on. Where one round meets the next, its last line takes in the next round's first line when all of
/// those items fit beside it, except at the start, where line 0 begins with the first item.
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
    /// A round's lines, as the first and the end place within the first round.
    std::pair<int, int> RoundLineAt(int offset, const Measure& measure);
    float BreadthOf(int first, int end, const Measure& measure) const;
    Line LoopLine(int first, int step, const Measure& measure);
    Line MakeLine(int from, int to, const Measure& measure);

    Settings settings;
    std::deque<Line> lines;
    float largestExtent = 0;
    /// Where each line of a round begins, within the round, as far as the round has been measured.
    std::vector<int> roundBreaks;
    int roundMeasured = 0;
    float roundUsed = 0;
};

}
