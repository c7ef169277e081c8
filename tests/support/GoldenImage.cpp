/*
 * Compares a picture with a stored PNG, pixel by pixel, and either passes, rewrites the stored
 * file or explains the mismatch. The golden is read and decoded first, then sizes are compared,
 * then pixels, with a diff picture painted along the way. Update mode is consulted only once the
 * golden turns out to be missing or different, so a matching golden is left untouched.
 */
#include "tests/support/GoldenImage.h"

#include "engine/image/PngCodec.h"
#include "engine/storage/FileSystem.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

namespace gridgami::testing {
namespace {

bool UpdateRequested() {
    const char* value = std::getenv("GRIDGAMI_UPDATE_GOLDEN");
    return value && std::string_view(value) == "1";
}

// Returns an empty string on success and the error text otherwise, so callers test for emptiness.
// The folder is created first because the output folder, or a golden's subfolder, may not exist
// yet.
std::string WritePng(const engine::Image& image, const std::filesystem::path& file) {
    engine::EncodeResult encoded = engine::PngCodec::Encode(image);
    if (!encoded)
        return "cannot encode " + file.string() + ": " + encoded.Error();
    engine::FileSystem::CreateDirectory(file.parent_path());
    if (!engine::FileSystem::WriteAllBytes(file, encoded.Value()))
        return "cannot write " + file.string();
    return {};
}

// The largest difference over the four channels, not their sum: (10, 20, 30, 255) against (12, 15,
// 30, 255) gives 5. Alpha counts like a colour.
int ChannelDistance(engine::Color32 a, engine::Color32 b) {
    const auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return std::max({d(a.r, b.r), d(a.g, b.g), d(a.b, b.b), d(a.a, b.a)});
}

::testing::AssertionResult Update(const engine::Image& actual, const std::filesystem::path& golden) {
    if (const std::string error = WritePng(actual, golden); !error.empty())
        return ::testing::AssertionFailure() << error;
    return ::testing::AssertionSuccess() << "wrote " << golden.string();
}

} // namespace

::testing::AssertionResult MatchesGolden(const engine::Image& actual, std::string_view name,
                                         GoldenTolerance tolerance) {
    const std::filesystem::path golden = std::filesystem::path(GRIDGAMI_GOLDEN_DIR) / (std::string(name) + ".png");
    const std::filesystem::path output = std::filesystem::path(GRIDGAMI_TEST_OUTPUT_DIR) / "golden";

    const auto bytes = engine::FileSystem::ReadAllBytes(golden);
    if (!bytes) {
        if (UpdateRequested())
            return Update(actual, golden);
        return ::testing::AssertionFailure()
               << "golden image " << golden.string() << " is missing; run with GRIDGAMI_UPDATE_GOLDEN=1 to write it";
    }
    // A golden that exists but cannot be decoded fails the comparison even in update mode; it is
    // not replaced.
    engine::DecodeResult decoded = engine::PngCodec::Decode(*bytes);
    if (!decoded)
        return ::testing::AssertionFailure()
               << "golden image " << golden.string() << " cannot be read: " << decoded.Error();
    const engine::Image& expected = decoded.Value();

    std::ostringstream problem;
    engine::Image diff(actual.Width(), actual.Height());
    if (expected.Width() != actual.Width() || expected.Height() != actual.Height()) {
        problem << "size " << actual.Width() << " x " << actual.Height() << " differs from the golden's "
                << expected.Width() << " x " << expected.Height();
    } else {
        int differing = 0;
        int worst = 0;
        for (int y = 0; y < actual.Height(); ++y)
            for (int x = 0; x < actual.Width(); ++x) {
                const engine::Color32 a = actual.GetPixel(x, y);
                const int distance = ChannelDistance(a, expected.GetPixel(x, y));
                worst = std::max(worst, distance);
                // Strictly greater, so a pixel exactly at the tolerance still matches, and the
                // default of 0 demands equal channels.
                const bool differs = distance > tolerance.Channel;
                differing += differs ? 1 : 0;
                // The faded copy maps a channel from 0..255 to 160..223 (0 gives 160, 255 gives 63
                // + 160), which keeps it pale and leaves the pure red of differing pixels easy to
                // spot.
                diff.SetPixel(x, y,
                              differs ? engine::Color32(255, 0, 0, 255)
                                      : engine::Color32(static_cast<std::uint8_t>(a.r / 4 + 160),
                                                        static_cast<std::uint8_t>(a.g / 4 + 160),
                                                        static_cast<std::uint8_t>(a.b / 4 + 160), 255));
            }
        if (differing <= tolerance.MaxDifferingPixels)
            return ::testing::AssertionSuccess();
        problem << differing << " pixels differ by more than " << tolerance.Channel << " (allowed "
                << tolerance.MaxDifferingPixels << "), the worst by " << worst;
    }
    // Reached by a wrong size as well as by too many differing pixels, so either one lets an
    // update replace the golden.
    if (UpdateRequested())
        return Update(actual, golden);

    const std::filesystem::path actualFile = output / (std::string(name) + ".actual.png");
    const std::filesystem::path diffFile = output / (std::string(name) + ".diff.png");
    std::string written = WritePng(actual, actualFile);
    // The diff is tried only after the actual picture was written, so `written` keeps the first
    // error.
    if (written.empty() && !diff.IsEmpty())
        written = WritePng(diff, diffFile);
    ::testing::AssertionResult failure = ::testing::AssertionFailure();
    failure << name << ": " << problem.str() << "; golden " << golden.string();
    if (written.empty())
        failure << "; wrote " << actualFile.string() << " and " << diffFile.string();
    else
        failure << "; " << written;
    return failure;
}

} // namespace gridgami::testing
