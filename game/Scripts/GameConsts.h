#pragma once

#include "game/Scripts/Pages/Drawing/EnumText.h"

#include <array>
#include <concepts>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace gridgami {

// Name and path patterns of the game's assets. `{0}`, `{1}` are filled by Format; the patterns are immutable
// and safe to read from any thread.
class GameConsts {
public:
    static constexpr std::string_view TaskButtonBgNameExp = "cut_{0}_{1}";
    static constexpr std::string_view TaskButtonBgAtlasExp = "Tasks_{0}/Tasks_{0}";
    static constexpr std::string_view TaskButtonBgAtlasPath = "Graphics/Atlases/";
    static constexpr std::string_view ThemeImagesPath = "Graphics/Textures/ThemeImages/";
    static constexpr std::string_view ThemeImageNamePrefix = "cut_image_";
    static constexpr std::string_view ThemeButtonNamePrefix = "cut_name_";
    static constexpr std::string_view DrawingTaskExp = "task_{0}_{1}";
    static constexpr std::string_view DrawingTasksPathExp = "Graphics/Tasks/{0}/";
    // The designs the task pictures are drawn from, as text, so the page can tell when a copy is exact.
    static constexpr std::string_view DrawingTaskDesignsPathExp = "TaskDesigns/{0}/";
    static constexpr std::string_view DrawingFigureButtonExp = "cut_{0}_{1}";
    static constexpr std::string_view DrawingFigureButtonLightExp = "cut_{0}";
    static constexpr std::string_view GalleryBgName = "thumb_bg";
    static constexpr std::string_view GalleryLightBgName = "thumb_bg_light";
    static constexpr std::string_view LocalizedAtlasName = "texts_";

    // Replaces each `{n}` with the n-th argument; `{{` and `}}` stand for braces. Arguments are text, integers,
    // or game enumerations (their exact name). A pattern that names a missing argument or has a stray brace is a
    // programming error and throws std::invalid_argument naming the pattern.
    template <class... Args>
    static std::string Format(std::string_view pattern, const Args&... args) {
        const std::array<std::string, sizeof...(Args)> texts{ArgumentText(args)...};
        return FormatTexts(pattern, texts);
    }

private:
    static std::string FormatTexts(std::string_view pattern, std::span<const std::string> args);

    template <class T>
    static std::string ArgumentText(const T& value) {
        if constexpr (std::is_convertible_v<const T&, std::string_view>)
            return std::string(std::string_view(value));
        else if constexpr (GameEnum<T>)
            return ToString(value);
        else {
            static_assert(std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char>,
                          "Format takes text, integers and game enumerations");
            return std::to_string(value);
        }
    }
};

} // namespace gridgami
