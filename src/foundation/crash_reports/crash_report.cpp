/*
 * Turns a console message into a name, a reason and a trace, and tidies traces line by line.
 * FromMessage tries two shapes, a logged exception and an error that starts with the unhandled
 * mark; whatever stays empty after that is filled from the whole message and the severity. The
 * helpers work on views into the message, which must outlive them, and the report holds its own
 * copies.
 */
#include "foundation/crash_reports/crash_report.h"

#include "platform/runtime/strings.h"

namespace qx {

namespace {

using Strings::Contains;
using Strings::Replace;
using Strings::Trim;

constexpr size_t none = std::string_view::npos;

/// Splits "<name without blanks>: <rest>" at the last colon of the first word.
std::optional<std::pair<std::string_view, std::string_view>> SplitNameAndRest(std::string_view text) {
    // Only the text before the first blank is searched: "A:B: text" gives "A:B" and "text", while
    // "Some text: more" gives nothing.
    const size_t colon = text.substr(0, text.find_first_of(" \t\n\v\f\r")).rfind(':');
    if (colon == none || colon == 0)
        return std::nullopt;
    return std::pair(text.substr(0, colon), Trim(text.substr(colon + 1)));
}

/// Where the mark stands, unless that is nowhere or at the very start.
size_t FindAfterStart(std::string_view text, std::string_view mark) {
    const size_t position = text.find(mark);
    return position == 0 ? none : position;
}

void ReadUnhandled(std::string_view name, std::string_view detail, CrashReport& report) {
    const size_t dot = name.rfind('.');
    // "System.IO.IOException" becomes "IOException". A name whose last dot is at its start or end
    // is kept whole.
    report.name = dot != none && dot > 0 && dot + 1 < name.size() ? name.substr(dot + 1) : name;

    constexpr std::string_view frameMark = " at ";
    const size_t frames = FindAfterStart(detail, frameMark);
    // Without a frame mark the length is npos, which takes the whole detail.
    report.reason = detail.substr(0, frames);
    if (frames != none) {
        // "boom at A.B () at C.D ()" leaves the reason "boom" and adds the lines "A.B ()" and "C.D
        // ()" to the trace.
        const std::string lines = Replace(detail.substr(frames + frameMark.size()), frameMark, "\n");
        report.stackTrace.append("\n").append(
            Trim(Replace(Replace(lines, "in <filename unknown>:0", ""), "[0x00000]", "")));
    }

    constexpr std::string_view tracebackMark = "stack traceback:";
    const size_t traceback = FindAfterStart(detail, tracebackMark);
    // For a script error the reason is cut again from the full detail, replacing the one set
    // above, because " at " may also occur in the script's own message.
    if (report.name == "LuaScriptException" && Contains(detail, ".lua") && traceback != none) {
        report.reason = detail.substr(0, traceback);
        report.stackTrace.append("\n").append(
            Trim(Replace(detail.substr(traceback + tracebackMark.size()), " [", " \n[")));
    }
}

bool SaysNothing(std::string_view line) {
    line = Trim(line);
    return line.empty() || line.starts_with("System.Collections.Generic.") || line.starts_with("ShimEnumerator") ||
           line.starts_with("Noxel") || Contains(line, "..ctor");
}

std::string RewriteFrame(std::string_view line) {
    const std::string lowered = Strings::ToLower(line);
    const size_t at = FindAfterStart(lowered, "(at");
    const size_t assets = FindAfterStart(lowered, "/assets/");
    // With both marks, "Foo:Bar() (at C:/x/Assets/A.cs:12)" becomes "Foo.Bar() (at
    // /Assets/A.cs:12)": the folder before Assets goes, and the colon before the line number
    // stays. Without them every colon becomes a dot.
    if (at == none || assets == none)
        return Replace(line, ":", ".");
    return Replace(line.substr(0, at), ":", ".").append("(at ").append(line.substr(assets));
}

}

CrashReport CrashReport::FromMessage(LogSeverity severity, const std::string& message, std::string stackTrace) {
    constexpr std::string_view unhandledMark = "Unhandled Exception:";
    CrashReport report{.stackTrace = std::move(stackTrace)};
    if (severity == LogSeverity::LogException && Contains(message, "Exception")) {
        if (const auto split = SplitNameAndRest(message))
            std::tie(report.name, report.reason) = *split;
    } else if (severity == LogSeverity::LogError && message.starts_with(unhandledMark)) {
        if (const auto split = SplitNameAndRest(Trim(std::string_view(message).substr(unhandledMark.size()))))
            ReadUnhandled(split->first, split->second, report);
    }
    if (report.reason.empty())
        report.reason = message;
    if (report.name.empty())
        report.name = "Vantel" + Value(severity).ToString();
    return report;
}

std::string CrashReport::RewriteTrace(std::string_view stackTrace) {
    std::string rewritten;
    for (const std::string& line : Strings::Split(stackTrace, "\n"))
        if (!SaysNothing(line))
            rewritten += RewriteFrame(line) + "\n";
    return rewritten;
}

}
