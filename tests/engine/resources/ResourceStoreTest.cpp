/*
 * Checks lookup, caching, unloading and error reports of ResourceStore on one file tree mounted in
 * two ways, as a zip pack and as a folder, with the same results expected from both. The
 * parameterized fixture registers a small asset type, writes the tree in both forms and mounts the
 * form its parameter picks. The unparameterized tests at the end cover folder listing, the static
 * Resources calls that go to the current store, and the registry of asset types. Only one store
 * may exist at a time, so a store has to die before the next is made.
 */
#include "engine/resources/ResourceStore.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/resources/AssetRef.h"
#include "engine/resources/TextAsset.h"
#include "tests/engine/resources/ZipWriter.h"
#include "tests/engine/storage/TemporaryFolder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <stdexcept>

namespace engine {
namespace {

using test::TemporaryFolder;
using test::ZipWriter;

// A typed asset as the layers above register them, preferring ".ogg" over ".wav".
struct TestClip : Object {
    // Has to stay equal to the name registered in SetUp, or loads by type and loads by name would
    // mean different asset types.
    static constexpr std::string_view AssetTypeName = "TestClip";
    std::string Data;
};

// Each group sets up one lookup question: files that differ only in extension, a .meta file with
// and without its partner, an upper-case extension, no extension, and contents that the test
// loader rejects.
const std::pair<std::string, std::string> TreeFiles[] = {
    {"Graphics/Tasks/birds/task_birds_3.png", "birds 3"},
    {"Graphics/Big/bg.png", "\x89PNG big background"},
    {"Graphics/Big/bg.png.meta", "width: 1920\nheight: 1200\n"},
    {"Graphics/Big/lonely.png.meta", "describes a missing file"},
    {"Sounds/click.wav", "wave click"},
    {"Sounds/click.ogg", "vorbis click"},
    {"Sounds/loud.WAV", "upper case extension"},
    {"Texts/strings.json", "{\"json\": true}"},
    {"Texts/strings.txt", "\xEF\xBB\xBFhello"},
    {"Texts/odd.zzz", "zzz"},
    {"Texts/odd.aaa", "aaa"},
    {"Data/readme", "no extension"},
    {"Broken/clip.ogg", "not vorbis"},
    {"Broken/throws.ogg", "throws"},
};

enum class Mount { Pack, Folder };

class ResourceStoreTest : public ::testing::TestWithParam<Mount> {
protected:
    void SetUp() override {
        // The order of Extensions is the order of preference: with click.ogg and click.wav both
        // present, "Sounds/click" gives the .ogg file.
        AssetTypes::Register(AssetType{
            .Name = "TestClip",
            .Extensions = {".ogg", ".wav"},
            .Load = [](std::vector<std::uint8_t> bytes, const std::string& path) -> std::unique_ptr<Object> {
                std::string data(bytes.begin(), bytes.end());
                // A loader can fail by returning null or by throwing; the store has to turn both
                // into a null result and a logged reason.
                if (data == "not vorbis")
                    return nullptr;
                if (data == "throws")
                    throw std::runtime_error("decoder gave up on " + path);
                auto clip = std::make_unique<TestClip>();
                clip->Data = std::move(data);
                return clip;
            },
        });
        ZipWriter pack;
        for (const auto& [name, data] : TreeFiles) {
            pack.Add(name, data);
            // The tree gets a subfolder of its own, so pack.zip beside it is not among the mounted
            // files and the count of Files() matches the table in both forms.
            std::filesystem::create_directories((_folder / "tree" / name).parent_path());
            test::WriteRaw(_folder / "tree" / name, data);
        }
        pack.Write(_folder / "pack.zip");
        ASSERT_TRUE(_store.Mount(GetParam() == Mount::Pack ? _folder / "pack.zip" : _folder / "tree"));
    }
    // A name can be registered once, so the type has to go before the next test's SetUp adds it
    // again.
    void TearDown() override { AssetTypes::Unregister("TestClip"); }

