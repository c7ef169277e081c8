/*
 * Checks textures that know their size before their pixels exist. Such a Texture is built from a
 * size and a future, and takes the decoded picture at the first use that needs pixels. The
 * PromisedPixelsTest cases fulfil the promise by hand and cover results that come late, fail or
 * have the wrong size, partly by drawing frames. The TextureLoaderTest cases load PNG files
 * through a ResourceStore, some of them altered inside their compressed data, to separate errors
 * that fail the load from errors that show at first use.
 */
#include "engine/core/Log.h"
#include "engine/image/PngCodec.h"
#include "engine/render/Texture.h"
#include "engine/resources/EngineAssetLoaders.h"
#include "engine/resources/ResourceStore.h"
#include "tests/engine/render/RenderFixture.h"
#include "tests/engine/resources/ZipWriter.h"
#include "tests/engine/storage/TemporaryFolder.h"

#include <filesystem>
#include <future>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <thread>
#include <zlib.h>

namespace engine {
namespace {

using engine::testing::Quad;
using engine::testing::Quadrants;

constexpr Color32 Red{255, 0, 0, 255};
constexpr Color32 Green{0, 255, 0, 255};
constexpr Color32 Blue{0, 0, 255, 255};
constexpr Color32 White{255, 255, 255, 255};
constexpr Color32 Grey{90, 90, 90, 255};

std::string Chars(const std::vector<std::uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

// Reads four bytes with the highest first, the order PNG uses for chunk lengths and CRCs: 00 00 01
// 02 gives 258. Each byte passes through uint8_t because a signed char such as 0xFF would
// otherwise spread its sign into the upper bits. The caller ensures that at + 3 is inside the
// string.
std::uint32_t BigEndian(const std::string& bytes, std::size_t at) {
    return std::uint32_t(std::uint8_t(bytes[at])) << 24 | std::uint32_t(std::uint8_t(bytes[at + 1])) << 16 |
           std::uint32_t(std::uint8_t(bytes[at + 2])) << 8 | std::uint32_t(std::uint8_t(bytes[at + 3]));
}

// The inverse of BigEndian: the shift runs 24, 16, 8, 0, so 258 is written as 00 00 01 02. It
// overwrites in place and does not grow the string.
void PutBigEndian(std::string& bytes, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        bytes[at + std::size_t(i)] = char(value >> (24 - 8 * i));
}

// The PNG of `picture` with its IDAT chunk's data changed by `change` and the chunk's CRC made right again, so
// only what is inside the zlib stream is wrong.
template <class Change>
std::string WithIdat(const Image& picture, Change change) {
    std::string png = Chars(PngCodec::Encode(picture).Value());
    // A PNG chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, so the chunk
    // starts 4 bytes before its type. This takes the first IDAT chunk.
    const std::size_t chunk = png.find("IDAT") - 4;
    const std::uint32_t length = BigEndian(png, chunk);
    // The callback gets the whole file, the offset of the data and its length. It must keep the
    // size, because the CRC goes to the old position.
    change(png, chunk + 8, length);
    const auto* typeAndData = reinterpret_cast<const Bytef*>(png.data() + chunk + 4);
    // The CRC covers type and data but not the length field. With 20 data bytes it runs over 24
    // bytes from chunk + 4 and is stored at chunk + 28.
    PutBigEndian(png, chunk + 8 + length, static_cast<std::uint32_t>(crc32(0, typeAndData, length + 4)));
    return png;
}

class PromisedPixelsTest : public engine::testing::RenderFixture {};

TEST_F(PromisedPixelsTest, ATextureDrawnBeforeItsPixelsArriveWaitsForThemAndDrawsThem) {
    std::promise<DecodeResult> decoded;
    Texture texture(PixelSize{8, 8}, decoded.get_future());
    EXPECT_EQ(texture.Width(), 8);
    EXPECT_TRUE(texture.PixelsPending());
    // Two quads share the texture although a future gives its value only once, so the second has
    // to draw from the pixels the first use stored.
    Producer.Items = {Quad(0, 0, 8, 8, &texture), Quad(20, 0, 8, 8, &texture)};
    // The thread may deliver before or during Frame(); the picture has to be the same either way.
    std::thread decoder([&] { decoded.set_value(DecodeResult::Success(Quadrants(Red, Green, Blue, White))); });
    const Image frame = Frame();
    decoder.join();
    EXPECT_FALSE(texture.PixelsPending());
    for (const int left : {0, 20}) {
        EXPECT_EQ(frame.GetPixel(left + 1, 1), Red);
        EXPECT_EQ(frame.GetPixel(left + 6, 1), Green);
        EXPECT_EQ(frame.GetPixel(left + 1, 6), Blue);
        EXPECT_EQ(frame.GetPixel(left + 6, 6), White);
    }
}

// What code that must not wait asks before it touches the pixels; asking takes nothing from the texture.
TEST_F(PromisedPixelsTest, PixelsAreReadyOnceTheyHaveArrivedWhetherOrNotTheyWereWaitedFor) {
    std::promise<DecodeResult> decoded;
    Texture texture(PixelSize{8, 8}, decoded.get_future());
    EXPECT_FALSE(texture.PixelsReady());
    decoded.set_value(DecodeResult::Success(Quadrants(Red, Green, Blue, White)));
    EXPECT_TRUE(texture.PixelsReady());
    // Pending means that the texture has not yet taken the result, so it stays true after arrival
    // until GetPixel below takes it.
    EXPECT_TRUE(texture.PixelsPending());
    EXPECT_EQ(texture.GetPixel(1, 1), Red);
    EXPECT_TRUE(texture.PixelsReady());
    EXPECT_TRUE(Texture(Image(2, 2, Red)).PixelsReady());
}

TEST_F(PromisedPixelsTest, PixelsThatFailLogOnceAndDrawNothing) {
    struct Case {
        const char* Name;
        std::function<void(std::promise<DecodeResult>&)> Outcome;
        const char* Reason;
    };
    const Case cases[] = {
        {"a failed decode", [](auto& p) { p.set_value(DecodeResult::Failure("PNG data is corrupt")); },
         "PNG data is corrupt"},
        {"another size", [](auto& p) { p.set_value(DecodeResult::Success(Image(4, 8, Red))); },
         "the picture is 4 x 8 pixels, not the 8 x 8 promised"},
        {"a throwing decoder",
         [](auto& p) { p.set_exception(std::make_exception_ptr(std::runtime_error("out of memory"))); },
         "out of memory"},
    };
    auto backdrop = engine::testing::SolidTexture(Grey);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::promise<DecodeResult> decoded;
        c.Outcome(decoded);
        Texture texture(PixelSize{8, 8}, decoded.get_future());
        texture.SetName("broken");
        // The broken quad spans pixels 4 to 11 both ways and lies over the backdrop, so grey at
        // (8, 8) shows that it drew nothing.
        Producer.Items = {Quad(0, 0, 16, 16, backdrop.get()), Quad(4, 4, 8, 8, &texture)};
        LogCapture log;
        Frame();
        // Forces the second frame to draw the texture again; the exact one-element list below then
        // proves that the failure was logged once, not once per frame.
        TheRenderer.RequestFullRedraw();
        const Image frame = Frame();
        EXPECT_EQ(log.Messages(LogLevel::Error),
                  std::vector<std::string>{"Texture 'broken': cannot load the image: " + std::string(c.Reason)});
        EXPECT_TRUE(texture.PixelsFailed());
        EXPECT_EQ(frame.GetPixel(8, 8), Grey) << "nothing drawn over the backdrop";
        // A failed texture reads as transparent black, also in the row where a red picture of the
        // wrong size did arrive.
        EXPECT_EQ(texture.GetPixel(1, 1), Color32(0, 0, 0, 0));
        // The item points to a texture that dies at the end of this round, so the list is emptied
        // and a frame drawn without it first.
        Producer.Items.clear();
        Frame();
    }
}

// The texture loader through a store: pictures decode on the worker pool, a header that does not read fails
// the load at once, and zlib's checksum is skipped only for bytes a zip entry's CRC-32 already checked.
class TextureLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(RegisterEngineAssetLoaders()); }
    void TearDown() override { UnregisterEngineAssetLoaders(); }

