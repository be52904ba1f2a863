/*
 * Replaces the line spacing in the generation settings each time the mesh is populated, looking it
 * up by the language flag of the build. The flags are read anew for every mesh, while the list of
 * spacings is turned into a map only once.
 */
#include "ui/toolkit/text/text_adjust_language_line_spacing.h"

#include "resources/res_manager.h"

namespace qx {

using namespace Engine;

std::optional<std::string> TextAdjustLanguageLineSpacing::GetValidLanguage() const {
    std::optional<std::string> language;
    for (const std::string& flag : ResManager::GetDistributeFlags())
        if (flag.starts_with("lang_"))
            language = flag;
    return language;
}

float TextAdjustLanguageLineSpacing::GetLineSpacingWithLanguage(const std::string& language) {
    if (language.empty())
        return 1;
    // A null map means not built yet. It becomes an empty map even when the list is null, so the
    // list is not consulted again and later edits to it have no effect.
    if (!_languageLineSpacingMap) {
        _languageLineSpacingMap = {};
        if (languageLineSpacingList)
            for (const Ref<LanguageLineSpacing>& entry : languageLineSpacingList)
                _languageLineSpacingMap.Set(entry->language, entry->lineSpacing);
    }
    return _languageLineSpacingMap.GetOr(language, 1);
}

TextGenerationSettings TextAdjustLanguageLineSpacing::GetGenerationSettingsPlus(Vector2 extents) {
    TextGenerationSettings settings = GetGenerationSettings(extents);
    // Without a language flag the empty string yields 1, not the spacing set on the text.
    settings.lineSpacing = GetLineSpacingWithLanguage(GetValidLanguage().value_or(""));
    return settings;
}

void TextAdjustLanguageLineSpacing::OnPopulateMesh(const Ref<UI::VertexHelper>& mesh) {
    PopulateMeshWith(mesh, GetGenerationSettingsPlus(rectTransform()->rect().size()));
}

}
