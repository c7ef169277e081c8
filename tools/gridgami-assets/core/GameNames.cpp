#include "tools/gridgami-assets/core/GameNames.h"

#include <algorithm>
#include <cctype>

namespace gridgami::pipeline {

std::vector<std::string> DrawableColorNames() {
    return {"White", "Black",  "Gray",   "Purple", "Blue", "Mint", "Green",
            "Salat", "Yellow", "Orange", "Beige",  "Red",  "Pink", "Brown"};
}

std::vector<std::string> ThemeNames() {
    return {"Aircraft", "Animals", "Birds", "Desserts",  "Food",
            "Kitchen",  "Plants",  "Ships", "Transport", "Underwater"};
}

std::vector<ShapeNames> Shapes() {
    return {{"SmallLeftTopSector", "mask_circle_1", "circle_1"},
            {"SmallRightTopSector", "mask_circle_3", "circle_3"},
            {"SmallRightBotSector", "mask_circle_4", "circle_4"},
            {"SmallLeftBotSector", "mask_circle_2", "circle_2"},
            {"SmallLeftTopTriangle", "mask_triangle_4", "triangle_3"},
            {"SmallRightTopTriangle", "mask_triangle_1", "triangle_1"},
            {"SmallRightBotTriangle", "mask_triangle_2", "triangle_2"},
            {"SmallLeftBotTriangle", "mask_triangle_3", "triangle_4"},
            {"SmallSquare", "mask_square", "square"}};
}

int TasksPerTheme() {
    return 5;
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string PlacedShapeSprite(const ShapeNames& shape, const std::string& color) {
    return shape.maskStem + "_" + Lower(color);
}

std::string ShapeButtonSprite(const ShapeNames& shape, const std::string& color) {
    return "cut_" + shape.buttonStem + "_" + Lower(color);
}

std::string ShapeHighlightSprite(const ShapeNames& shape, const std::string& light) {
    return "cut_" + shape.buttonStem + "_" + light;
}

std::string ColorButtonSprite(const std::string& color) {
    return "cut_color_" + Lower(color);
}

std::string TaskTexturePath(const std::string& theme, int task) {
    return "Graphics/Tasks/" + Lower(theme) + "/task_" + Lower(theme) + "_" + std::to_string(task);
}

std::string TaskAtlasPath(const std::string& theme) {
    return "Graphics/Atlases/Tasks_" + theme + "/Tasks_" + theme;
}

std::string TaskButtonSprite(const std::string& theme, int task) {
    return "cut_" + Lower(theme) + "_" + std::to_string(task);
}

std::string ThemeImagePath(const std::string& theme) {
    return "Graphics/Textures/ThemeImages/cut_image_" + Lower(theme);
}

std::string ThemeTitleSprite(const std::string& theme) {
    return "cut_name_" + Lower(theme);
}

std::string GalleryFrameSprite() {
    return "thumb_bg";
}

std::string GalleryFrameLightSprite() {
    return "thumb_bg_light";
}

std::string TextAtlasPath(const std::string& languageCode) {
    return "Graphics/Atlases/texts_" + languageCode + "/texts_" + languageCode;
}

} // namespace gridgami::pipeline
