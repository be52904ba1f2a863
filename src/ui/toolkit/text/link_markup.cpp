/*
 * Scans a text by hand for link and picture tags and returns them in the order in which they
 * stand. FindLinks jumps from one search hit to the next. FindPictures calls TakePicture
 * repeatedly on a shrinking rest, which is always a tail of the whole text, so that positions
 * follow from the difference in length.
 */
#include "ui/toolkit/text/link_markup.h"

#include "platform/runtime/strings.h"

namespace qx::LinkMarkup {

namespace {

using Text = std::u16string_view;

constexpr Text endsOfTarget = u"> \t\n\v\f\r\u0085\u00A0\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006\u2007\u2008"
                              u"\u2009\u200A\u2028\u2029\u202F\u205F\u3000";

/// The two Take functions move `rest` past what they find at its start.
bool Take(Text& rest, Text wanted) {
    const bool isThere = rest.starts_with(wanted);
    rest.remove_prefix(isThere ? wanted.size() : 0);
    return isThere;
}

/// "12", "1.5" or ".5", perhaps with "%"; empty for anything else.
Text TakeNumber(Text& rest) {
    const Text start = rest;
    const auto takeDigits = [&] { return Take(rest, rest.substr(0, rest.find_first_not_of(u"0123456789"))); };
    const auto taken = [&] { return start.substr(0, start.size() - rest.size()); };
    takeDigits();
    if (Take(rest, u"."))
        takeDigits();
    if (taken().empty() || taken().ends_with(u'.'))
        return {};
    Take(rest, u"%");
    return taken();
}

/// What follows a picture's name. Gives the size as it is written, or nothing when the form is wrong.
Text TakeMeasures(Text& rest) {
    const Text size = Take(rest, u" size=") ? TakeNumber(rest) : Text();
    // The width must be a well-formed number, but its value is dropped.
    return Take(rest, u" width=") && !TakeNumber(rest).empty() && Take(rest, u" />") ? size : Text();
}

/// Moves `rest` past the next picture's tag.
std::optional<Picture> TakePicture(Text text, Text& rest) {
    constexpr Text opening = u"<quad name=";
    const size_t begin = text.find(opening, text.size() - rest.size());
    if (begin == Text::npos)
        return std::nullopt;
    const size_t name = begin + opening.size();
    // The name is the shortest one of at least one unit that valid measures follow, so it may
    // contain blanks.
    for (size_t nameEnd = name + 1; nameEnd < text.size(); ++nameEnd) {
        rest = text.substr(nameEnd);
        if (const Text size = rest.starts_with(u" size=") ? TakeMeasures(rest) : Text(); !size.empty())
            return Picture{begin, Strings::FromUtf16(text.substr(name, nameEnd - name)),
                           Strings::TryParseFloat(Strings::FromUtf16(size))};
    }
    // Later openings need no try: measures that fit one of them would have ended this name too.
    return std::nullopt;
}

}

std::vector<Link> FindLinks(Text text) {
    constexpr Text opening = u"<a href=\"";
    constexpr Text closing = u"</a>";
    std::vector<Link> links;
    for (size_t next = 0, begin; (begin = text.find(opening, next)) != Text::npos;) {
        next = begin + opening.size();
        // `quoted` still includes the closing quote. In "<a href="x">go</a>" it starts at 9 and
        // has two units, so the label starts at 12. An empty target leaves one unit and is
        // skipped. Without any end the count exceeds the text, and substr cuts it to what is left.
        const Text quoted = text.substr(next, text.find_first_of(endsOfTarget, next) - next);
        if (quoted.size() < 2 || !text.substr(next + quoted.size() - 1).starts_with(u"\">"))
            continue;
        const size_t label = next + quoted.size() + 1;
        const size_t labelEnd = text.find(closing, label);
        // No closing tag follows here, so no later link could be closed either.
        if (labelEnd == Text::npos)
            break;
        next = labelEnd + closing.size();
        links.push_back({begin, next, quoted.substr(0, quoted.size() - 1), text.substr(label, labelEnd - label)});
    }
    return links;
}

std::vector<Picture> FindPictures(Text text) {
    std::vector<Picture> pictures;
    for (Text rest = text; const std::optional<Picture> picture = TakePicture(text, rest);)
        pictures.push_back(*picture);
    return pictures;
}

}
