/*
 * Decides which language the app shows. FixLanguage stores a process-wide override that Awake
 * copies into the component's own fields, so GetCurrentLanguage reads a forced language just as it
 * reads one chosen in the scene. Names and languages convert through engine::ToString in both
 * directions, which lets the copied name parse back.
 */
#include "framework/Localizer/AppLocalizer.h"

#include "engine/application/Application.h"
#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"

namespace BrightloomLib {

std::optional<engine::SystemLanguage> AppLocalizer::ParseLanguage(std::string_view name) {
    // The scan relies on Unknown being the highest enumerator and on the values running up from 0;
    // a language numbered after Unknown would not be found.
    for (int i = 0; i <= static_cast<int>(engine::SystemLanguage::Unknown); ++i) {
        const auto language = static_cast<engine::SystemLanguage>(i);
        if (engine::ToString(language) == name)
            return language;
    }
    return std::nullopt;
}

std::optional<engine::SystemLanguage>& AppLocalizer::FixedLanguage() {
    static std::optional<engine::SystemLanguage> language;
    return language;
}

void AppLocalizer::FixLanguage(std::optional<engine::SystemLanguage> language) {
    FixedLanguage() = language;
}

void AppLocalizer::Awake() {
    // The override is taken only here, so a localizer that is already awake keeps its language
    // when FixLanguage is called later.
    if (const auto language = FixedLanguage()) {
        SystemLanguage = false;
        SelectedLanguage = engine::ToString(*language);
    }
}

engine::SystemLanguage AppLocalizer::GetCurrentLanguage() const {
    if (SystemLanguage)
        return engine::Application::GetSystemLanguage();
    if (const auto language = ParseLanguage(SelectedLanguage))
        return *language;
    // Every localized picture asks; one bad scene value must neither take them all down nor flood the log.
    if (_reportedName != SelectedLanguage) {
        _reportedName = SelectedLanguage;
        engine::Log::Error("AppLocalizer: SelectedLanguage \"" + SelectedLanguage +
                           "\" names no language; English is used");
    }
    return engine::SystemLanguage::English;
}

// Callers test this before GetCurrentLanguage, which would log "Default" as a bad name and answer
// English.
bool AppLocalizer::IsDefaultValues() const {
    return !SystemLanguage && SelectedLanguage == DefaultLocalizationName;
}

void AppLocalizer::Reflect(engine::TypeBuilder<AppLocalizer>& type) {
    type.Field("SupportedLanguages", &AppLocalizer::SupportedLanguages)
        .Field("SystemLanguage", &AppLocalizer::SystemLanguage)
        .Field("SelectedLanguage", &AppLocalizer::SelectedLanguage)
        .NotReflected("_reportedName");
}

} // namespace BrightloomLib