    std::string Loaded(std::string_view path, std::string_view type) {
        Object* asset = _store.Load(path, type);
        if (auto* text = dynamic_cast<TextAsset*>(asset))
            return std::string(text->Text());
        if (auto* clip = dynamic_cast<TestClip*>(asset))
            return clip->Data;
        return "<none>";
    }

    TemporaryFolder _folder;
    ResourceStore _store;
};

INSTANTIATE_TEST_SUITE_P(Mounts, ResourceStoreTest, ::testing::Values(Mount::Pack, Mount::Folder),
                         [](const auto& info) { return info.param == Mount::Pack ? "Pack" : "Folder"; });

// An exact file name is taken as it stands; a path without extension is completed from the files
// present, with the asset type deciding which extensions qualify and which comes first.
TEST_P(ResourceStoreTest, PathsFindFilesWithoutOrWithTheirExtension) {
    struct Case {
        const char* Path;
        const char* Type;
        const char* Expected;
    };
    // For TextAsset, "Texts/strings" picks .txt over .json although .json sorts first, while
    // "Texts/odd", with two unfamiliar extensions, gives .aaa before .zzz. "Graphics/Big/bg" gives
    // the picture, not its .meta file. Case matters in a path, so "graphics/big/bg" and
    // "strings.TXT" find nothing, yet loud.WAV still counts as a .wav file for TestClip. A folder,
    // a trailing dot and an empty path match nothing.
    const Case cases[] = {
        {"Graphics/Tasks/birds/task_birds_3", "TextAsset", "birds 3"},
        {"Graphics/Big/bg.png", "TextAsset", "\x89PNG big background"},
        {"Graphics/Big/bg", "TextAsset", "\x89PNG big background"},
        {"Graphics/Big/bg.png.meta", "TextAsset", "width: 1920\nheight: 1200\n"},
        {"Sounds/click", "TestClip", "vorbis click"},
        {"Sounds/click.wav", "TestClip", "wave click"},
        {"Sounds/loud", "TestClip", "upper case extension"},
        {"Sounds/click", "TextAsset", "vorbis click"},
        {"Texts/strings", "TextAsset", "hello"},
        {"Texts/odd", "TextAsset", "aaa"},
        {"Data/readme", "TextAsset", "no extension"},
        {"Graphics/Big/bg.png", "TestClip", "<none>"},
        {"Graphics/Big/bg.png.meta", "TestClip", "<none>"},
        {"Graphics/Big/lonely.png", "TextAsset", "<none>"},
        {"Graphics/Big/lonely.png.meta", "TextAsset", "describes a missing file"},
        {"Texts/strings", "TestClip", "<none>"},
        {"Graphics/Big", "TextAsset", "<none>"},
        {"graphics/big/bg", "TextAsset", "<none>"},
        {"Texts/strings.TXT", "TextAsset", "<none>"},
        {"Graphics/Big/bg.", "TextAsset", "<none>"},
        {"", "TextAsset", "<none>"},
    };
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Path) + " as " + c.Type);
        EXPECT_EQ(Loaded(c.Path, c.Type), c.Expected);
        // Contains has to agree with Load on each row, including files that exist but do not suit
        // the type.
        EXPECT_EQ(_store.Contains(c.Path, c.Type), std::string_view(c.Expected) != "<none>");
    }
    EXPECT_TRUE(
        log.Contains(LogLevel::Error, "Resources: cannot load 'Graphics/Big/bg.png' as TestClip: no such file in '"));
}

TEST_P(ResourceStoreTest, TextAssetsKeepRawBytesAndAreNamedByTheirPath) {
    auto* strings = _store.Load<TextAsset>("Texts/strings");
    auto* background = _store.Load<TextAsset>("Graphics/Big/bg.png");
    ASSERT_NE(strings, nullptr);
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(strings->Name(), "strings");
    // The file is 3 bytes of UTF-8 byte order mark plus the 5 letters of "hello"; Bytes() keeps
    // all 8 and Text() leaves out the mark.
    EXPECT_EQ(strings->Bytes().size(), 8u);
    EXPECT_EQ(strings->Text(), "hello");
    // The name follows the request, so the extension stays when it was asked for.
    EXPECT_EQ(background->Name(), "bg.png");
    EXPECT_EQ(std::string(background->Bytes().begin(), background->Bytes().end()), "\x89PNG big background");
    EXPECT_EQ(_store.Files().size(), std::size(TreeFiles));
    EXPECT_TRUE(std::ranges::is_sorted(_store.Files()));
}

