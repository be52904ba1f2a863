#pragma once

#include "platform/engine/canvas/text/text.h"

namespace qx {

/// A text that is drawn with the line spacing of the build's language, in place of its own.
class REFLECT TextAdjustLanguageLineSpacing : public Engine::UI::Text {
public:
    class REFLECT SERIALIZED LanguageLineSpacing final : public Object {
    public:
        /// A whole distribution flag, such as "lang_ar".
        std::string language;
        float lineSpacing = 1;
    };

    /// It is read once, when a spacing is first needed.
    Array<Ref<LanguageLineSpacing>> languageLineSpacingList;

    /// The last distribution flag that starts with "lang_".
    std::optional<std::string> GetValidLanguage() const;
    /// 1 for a language that is not listed.
    float GetLineSpacingWithLanguage(const std::string& language);
    Engine::TextGenerationSettings GetGenerationSettingsPlus(Engine::Vector2 extents);

protected:
    void OnPopulateMesh(const Ref<Engine::UI::VertexHelper>& mesh) override;

private:
    Dictionary<std::string, float> _languageLineSpacingMap = nullptr;
};

}
