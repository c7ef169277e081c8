#pragma once

#include "engine/application/SystemLanguage.h"
#include "engine/scene/Component.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrightloomLib {

// Which language the app shows: the device's (the locale the platform layer reads) or a fixed one chosen in the
// scene. Lives on the root's object. The language is read again at every call. Main thread only.
class AppLocalizer : public engine::Component {
public:
    static constexpr std::string_view DefaultLocalizationName = "Default";

    std::vector<engine::SystemLanguage> SupportedLanguages;
    bool SystemLanguage = true;
    // The language's name ("Hebrew"), or DefaultLocalizationName for none; read only when SystemLanguage is false.
    std::string SelectedLanguage;

    // A SelectedLanguage that names no language is logged once (naming the value) and reads as English.
    engine::SystemLanguage GetCurrentLanguage() const;
    bool IsDefaultValues() const;

    // Makes every AppLocalizer that wakes from now on use this language, as if the scene chose it (SystemLanguage
    // false); nullopt lets scenes decide again. For the desktop host's --lang.
    static void FixLanguage(std::optional<engine::SystemLanguage> language);

    // "Hebrew" -> Hebrew; nullopt for a name that is no language.
    static std::optional<engine::SystemLanguage> ParseLanguage(std::string_view name);

    static void Reflect(engine::TypeBuilder<AppLocalizer>& type);

protected:
    void Awake() override;

private:
    static std::optional<engine::SystemLanguage>& FixedLanguage();

    mutable std::string _reportedName;
};

} // namespace BrightloomLib
