/*
 * Turns the game's enumerations, tables and format patterns into the sprite names and resource
 * paths that the asset set uses. The list functions give the colours, themes and shapes to loop
 * over, and their strings are then passed to the name functions, which join them with a prefix or
 * put them into a pattern. Nothing is stored between calls. Colours and themes come in with their
 * enumeration spelling, and the name functions lower the case where the pattern needs it.
 */
#include "tools/gridgami-assets/core/GameNames.h"

#include "game/Scripts/GameConsts.h"
#include "game/Scripts/Pages/Drawing/DataManager.h"
#include "game/Scripts/Pages/Drawing/GameColor.h"
#include "game/Scripts/Pages/Drawing/GameFigure.h"
#include "game/Scripts/Pages/Drawing/GameTheme.h"

#include <algorithm>
#include <cctype>

namespace gridgami::pipeline {

std::vector<std::string> DrawableColorNames() {
    std::vector<std::string> names;
    for (const GameColor color : DrawableColors)
        names.push_back(ToString(color));
    return names;
}

std::vector<std::string> ThemeNames() {
    std::vector<std::string> names;
    for (const std::string_view name : EnumNames<GameTheme>::Values)
        names.emplace_back(name);
    return names;
}

std::vector<ShapeNames> Shapes() {
    std::vector<ShapeNames> shapes;
    // Each figure in MasksMap must also be a key of FigureImagesMap, because its button stem is
    // looked up there with at().
    for (const auto& [figure, maskStem] : DataManager::MasksMap)
        shapes.push_back(
            {ToString(figure), std::string(maskStem), std::string(DataManager::FigureImagesMap.at(figure))});
    return shapes;
}

int TasksPerTheme() {
    // The qualifier is needed: inside this namespace the plain name means this function, not the
    // game's constant.
    return gridgami::TasksPerTheme;
}

std::string Lower(std::string text) {
    // Taking unsigned char keeps bytes above 127 from reaching std::tolower as negative values,
    // which is undefined behaviour.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string PlacedShapeSprite(const ShapeNames& shape, const std::string& color) {
    return shape.maskStem + "_" + Lower(color);
}

std::string ShapeButtonSprite(const ShapeNames& shape, const std::string& color) {
    return GameConsts::Format(GameConsts::DrawingFigureButtonExp, shape.buttonStem, Lower(color));
}

std::string ShapeHighlightSprite(const ShapeNames& shape, const std::string& light) {
    // The light suffix keeps its case, so "lightBlue" stays as it is, unlike the colours in the
    // other sprite names.
    return GameConsts::Format(GameConsts::DrawingFigureButtonLightExp, shape.buttonStem) + "_" + light;
}

std::string ColorButtonSprite(const std::string& color) {
    return "cut_color_" + Lower(color);
}

std::string TaskTexturePath(const std::string& theme, int task) {
    return GameConsts::Format(GameConsts::DrawingTasksPathExp, Lower(theme)) +
           GameConsts::Format(GameConsts::DrawingTaskExp, Lower(theme), task);
}

std::string TaskDesignPath(const std::string& theme, int task) {
    // Differs from TaskTexturePath in the folder pattern alone; both use the same file part for a
    // given theme and task.
    return GameConsts::Format(GameConsts::DrawingTaskDesignsPathExp, Lower(theme)) +
           GameConsts::Format(GameConsts::DrawingTaskExp, Lower(theme), task);
}

std::string TaskAtlasPath(const std::string& theme) {
    // The theme goes in with its enumeration spelling here, while the task paths and the button
    // sprites lower it.
    return std::string(GameConsts::TaskButtonBgAtlasPath) + GameConsts::Format(GameConsts::TaskButtonBgAtlasExp, theme);
}

std::string TaskButtonSprite(const std::string& theme, int task) {
    const auto& names = EnumNames<GameTheme>::Values;
    const auto known = std::find(names.begin(), names.end(), theme);
    // The position in Values is cast to GameTheme, so the names must stand in enumerator order
    // from zero: the third name has index 2 and becomes the theme with value 2. A theme that is
    // not in the list keeps the task's own number.
    const int picture =
        known == names.end() ? task : TaskPictureNumber(static_cast<GameTheme>(known - names.begin()), task);
    return GameConsts::Format(GameConsts::TaskButtonBgNameExp, Lower(theme), picture);
}

std::string ThemeImagePath(const std::string& theme) {
    return std::string(GameConsts::ThemeImagesPath) + std::string(GameConsts::ThemeImageNamePrefix) + Lower(theme);
}

std::string ThemeTitleSprite(const std::string& theme) {
    return std::string(GameConsts::ThemeButtonNamePrefix) + Lower(theme);
}

std::string GalleryFrameSprite() {
    return std::string(GameConsts::GalleryBgName);
}

std::string GalleryFrameLightSprite() {
    return std::string(GameConsts::GalleryLightBgName);
}

std::string TextAtlasPath(const std::string& languageCode) {
    const std::string name = std::string(GameConsts::LocalizedAtlasName) + languageCode;
    return std::string(GameConsts::TaskButtonBgAtlasPath) + name + "/" + name;
}

} // namespace gridgami::pipeline
