/*
 * Holds the current quality level as one process-wide index into the fixed list of names.
 */
#include "engine/application/QualitySettings.h"

#include "engine/core/Log.h"

namespace engine {
namespace {

int TheLevel = QualitySettings::High;

} // namespace

const std::vector<std::string>& QualitySettings::Names() {
    static const std::vector<std::string> names{"Low", "Medium", "High"};
    return names;
}

int QualitySettings::GetQualityLevel() {
    return TheLevel;
}

void QualitySettings::SetQualityLevel(int level) {
    // With three names only 0 to 2 pass, which keeps the unchecked index in LevelName within
    // range.
    if (level < 0 || level >= static_cast<int>(Names().size())) {
        Log::Warning("QualitySettings: there is no quality level " + std::to_string(level) + "; keeping " +
                     std::string(LevelName()));
        return;
    }
    TheLevel = level;
}

} // namespace engine