    // Writes files as a pack and as a folder under `name`, and mounts one of them on store.
    void Mount(ResourceStore& store, const std::string& name, bool asPack,
               const std::vector<std::pair<std::string, std::string>>& files) {
        test::ZipWriter pack;
        for (const auto& [file, data] : files) {
            pack.Add(file, data);
            std::filesystem::create_directories((_folder / name / file).parent_path());
            test::WriteRaw(_folder / name / file, data);
        }
        pack.Write(_folder / (name + ".zip"));
        // A failed ASSERT in a helper ends only the helper; the calling test would carry on with
        // an unmounted store.
        ASSERT_TRUE(store.Mount(asPack ? _folder / (name + ".zip") : _folder / name));
    }

    test::TemporaryFolder _folder;
};

TEST_F(TextureLoaderTest, PicturesArriveFromThePoolAndBadOnesFailAtTheirFirstUse) {
    const Image picture = Quadrants(Red, Green, Blue, White);
    // Overwrites the deflate data but spares the 2-byte zlib header and the 4-byte checksum at the
    // end: with 30 data bytes, offsets 2 to 25 change. The first 0xFF byte already selects the
    // reserved block type 3, so inflating has to fail.
    const std::string corrupt = WithIdat(picture, [](std::string& png, std::size_t data, std::uint32_t length) {
        for (std::size_t i = data + 2; i < data + length - 4; ++i)
            png[i] = char(0xFF);
    });
    ResourceStore store;
    // The headless file keeps 20 bytes: the 8-byte signature, 8 bytes of chunk length and type,
    // and the 4-byte width. The height is cut off, so no size can be promised.
    Mount(store, "pack", true,
          {{"Graphics/good.png", Chars(PngCodec::Encode(picture).Value())},
           {"Graphics/corrupt.png", corrupt},
           {"Graphics/headless.png", Chars(PngCodec::Encode(picture).Value()).substr(0, 20)}});

    auto* good = store.Load<Texture>("Graphics/good");
    ASSERT_NE(good, nullptr);
    EXPECT_EQ(good->Width(), 8);
    EXPECT_EQ(good->GetImage(), picture);

    auto* bad = store.Load<Texture>("Graphics/corrupt");
    ASSERT_NE(bad, nullptr) << "the header reads, so the load succeeds";
    EXPECT_EQ(bad->Height(), 8);
    LogCapture log;
    // Opacity depends on the pixels, so this is the use that takes the failed result and logs it.
    EXPECT_FALSE(bad->IsOpaque());
    EXPECT_TRUE(bad->PixelsFailed());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Texture 'corrupt': cannot load the image: PNG data is corrupt"));

    log.Clear();
    EXPECT_EQ(store.Load<Texture>("Graphics/headless"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot load 'Graphics/headless' as Texture"));
}

TEST_F(TextureLoaderTest, ZlibsChecksumIsLeftToTheZipsCrc) {
    const Image picture = Quadrants(Red, Green, Blue, White);
    // Changes the last byte of the Adler-32 checksum that ends the zlib stream. XOR with a nonzero
    // value is sure to alter it, while the compressed pixels stay intact.
    const std::string badAdler = WithIdat(picture, [](std::string& png, std::size_t data, std::uint32_t length) {
        png[data + length - 1] = char(png[data + length - 1] ^ 0x5A);
    });
    for (const bool asPack : {true, false}) {
        SCOPED_TRACE(asPack ? "from a pack" : "from a folder");
        // Made anew each round, since a second store cannot exist beside the first.
        ResourceStore store;
        Mount(store, asPack ? "pack" : "tree", asPack, {{"Graphics/adler.png", badAdler}});
        LogCapture log;
        auto* texture = store.Load<Texture>("Graphics/adler");
        ASSERT_NE(texture, nullptr);
        if (asPack) {
            // The pack's CRC was computed over the altered bytes and therefore matches, so the
            // wrong Adler-32 goes unnoticed and the pixels come out right.
            EXPECT_EQ(texture->GetImage(), picture);
            EXPECT_FALSE(texture->PixelsFailed());
        } else {
            // Called only to make the texture take its result; before that, PixelsFailed() would
            // have nothing to report.
            texture->GetImage();
            EXPECT_TRUE(texture->PixelsFailed()) << "nothing else checked these bytes";
        }
    }
}

} // namespace
} // namespace engine
