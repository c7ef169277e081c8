/*
 * Turns each theme's task designs into pack entries: the design text itself, a picture of it on
 * paper, a button sprite and, for one chosen task, the theme's card. BuildTaskArt works theme by
 * theme: it reads the accent colour and card task, then parses each design and draws it through
 * DrawShapes, which the picture and the card share. The button is made from the finished picture,
 * not from the design. Shape sprites come from context.placed, so that has to be filled before
 * anything here draws a design.
 */
#include "tools/gridgami-assets/generators/TaskArt.h"

#include "tools/gridgami-assets/art/Canvas.h"
#include "tools/gridgami-assets/art/ImageEffects.h"
#include "tools/gridgami-assets/art/SvgTemplate.h"
#include "tools/gridgami-assets/core/Files.h"
#include "tools/gridgami-assets/core/PipelineError.h"

#include <algorithm>
#include <numbers>

namespace gridgami::pipeline {
namespace {

constexpr int Cell = ShapeArt::CellPixels;
constexpr int SheetWidth = TaskDesign::Columns * Cell;
constexpr int SheetHeight = TaskDesign::Rows * Cell;

struct ThemeStyle {
    std::string accent;
    int cardTask = 1;
};

// A missing cardTask reads as 0, which the range check below rejects, so the field is required in
// practice. BuildTaskArt relies on that range to get exactly one card per theme.
ThemeStyle LoadThemeStyle(const BuildContext& context, const std::string& theme) {
    const std::filesystem::path path = context.Art() / "themes.json";
    const nlohmann::json themes = ReadJsonFile(path);
    // The lookup on a const json object does not insert, and a missing key there is undefined
    // behaviour, so this test has to come first.
    if (!themes.contains(theme))
        throw PipelineError(path.string() + ": no entry for the theme " + theme);
    const nlohmann::json& entry = themes[theme];
    ThemeStyle style{entry.value("accent", ""), entry.value("cardTask", 0)};
    // The returned colour is dropped; the call is made for its lookup, so that a bad accent name
    // stops the build here, before any drawing.
    context.palette.Drawable(style.accent);
    if (style.cardTask < 1 || style.cardTask > TasksPerTheme())
        throw PipelineError(path.string() + ": " + theme + ".cardTask must be a task number 1 to " +
                            std::to_string(TasksPerTheme()));
    return style;
}

// The theme goes through Lower both as folder and inside the file name, so the two must match on
// disk. BuildTaskArt uses the same path for the raw copy, which keeps the parsed file and the
// packed file the same one.
std::filesystem::path DesignFile(const BuildContext& context, const std::string& theme, int task) {
    return context.assets / "tasks" / Lower(theme) / ("task_" + Lower(theme) + "_" + std::to_string(task) + ".txt");
}

// ParseFile returns either a design or an error as a variant; the error is turned into an
// exception here, so callers only ever hold a complete design.
TaskDesign LoadDesign(const BuildContext& context, const std::string& theme, int task) {
    const std::filesystem::path path = DesignFile(context, theme, task);
    auto parsed = TaskDesign::ParseFile(path);
    if (auto* error = std::get_if<TaskDesignError>(&parsed))
        throw PipelineError(error->ToString());
    return std::get<TaskDesign>(std::move(parsed));
}

// Only builds the path; the caller fills or clips it. Cairo joins each arc to the next with a
// straight line, which makes the four sides, and the new sub-path prevents a stray line from an
// earlier point. The radius should be at most half the shorter side, or the arcs overlap.
void RoundedRectangle(cairo_t* context, double x, double y, double width, double height, double radius) {
    cairo_new_sub_path(context);
    cairo_arc(context, x + width - radius, y + radius, radius, -std::numbers::pi / 2, 0);
    cairo_arc(context, x + width - radius, y + height - radius, radius, 0, std::numbers::pi / 2);
    cairo_arc(context, x + radius, y + height - radius, radius, std::numbers::pi / 2, std::numbers::pi);
    cairo_arc(context, x + radius, y + radius, radius, std::numbers::pi, 3 * std::numbers::pi / 2);
    cairo_close_path(context);
}

void SetSource(cairo_t* context, Rgb color, double alpha = 1.0) {
    cairo_set_source_rgba(context, color.r / 255.0, color.g / 255.0, color.b / 255.0, alpha);
}

// Paper with faint cell lines. The lines sit on cell boundaries, so shapes drawn over them cover them exactly.
void PaintPaper(const BuildContext& context, Canvas& canvas) {
    // The opaque fill comes first because it covers the whole canvas, including anything drawn
    // earlier.
    cairo_t* cr = canvas.Context();
    // Bluish rather than white, so White is a paint that shows.
    const Rgb board = context.palette.Interface("Board");
    SetSource(cr, board);
    cairo_paint(cr);
    SetSource(cr, Palette::Dark(board), 0.35);
    // Starts at 1, so only inner boundaries get a line. Each is 2 pixels wide and straddles its
    // boundary: with 71-pixel cells the first covers x 70 and 71, one pixel in each neighbouring
    // cell.
    for (int column = 1; column < TaskDesign::Columns; ++column)
        cairo_rectangle(cr, column * Cell - 1, 0, 2, canvas.Height());
    for (int row = 1; row < TaskDesign::Rows; ++row)
        cairo_rectangle(cr, 0, row * Cell - 1, canvas.Width(), 2);
    // All lines are filled as one path, so the translucent colour is laid down once where they
    // cross; filling them one by one would leave darker dots there.
    cairo_fill(cr);
}

// Empty cells are skipped, leaving what is already on the canvas. ThemeCard depends on this to get
// the shapes without any paper.
void DrawShapes(const BuildContext& context, const TaskDesign& design, Canvas& canvas) {
    for (int row = 0; row < TaskDesign::Rows; ++row)
        for (int column = 0; column < TaskDesign::Columns; ++column) {
            const TaskDesign::Cell& cell = design.At(row, column);
            if (!cell.IsEmpty())
                canvas.DrawImage(context.placed.Get(ToString(cell.Figure), ToString(cell.Color)), column * Cell,
                                 row * Cell);
        }
}

engine::Image TaskButton(const BuildContext& context, const engine::Image& picture, const std::string& accent) {
    const SvgTemplate frame = SvgTemplate::Load(context.Art() / "tasks" / "task_button.svg");
    constexpr int Width = 300;
    constexpr int Height = 264;
    Canvas canvas(Width, Height);
    canvas.DrawImage(frame.Render(context.palette.TemplateValuesFor(accent), Width, Height), 0, 0);
    constexpr double Inset = 10.0;
    // Fits the picture to 260 pixels of width, so one 520 wide is drawn at 0.5. The height follows
    // from the same factor and is not checked against the frame.
    const double scale = (280.0 - 2 * Inset) / picture.Width();
    cairo_save(canvas.Context());
    RoundedRectangle(canvas.Context(), 10 + Inset, 6 + Inset, picture.Width() * scale, picture.Height() * scale, 18);
    // A cairo clip can only shrink, so the save and restore around it are what lift it again. It
    // rounds the corners of the square-cornered picture.
    cairo_clip(canvas.Context());
    canvas.DrawImage(picture, 10 + Inset, 6 + Inset, scale);
    cairo_restore(canvas.Context());
    return canvas.ToImage();
}

// The design's shapes alone, cropped to the cells they fill, on a backdrop in the theme's colour.
engine::Image ThemeCard(const BuildContext& context, const TaskDesign& design, const std::string& accent) {
    // The bounds start inside out, so the first filled cell sets all four. If bottom is still -1
    // afterwards, the design has no shapes, and the code below falls back to a single blank cell
    // instead of a negative size.
    int top = TaskDesign::Rows, bottom = -1, left = TaskDesign::Columns, right = -1;
    for (int row = 0; row < TaskDesign::Rows; ++row)
        for (int column = 0; column < TaskDesign::Columns; ++column)
            if (!design.At(row, column).IsEmpty()) {
                top = std::min(top, row);
                bottom = std::max(bottom, row);
                left = std::min(left, column);
                right = std::max(right, column);
            }
    Canvas shapes(SheetWidth, SheetHeight);
    DrawShapes(context, design, shapes);
    const engine::Image all = shapes.ToImage();
    const int width = bottom < 0 ? Cell : (right - left + 1) * Cell;
    const int height = bottom < 0 ? Cell : (bottom - top + 1) * Cell;
    engine::Image cropped(width, height);
    if (bottom >= 0)
        cropped.CopyFrom(all, {left * Cell, SheetHeight - (bottom + 1) * Cell, width, height}, 0, 0);

    constexpr int CardWidth = 520;
    constexpr int CardHeight = 420;
    const SvgTemplate backdrop = SvgTemplate::Load(context.Art() / "tasks" / "theme_card.svg");
    Canvas card(CardWidth, CardHeight);
    card.DrawImage(backdrop.Render(context.palette.TemplateValuesFor(accent), CardWidth, CardHeight), 0, 0);
    // Fits the crop into 400 x 300 and may enlarge it. Three by two cells of 71 pixels are 213 x
    // 142, so the width decides: scale 1.88, drawn about 400 x 267 at x 60, y 57.
    const double scale = std::min(400.0 / width, 300.0 / height);
    const double x = (CardWidth - width * scale) / 2;
    const double y = 40 + (300 - height * scale) / 2;
    // The shadow goes down before the shapes and 8 pixels lower, so only its lower edge and
    // blurred rim show around them.
    card.DrawImage(BlurAlpha(Silhouette(cropped, context.palette.Interface("Shadow"), 0.3), 5), x, y + 8, scale);
    card.DrawImage(cropped, x, y, scale);
    return card.ToImage();
}

} // namespace

engine::Image RenderTaskPicture(const BuildContext& context, const TaskDesign& design) {
    Canvas canvas(SheetWidth, SheetHeight);
    PaintPaper(context, canvas);
    DrawShapes(context, design, canvas);
    return canvas.ToImage();
}

void BuildTaskArt(BuildContext& context) {
    std::vector<engine::Image> pictures;
    std::vector<engine::Image> buttonImages;
    for (const std::string& theme : ThemeNames()) {
        const ThemeStyle style = LoadThemeStyle(context, theme);
        Atlas buttons(TaskAtlasPath(theme));
        for (int task = 1; task <= TasksPerTheme(); ++task) {
            const TaskDesign design = LoadDesign(context, theme, task);
            // The file's own bytes are packed, not a rewritten design, and only after LoadDesign
            // has accepted them.
            context.pack.AddFile(TaskDesignPath(theme, task) + ".txt", ReadBinaryFile(DesignFile(context, theme, task)),
                                 true);
            engine::Image picture = RenderTaskPicture(context, design);
            context.pack.AddTexture(TaskTexturePath(theme, task), picture);
            engine::Image button = TaskButton(context, picture, style.accent);
            // The atlas takes the button by move, so the grid needs its own copy; without contact
            // sheets that copy is not made.
            if (context.sheets != nullptr)
                buttonImages.push_back(button.Clone());
            buttons.Add({TaskButtonSprite(theme, task), std::move(button)});
            if (task == style.cardTask)
                context.pack.AddTexture(ThemeImagePath(theme), ThemeCard(context, design, style.accent));
            // The move comes last because the texture and the button above still read the picture.
            pictures.push_back(std::move(picture));
        }
        context.AddAtlas(buttons);
    }
    Canvas sheet(SheetWidth, SheetHeight);
    PaintPaper(context, sheet);
    context.pack.AddTexture(SheetBackgroundPath, sheet.ToImage());

    // One row per theme, one column per task, for judging the pictures by eye: large enough to see every cell,
    // and the buttons at the size the default 1280 x 800 window shows them (two thirds of the design size).
    if (context.sheets != nullptr) {
        // Points into the vectors without copying images. The pointers hold only while the vectors
        // do not grow, so the grids are built after the theme loop.
        const auto pointers = [](const std::vector<engine::Image>& images) {
            std::vector<const engine::Image*> all;
            for (const engine::Image& image : images)
                all.push_back(&image);
            return all;
        };
        context.sheets->AddGrid("task_pictures", pointers(pictures), TasksPerTheme(), 280, 240);
        context.sheets->AddGrid("task_buttons", pointers(buttonImages), TasksPerTheme(), 200, 176);
    }
}

} // namespace gridgami::pipeline
