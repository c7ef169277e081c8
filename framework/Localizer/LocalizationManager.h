#pragma once

#include "engine/application/SystemLanguage.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace BrightloomLib {

class AppLocalizer;

// The short language codes that name the per-language content ("texts_" + code atlases).
class LocalizationManager {
public:
    static const std::map<engine::SystemLanguage, std::string>& LanguageMapping();

    // "en" for default values, no localizer or an unsupported language; otherwise the language's code (empty for
    // a supported language that has none).
    static std::string GetCurrentLanguageExtension(const AppLocalizer* appLocalizer);
    // The language a code of LanguageMapping names ("he" -> Hebrew); nullopt for any other text.
    static std::optional<engine::SystemLanguage> LanguageOfCode(std::string_view code);
};

} // namespace BrightloomLib
