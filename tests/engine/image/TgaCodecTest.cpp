/*
 * Checks the TGA decoder against files that BuildTga writes from known pixels. One table covers
 * pictures that must decode, in different storage orders, depths and packet layouts; the other
 * damages two good files and expects a refusal with a fitting reason. Both tables run every case
 * through TgaCodec::Decode under a trace naming the case.
 */
#include "engine/image/TgaCodec.h"

#include "tests/engine/image/ImageExpectations.h"
#include "tests/engine/image/TestBitmaps.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

using test::ExpectTopDown;
using test::Opaque;
using test::SamplePixels;

using test::BuildTga;
using test::TgaSpec;
using Bytes = std::vector<std::uint8_t>;

// Bottom row stored first: the top row repeats one colour so a run can cover it and cross into the next row.
const std::vector<Color32> Runs = {{1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}, {9, 8, 7, 6}, {5, 5, 5, 5}};

// Expected pixels are top-down whatever the stored order, so a wrong flip shows up as a mismatch.
// 24-bit files carry no alpha, so their expected pixels go through Opaque.
TEST(TgaCodec, DecodesTrueColourPicturesInEveryOrder) {
    struct Case {
        const char* Name;
        TgaSpec Tga;
        std::vector<Color32> Expected;
    };
    // The TgaSpec values are positional, so they must follow its field order. In the run that
    // crosses a row, 4 equal pixels cover the 3 of row 0 and the first of row 1, then 2 raw pixels
    // follow. The id and colour map case puts 2 + 4 * 3 = 14 bytes between the header and the
    // pixels.
    const Case cases[] = {
        {"24-bit from the bottom left", {3, 2, 24, 2, false, false, 8, {}, 0, SamplePixels, {}}, Opaque(SamplePixels)},
        {"24-bit from the top left", {3, 2, 24, 2, true, false, 8, {}, 0, SamplePixels, {}}, Opaque(SamplePixels)},
        {"32-bit from the bottom right", {3, 2, 32, 2, false, true, 8, {}, 0, SamplePixels, {}}, SamplePixels},
        {"32-bit declaring no alpha bits is opaque",
         {3, 2, 32, 2, true, true, 0, {}, 0, SamplePixels, {}},
         Opaque(SamplePixels)},
        {"an image id and an unused colour map are skipped",
         {3, 2, 24, 2, false, false, 8, {'h', 'i'}, 4, SamplePixels, {}},
         Opaque(SamplePixels)},
        {"RLE of raw packets", {3, 2, 32, 10, false, false, 8, {}, 0, SamplePixels, {}}, SamplePixels},
        {"RLE runs crossing a row", {3, 2, 32, 10, true, false, 8, {}, 0, Runs, {{true, 4}, {false, 2}}}, Runs},
        {"RLE 24-bit from the bottom",
         {3, 2, 24, 10, false, false, 8, {}, 0, Runs, {{false, 3}, {true, 1}, {false, 2}}},
         Opaque(Runs)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const Bytes bytes = BuildTga(c.Tga);
        EXPECT_TRUE(TgaCodec::LooksLikeTga(bytes));
        const DecodeResult result = TgaCodec::Decode(bytes);
        // Stops before Value() is read from a failed result; the cases after it do not run either.
        ASSERT_TRUE(result) << result.Error();
        ExpectTopDown(result.Value(), c.Tga.width, c.Expected);
    }
}

// Overwrites a little-endian 16-bit field in a copy, so the source file can serve several cases.
// In a TGA header the width is at byte 12 and the height at byte 14.
Bytes With16(Bytes bytes, std::size_t at, std::uint16_t value) {
    bytes[at] = std::uint8_t(value);
    bytes[at + 1] = std::uint8_t(value >> 8);
    return bytes;
}

TEST(TgaCodec, RefusesWhatItCannotOrShouldNotRead) {
    const Bytes raw = BuildTga({3, 2, 24, 2, false, false, 8, {}, 0, SamplePixels, {}});
    const Bytes rle = BuildTga({3, 2, 32, 10, false, false, 8, {}, 0, Runs, {{true, 4}, {false, 2}}});
    const Bytes rawShort(raw.begin(), raw.end() - 1);
    const Bytes rleShort(rle.begin(), rle.end() - 1);
    // One run packet claiming 128 pixels: far fewer bytes than any 16384 x 16384 picture needs.
    Bytes rleBomb = With16(With16(rle, 12, 16384), 14, 16384);
    // Single header bytes are changed: byte 2 is the image type, byte 16 the bits per pixel and
    // byte 0 the length of the image id, which at 255 runs past this six-pixel file.
    Bytes mapped = raw;
    mapped[2] = 1;
    Bytes grey = raw;
    grey[2] = 3;
    Bytes sixteen = raw;
    sixteen[16] = 16;
    Bytes idPastEnd = raw;
    idPastEnd[0] = 255;
    struct Case {
        const char* Name;
        Bytes Data;
        const char* Reason;
    };
    // 16384 and 16385 test both sides of the size limit: the first is refused only for lack of
    // data, the second for its size. Even in 128-pixel runs of 5 bytes, a 16384 x 16384 picture at
    // 32 bits needs 2097152 packets, about 10 MB.
    const Case cases[] = {
        {"a cut header", Bytes(raw.begin(), raw.begin() + 10), "header is incomplete"},
        {"a raw pixel byte missing", rawShort, "truncated"},
        {"an RLE packet cut", rleShort, "run-length data ends early"},
        {"RLE claiming a huge picture", rleBomb, "cannot hold a 16384 x 16384 image"},
        {"raw claiming a huge picture", With16(raw, 12, 16384), "cannot hold"},
        {"a side past the limit", With16(raw, 12, 16385), "larger than the 16384 x 16384 limit"},
        {"zero width", With16(raw, 12, 0), "no picture"},
        {"colour-mapped", mapped, "colour-mapped"},
        {"greyscale", grey, "greyscale"},
        {"16-bit", sixteen, "16 bits per pixel"},
        {"an image id past the end", idPastEnd, "image id or colour map is incomplete"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const DecodeResult result = TgaCodec::Decode(c.Data);
        ASSERT_FALSE(result);
        // Only a fragment of the message is matched, so each case must fail for its own reason
        // while the rest of the wording stays free.
        EXPECT_NE(result.Error().find(c.Reason), std::string::npos) << result.Error();
    }
}

} // namespace
} // namespace engine
