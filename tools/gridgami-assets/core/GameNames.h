#pragma once

#include <string>
#include <vector>

namespace gridgami::pipeline {

// One drawable shape as the asset set names it.
struct ShapeNames {
    std::string figure;     // the GameFigure name, for example "SmallLeftTopTriangle"
    std::string maskStem;   // placed-shape sprite stem, for example "mask_triangle_4"
    std::string buttonStem; // shape-button image stem, for example "triangle_3"
};

// Every name the game builds from its patterns, taken from the game's own data model so the pack and the game
// cannot drift apart. Colours and themes are given by their exact enumeration names.
std::vector<std::string> DrawableColorNames();
std::vector<std::string> ThemeNames();
std::vector<ShapeNames> Shapes();
int TasksPerTheme();

std::string Lower(std::string text);

std::string PlacedShapeSprite(const ShapeNames& shape, const std::string& color);
std::string ShapeButtonSprite(const ShapeNames& shape, const std::string& color);
// light is "light" or "lightBlue".
std::string ShapeHighlightSprite(const ShapeNames& shape, const std::string& light);
std::string ColorButtonSprite(const std::string& color);

std::string TaskTexturePath(const std::string& theme, int task);
// The resource path of a task's design text, which the game compares a copy with.
std::string TaskDesignPath(const std::string& theme, int task);
std::string TaskAtlasPath(const std::string& theme);
// The sprite the button of `task` shows, made of that task's picture: the game names it by the picture number
// the button shows, which is not always the task's own.
std::string TaskButtonSprite(const std::string& theme, int task);
std::string ThemeImagePath(const std::string& theme);
std::string ThemeTitleSprite(const std::string& theme);
std::string GalleryFrameSprite();
std::string GalleryFrameLightSprite();
std::string TextAtlasPath(const std::string& languageCode);

} // namespace gridgami::pipeline
