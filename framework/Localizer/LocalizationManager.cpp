/*
 * Translates between languages and the short codes used in content names. One table serves both
 * directions: GetCurrentLanguageExtension looks up the localizer's language in it, and
 * LanguageOfCode searches it by code.
 */
#include "framework/Localizer/LocalizationManager.h"

#include "framework/Localizer/AppLocalizer.h"

#include <algorithm>

namespace BrightloomLib {

const std::map<engine::SystemLanguage, std::string>& LocalizationManager::LanguageMapping() {
    using engine::SystemLanguage;
    // These codes become part of atlas paths, so changing one changes which atlas is requested.
    // Spanish is "sp" here, not the ISO 639-1 "es".
    static const std::map<SystemLanguage, std::string> mapping{
        {SystemLanguage::English, "en"}, {SystemLanguage::German, "de"},     {SystemLanguage::French, "fr"},
        {SystemLanguage::Italian, "it"}, {SystemLanguage::Portuguese, "pt"}, {SystemLanguage::Spanish, "sp"},
        {SystemLanguage::Hebrew, "he"},  {SystemLanguage::Russian, "ru"},
    };
    return mapping;
}

std::string LocalizationManager::GetCurrentLanguageExtension(const AppLocalizer* appLocalizer) {
    if (!appLocalizer || appLocalizer->IsDefaultValues())
        return "en";
    const engine::SystemLanguage language = appLocalizer->GetCurrentLanguage();
    const auto& supported = appLocalizer->SupportedLanguages;
    // With Hebrew current and {English, Russian} supported the answer is "en"; an empty supported
    // list gives "en" for every language.
    if (std::find(supported.begin(), supported.end(), language) == supported.end())
        return "en";
    const auto found = LanguageMapping().find(language);
    return found == LanguageMapping().end() ? std::string() : found->second;
}

std::optional<engine::SystemLanguage> LocalizationManager::LanguageOfCode(std::string_view code) {
    // The codes in the table are distinct, so at most one entry matches. The comparison is exact:
    // "HE" finds nothing.
    for (const auto& [language, known] : LanguageMapping())
        if (known == code)
            return language;
    return std::nullopt;
}

} // namespace BrightloomLib
