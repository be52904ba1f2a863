#include "platform/engine/render/shader_source.h"

#include "platform/runtime/strings.h"

#include <fmt/format.h>

#include <algorithm>

namespace qx::Engine {

namespace {

using Words = std::vector<std::string>;

/// The place of the word among the choices, which are in the order of an enumeration.
template <class Choice>
Choice Choose(std::string_view word, std::initializer_list<std::string_view> choices) {
    // The index becomes the value, so a list must follow its enumeration: "write" is at index 1,
    // which is Depth::Write. For a bool, the first word means false and the second true.
    const auto found = std::ranges::find(choices, word);
    if (found == choices.end())
        throw FormatException(fmt::format("Expected one of {}, not \"{}\".", fmt::join(choices, ", "), word));
    return static_cast<Choice>(found - choices.begin());
}

// Needs at least three words, which ReadDeclaration makes sure of.
void ReadPragma(const Words& words, ShaderSource& source) {
    enum class Pragma { Name, Blend, Depth, Cull, Lighting, Flatten };
    switch (Choose<Pragma>(words[1], {"name", "blend", "depth", "cull", "lighting", "flatten"})) {
    case Pragma::Name:
        // Puts a name with spaces back together, such as "UI/Default Font", which arrives as two
        // words. Runs of separators become one space.
        source.name = fmt::format("{}", fmt::join(words.begin() + 2, words.end(), " "));
        break;
    case Pragma::Blend:
        source.blend = Choose<ShaderSource::Blend>(words[2], {"alpha", "additive", "off"});
        break;
    case Pragma::Depth:
        source.depth = Choose<ShaderSource::Depth>(words[2], {"test", "write", "off"});
        break;
    case Pragma::Cull:
        source.cullsBackFaces = Choose<bool>(words[2], {"off", "back"});
        break;
    case Pragma::Lighting:
        source.isLitAtCorners = Choose<bool>(words[2], {"pixels", "corners"});
        break;
    case Pragma::Flatten:
        if (words.size() != 5)
            throw FormatException("A flattening names a vec4 property, the height it lays vertices at and the lowest "
                                  "height that it lays down.");
        source.flattening =
            ShaderSource::Flattening{words[2], Strings::ParseFloat(words[3]), Strings::ParseFloat(words[4])};
        break;
    }
}

void ReadProperty(const Words& words, ShaderSource& source) {
    const auto kind = Choose<ShaderSource::Kind>(words[1], {"float", "vec4", "sampler2D"});
    // `_MainTex` and `_Color` are there from the start, so declaring either again raises too.
    if (source.FindProperty(words[2]))
        throw FormatException(fmt::format("There is a property {} already.", words[2]));
    // Values left out are 0: `uniform vec4 _Tint = 1, 0.5;` gives 1, 0.5, 0, 0.
    const auto number = [&](size_t index) {
        return 3 + index < words.size() ? Strings::ParseFloat(words[3 + index]) : 0;
    };
    source.properties.push_back({words[2], kind, {number(0), number(1), number(2), number(3)}});
}

/// False for a line of code.
bool ReadDeclaration(std::string_view line, ShaderSource& source) {
    // With `=`, `,` and `;` as separators, `uniform float _Amount = 1;` becomes four words, the
    // value at index 3. A trailing comment is cut off first.
    const Words words = Strings::Split(line.substr(0, line.find("//")), " \t\r=,;", Strings::EmptyFields::Drop);
    if (words.size() < 3)
        return false;
    if (words[0] == "#pragma")
        ReadPragma(words, source);
    else if (words[0] == "uniform")
        ReadProperty(words, source);
    else
        return false;
    return true;
}

/// Whether the line opens the vertex part or goes back to the pixel's code, as `#pragma vertex` and `#pragma pixel`.
std::optional<bool> ReadPart(std::string_view line) {
    const Words words = Strings::Split(line.substr(0, line.find("//")), " \t\r", Strings::EmptyFields::Drop);
    if (words.size() != 2 || words[0] != "#pragma" || (words[1] != "vertex" && words[1] != "pixel"))
        return std::nullopt;
    return words[1] == "vertex";
}

}

ShaderSource ShaderSource::Parse(std::string_view text) {
    ShaderSource source;
    // White as the first `_Color` leaves the vertex colour as it is.
    source.properties = {{"_MainTex", Kind::Texture, {}}, {"_Color", Kind::Vector, Vector4::one()}};
    int lineNumber = 0;
    bool isVertexPart = false;
    for (const std::string& line : Strings::Split(text, "\n")) {
        ++lineNumber;
        try {
            // Each part keeps every line, blank where the other part has it, so that the compiler's line numbers
            // are those of the text.
            if (const std::optional<bool> part = ReadPart(line)) {
                isVertexPart = *part;
                source.code += "\n";
                source.vertexCode += "\n";
                continue;
            }
            // Declarations count in either part, and go to the same list of properties.
            const bool isDeclaration = ReadDeclaration(line, source);
            (isVertexPart ? source.vertexCode : source.code) += isDeclaration ? "\n" : line + "\n";
            (isVertexPart ? source.code : source.vertexCode) += "\n";
            // One line that is not blank is enough, and later lines cannot undo it.
            source.movesVertices |=
                isVertexPart && !isDeclaration && line.find_first_not_of(" \t\r") != std::string::npos;
        } catch (const Exception& error) {
            throw FormatException(fmt::format("Line {} of the shader: {}", lineNumber, error.Message()));
        }
    }
    // The property may be declared after the promise.
    if (source.flattening) {
        const Property* direction = source.FindProperty(source.flattening->direction);
        if (!direction || direction->kind != Kind::Vector)
            throw FormatException(
                fmt::format("The flattening's direction {} is not a vec4 property.", source.flattening->direction));
    }
    return source;
}

// The pointer leads into `properties`, so it holds only until that vector grows or goes away.
const ShaderSource::Property* ShaderSource::FindProperty(std::string_view propertyName) const {
    const auto found = std::ranges::find(properties, propertyName, &Property::name);
    return found == properties.end() ? nullptr : &*found;
}

}
