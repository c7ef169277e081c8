/*
 * Runs BuildAppIcons into temporary folders and inspects what it wrote. The first test uses the
 * real assets and compares each PNG with a fresh rendering of the SVG written beside it. The
 * second gives it small asset folders with one faulty drawing each and expects a PipelineError and
 * an untouched output folder.
 */
#include "tools/gridgami-assets/generators/AppIcons.h"

#include "engine/image/PngCodec.h"
#include "tests/engine/storage/TemporaryFolder.h"
#include "tools/gridgami-assets/art/SvgTemplate.h"
#include "tools/gridgami-assets/core/PipelineError.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace gridgami::pipeline {
namespace {

using engine::test::ReadRaw;
using engine::test::TemporaryFolder;
using engine::test::WriteRaw;

const std::filesystem::path Assets = GRIDGAMI_ASSETS_DIR;

// Views the file's bytes in place for the decoder, so the string has to outlive the call. A
// decoding error is thrown with the file name in front, and the image is moved out of the result.
engine::Image DecodeFile(const std::filesystem::path& file) {
    const std::string bytes = ReadRaw(file);
    engine::DecodeResult decoded =
        engine::PngCodec::Decode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
    if (!decoded)
        throw std::runtime_error(file.string() + ": " + decoded.Error());
    return std::move(decoded).Value();
}

// Every bitmap is the scalable icon itself rasterised, so the desktop shows one drawing at every size; the
// rounded tile leaves the corners clear and the sheet covers the middle.
TEST(AppIcons, EveryBitmapIsTheWrittenScalableIconAtItsSize) {
    TemporaryFolder output;
    BuildAppIcons(Assets, output.Path());
    const std::string svg = ReadRaw(output / "scalable/apps/gridgami.svg");
    ASSERT_FALSE(svg.empty());
    EXPECT_EQ(svg.find("{{"), std::string::npos) << "a colour placeholder was left unfilled";
    for (const int size : AppIconSizes) {
        SCOPED_TRACE(size);
        const std::string side = std::to_string(size);
        const engine::Image icon = DecodeFile(output / (side + "x" + side) / "apps/gridgami.png");
        ASSERT_EQ(icon.Width(), size);
        ASSERT_EQ(icon.Height(), size);
        // Renders the SVG that was written to the output, with its colours already filled in, not
        // the template in the assets.
        const engine::Image expected = RenderSvg(svg, size, size, "scalable icon");
        // This form of std::equal takes its length from the icon alone, so the size checks above
        // have to come first.
        EXPECT_TRUE(std::equal(icon.Pixels().begin(), icon.Pixels().end(), expected.Pixels().begin()));
        EXPECT_EQ(icon.GetPixel(0, 0).a, 0);
        EXPECT_EQ(icon.GetPixel(size - 1, size - 1).a, 0);
        EXPECT_EQ(icon.GetPixel(size / 2, size / 2).a, 255);
    }
}

TEST(AppIcons, AFaultyDrawingFailsNamingWhatIsWrongAndWritesNothing) {
    struct Case {
        const char* Name;
        const char* Drawing; // nullptr: no drawing at all
        const char* Expected;
    };
    const std::vector<Case> cases = {
        {"missing drawing", nullptr, "gridgami.svg"},
        {"colour not in the palette", R"(<svg xmlns="http://www.w3.org/2000/svg"><rect fill="{{Teal}}"/></svg>)",
         "{{Teal}}"},
        {"not SVG", "<svg", "invalid SVG"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        TemporaryFolder assets;
        TemporaryFolder output;
        // copy_file does not create folders, so art must exist before the palette is copied into
        // it.
        std::filesystem::create_directories(assets / "art/icon");
        // The real palette is used, so the drawing is the only thing at fault in each case.
        std::filesystem::copy_file(Assets / "art/palette.json", assets / "art/palette.json");
        if (test.Drawing != nullptr)
            WriteRaw(assets / "art/icon/gridgami.svg", test.Drawing);
        try {
            BuildAppIcons(assets.Path(), output.Path());
            ADD_FAILURE() << "no error";
        } catch (const PipelineError& error) {
            EXPECT_NE(std::string(error.what()).find(test.Expected), std::string::npos) << error.what();
        }
        // Stands after the catch so that the output folder is checked whether or not an error was
        // thrown.
        EXPECT_TRUE(std::filesystem::is_empty(output.Path())) << "an icon was written from a faulty drawing";
    }
}

} // namespace
} // namespace gridgami::pipeline