TEST_P(ResourceStoreTest, LoadingAgainGivesTheSameObjectUntilItIsUnloaded) {
    Object* first = _store.Load("Sounds/click", "TestClip");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(_store.Load("Sounds/click", "TestClip"), first);
    // The type is part of the cache key: the same file as TextAsset is a second object, which
    // makes the count 2.
    EXPECT_NE(_store.Load("Sounds/click", "TextAsset"), first);
    EXPECT_EQ(_store.LoadedCount(), 2u);

    const Ref<Object> ref(first);
    const AssetRef<Object> held(first);
    // An explicit Unload destroys the object even though an AssetRef holds it, and both kinds of
    // reference turn null.
    _store.Unload(first);
    EXPECT_EQ(ref, nullptr);
    EXPECT_FALSE(held);
    Object* second = _store.Load("Sounds/click", "TestClip");
    ASSERT_NE(second, nullptr);
    // The old reference must stay null even if the new clip was allocated at the freed address.
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(_store.Load("Sounds/click", "TestClip"), second);
    EXPECT_EQ(_store.LoadedCount(), 2u);
}

TEST_P(ResourceStoreTest, UnloadUnusedAssetsKeepsWhatAnAssetRefHolds) {
    auto* held = _store.Load<TextAsset>("Texts/strings");
    auto* weak = _store.Load<TextAsset>("Graphics/Big/bg");
    auto* copied = _store.Load<TestClip>("Sounds/click");
    ASSERT_TRUE(held && weak && copied);
    AssetRef<TextAsset> holder(held);
    const Ref<TextAsset> weakRef(weak);
    // The optional lets the first holder be destroyed early. After the copy, the move and the
    // reset, moved is the one holder left, so the clip survives only if each of these steps keeps
    // the use count right.
    std::optional<AssetRef<TestClip>> original(std::in_place, copied);
    AssetRef<TestClip> copy = *original;
    AssetRef<TestClip> moved = std::move(copy);
    original.reset();

    // Goes through the static call to show that it reaches this store; the one asset freed is bg,
    // which only a Ref watches.
    EXPECT_EQ(Resources::UnloadUnusedAssets(), 1u);
    EXPECT_EQ(weakRef, nullptr);
    EXPECT_EQ(holder.Get(), held);
    EXPECT_EQ(moved->Data, "vorbis click");
    EXPECT_EQ(Resources::Load<TextAsset>("Texts/strings"), held);

    holder.Reset();
    EXPECT_EQ(_store.UnloadUnusedAssets(), 1u);
    EXPECT_FALSE(holder);
    EXPECT_EQ(moved.Get(), copied);
    // Assigning null releases the clip just as Reset() does.
    moved = nullptr;
    EXPECT_EQ(_store.UnloadUnusedAssets(), 1u);
    EXPECT_EQ(_store.LoadedCount(), 0u);
}

