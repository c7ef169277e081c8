#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The rendering quality levels, lowest first; the app lowers the level on small screens and the renderer may
// read it. Process-wide; main thread only.
class QualitySettings {
public:
    static constexpr int Low = 0;
    static constexpr int Medium = 1;
    static constexpr int High = 2;

    // "Low", "Medium", "High": index = level.
    static const std::vector<std::string>& Names();
    // High until set.
    static int GetQualityLevel();
    // A level outside the names is refused with a warning and changes nothing.
    static void SetQualityLevel(int level);
    static std::string_view LevelName() { return Names()[static_cast<std::size_t>(GetQualityLevel())]; }
};

} // namespace engine