TEST_P(ResourceStoreTest, FailuresNameThePathTheTypeAndTheReason) {
    struct Case {
        const char* Path;
        const char* Type;
        const char* Message;
    };
    // "Texts/strings" exists, so the first row fails on the type alone. In the Broken rows the
    // message also names the file that was picked, with its extension.
    const Case cases[] = {
        {"Texts/strings", "Sprite", "cannot load 'Texts/strings' as Sprite: no such asset type is registered"},
        {"Sounds/missing", "TestClip", "cannot load 'Sounds/missing' as TestClip: no such file in"},
        {"Broken/clip", "TestClip", "cannot load 'Broken/clip' as TestClip: 'Broken/clip.ogg' is not a valid TestClip"},
        {"Broken/throws", "TestClip", "'Broken/throws.ogg': decoder gave up on Broken/throws"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Path);
        LogCapture log;
        EXPECT_EQ(_store.Load(c.Path, c.Type), nullptr);
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.Message))
            << ::testing::PrintToString(log.Messages(LogLevel::Error));
    }
    LogCapture log;
    EXPECT_EQ(_store.Load<TestClip>("Texts/strings"), nullptr);
    // A file that failed as TestClip still loads as TextAsset. Two nulls would compare equal too,
    // so the count of 1 below is what proves that one object was loaded and shared.
    EXPECT_EQ(_store.Load<TextAsset>("Broken/clip"), _store.Load("Broken/clip", "TextAsset"));
    EXPECT_EQ(_store.LoadedCount(), 1u);

    // This object lives on the stack, so Unload must refuse it without deleting it; the Ref still
    // pointing to it afterwards shows that it was left alone.
    TextAsset stranger("stranger", {});
    const Ref<TextAsset> strangerRef(stranger);
    _store.Unload(&stranger);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot unload an object the resource store did not load"));
    EXPECT_EQ(strangerRef.Get(), &stranger);
}

TEST_P(ResourceStoreTest, AFailedMountKeepsWhatWasMounted) {
    ZipWriter hostile;
    hostile.Add("../outside.txt", "escape");
    hostile.Write(_folder / "hostile.zip");
    LogCapture log;
    EXPECT_FALSE(_store.Mount(_folder / "hostile.zip"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "entry '../outside.txt' is unsafe: parent folder part"));
    EXPECT_FALSE(_store.Mount(_folder / "missing.zip"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot mount '" + (_folder / "missing.zip").string() + "'"));
    // SetUp's mount still answers after both failures, so a new mount replaces the old one only
    // once it has succeeded.
    EXPECT_EQ(Loaded("Texts/strings", "TextAsset"), "hello");
}

TEST(ResourceStoreFolderTest, HiddenFilesAndDanglingLinksAreNotListed) {
    TemporaryFolder folder;
    std::filesystem::create_directories(folder / ".git");
    std::filesystem::create_directories(folder / "Graphics");
    // The file name itself has no leading dot; it is left out because its folder has one.
    test::WriteRaw(folder / ".git/config", "x");
    test::WriteRaw(folder / "Graphics/.bg.png.1234-1.tmp", "x");
    test::WriteRaw(folder / "Graphics/bg.png", "png");
    // The target does not exist. The link has to be skipped without making the mount fail.
    std::filesystem::create_symlink(folder / "nowhere", folder / "Graphics/dangling.png");
    ResourceStore store;
    ASSERT_TRUE(store.Mount(folder.Path()));
    EXPECT_EQ(store.Files(), std::vector<std::string>{"Graphics/bg.png"});
}

TEST(ResourceStoreFacadeTest, OneStoreAtATime) {
    // With no store at all the call throws, while a store with nothing mounted, as below, gives
    // null and a logged error.
    EXPECT_THROW(Resources::Load("Texts/strings", "TextAsset"), std::logic_error);
    ResourceStore store;
    EXPECT_EQ(&ResourceStore::Current(), &store);
    EXPECT_THROW(ResourceStore(), std::logic_error);
    LogCapture log;
    EXPECT_EQ(Resources::Load("Texts/strings", "TextAsset"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "nothing is mounted"));
}

TEST(AssetTypesTest, RegistrationNeedsANewNameAndALoader) {
    LogCapture log;
    // TextAsset is known without any registration in this test, so adding it again is refused even
    // with a loader supplied.
    EXPECT_FALSE(AssetTypes::Register(
        AssetType{.Name = "TextAsset", .Load = [](auto, const auto&) { return std::unique_ptr<Object>(); }}));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "'TextAsset': a type of that name is already registered"));
    EXPECT_FALSE(AssetTypes::Register(AssetType{.Name = "NoLoader"}));
    // A refused registration leaves no entry behind, and the refused duplicate above has not
    // removed the existing TextAsset.
    EXPECT_EQ(AssetTypes::Find("NoLoader"), nullptr);
    EXPECT_NE(AssetTypes::Find("TextAsset"), nullptr);
}

} // namespace
} // namespace engine
