/*
 * Checks scene content marked "deferred", which is not built at load but on first activation, on
 * first copy or on request. The tests load a scene from memory, confirm that the content and its
 * assets are absent, trigger the build and then check references, assets and hook order. The
 * resolver's Asked list shows when an asset was wanted, and the static HookRecorder::Lines shows
 * who woke and when. Faults, a source that cannot be kept and a wrong value for the flag are
 * covered as well.
 */
#include "engine/core/Log.h"
#include "engine/scene/Instantiate.h"
#include "engine/serialization/SceneLoader.h"
#include "tests/engine/reflection/ReflectionFixture.h"
#include "tests/engine/serialization/SceneFileSupport.h"

#include <gtest/gtest.h>

namespace engine::testing {
namespace {

using Lines = std::vector<std::string>;

// A page whose content waits for its first activation, a template whose content waits for its first copy (with
// an asset on its own component), and a field outside both that names into the page.
constexpr const char* DeferredScene = R"({
  "objects": [
    {
      "name": "Root",
      "components": [{"type": "HookRecorder", "fields": {"Tag": "root", "Peer": "Root/Page/Content/Button"}}],
      "children": [
        {"name": "Page", "active": false, "deferred": true,
         "components": [{"type": "HookRecorder", "fields": {"Tag": "page", "Peer": "Root/Page/Content"}}],
         "children": [
           {"name": "Content", "children": [
             {"name": "Button", "components": [
               {"type": "HookRecorder", "fields": {"Tag": "button", "Peer": "Root/Template"}},
               {"type": "AllKinds", "fields": {"Picture": "art/page"}}
             ]}
           ]}
         ]},
        {"name": "Template", "active": false, "deferred": true,
         "components": [{"type": "AllKinds", "fields": {"Picture": "art/template", "Target": "Root/Template/Face"}}],
         "children": [{"name": "Face", "components": [{"type": "Marker", "fields": {"Value": 7}}]}]},
        {"prefab": "prefabs/Card", "name": "RenamedCard", "deferred": true, "overrides": {"AllKinds": {"Picture": "art/over"}}}
      ]
    }
  ]
})";

// Its references start from its own root's name, which the including entry changes.
constexpr const char* CardPrefab = R"({
  "objects": [
    {"name": "Card", "active": false,
     "components": [{"type": "AllKinds", "fields": {"Target": "Card/Face", "Picture": "art/card"}}],
     "children": [{"name": "Face"}]}
  ]
})";

class SceneLoaderDeferredTest : public ReflectionFixture {
protected:
    SceneLoaderDeferredTest() {
        source.Files["scenes/main"] = DeferredScene;
        source.Files["prefabs/Card"] = CardPrefab;
    }

    // Loads whatever the source holds under "scenes/main" at the time of the call, so a test may
    // replace that file first. Were there no root, at(0) would throw instead of reading past the
    // end.
    SceneObject& Load() {
        const SceneLoadResult result = loader.LoadInto("scenes/main", engine.LiveScene());
        EXPECT_TRUE(result.Ok()) << result.Error;
        return *result.Roots.at(0);
    }

    static std::string PathOf(const AssetRef<FakeTexture>& asset) {
        return asset.Get() ? asset.Get()->Path : std::string("none");
    }

    MemorySceneSource source;
    FakeAssetResolver assets;
    // Takes the source and the resolver by reference and pointer, so both are declared before it
    // and outlive it.
    SceneLoader loader{source, &assets};
};

TEST_F(SceneLoaderDeferredTest, ContentWaitsForTheFirstActivationAndWakesAfterItsParent) {
    SceneObject& root = Load();
    SceneObject& page = *root.Find("Page");
    // Nothing of the content, nor what it shows, exists yet; what names it reads null.
    EXPECT_TRUE(page.HasDeferredChildren());
    EXPECT_EQ(page.ChildCount(), 0u);
    EXPECT_EQ(root.GetComponent<HookRecorder>()->Peer.Get(), nullptr);
    EXPECT_EQ(page.GetComponent<HookRecorder>()->Peer.Get(), nullptr);
    // The template's own component exists already, yet its picture has not been asked for: assets
    // on a deferred object wait along with its children.
    EXPECT_EQ(assets.Asked, Lines{});
    EXPECT_EQ(HookRecorder::Lines, (Lines{"Root.Awake root", "Root.OnEnable"}));
    // The list is static and shared by the recorders, so it is cleared to leave only what the
    // activation adds.
    HookRecorder::Lines.clear();

    // The build happens inside this call, before any hook: the button is in place by the time the
    // page wakes.
    page.SetActive(true);
    SceneObject* button = page.Find("Content/Button");
    ASSERT_NE(button, nullptr);
    EXPECT_FALSE(page.HasDeferredChildren());
    EXPECT_EQ(page.GetComponent<HookRecorder>()->Peer.Get(), page.Find("Content"));
    // The root lies outside the deferred page and was loaded long before, but its reference is
    // filled in once the button exists.
    EXPECT_EQ(root.GetComponent<HookRecorder>()->Peer.Get(), button);
    EXPECT_EQ(button->GetComponent<HookRecorder>()->Peer.Get(), root.Find("Template"));
    EXPECT_EQ(PathOf(button->GetComponent<AllKinds>()->Picture), "art/page");
    // Activating the page asks for the page's asset alone; the template and the card still wait.
    EXPECT_EQ(assets.Asked, Lines{"art/page"});
    EXPECT_EQ(HookRecorder::Lines,
              (Lines{"Page.Awake page", "Page.OnEnable", "Button.Awake button", "Button.OnEnable"}));

    // Built once: going away and coming back builds nothing more.
    page.SetActive(false);
    page.SetActive(true);
    EXPECT_EQ(page.ChildCount(), 1u);
    EXPECT_EQ(assets.Asked, Lines{"art/page"});
}

TEST_F(SceneLoaderDeferredTest, ACopyBuildsTheTemplateFirstWithTheAssetsOfItsOwnComponents) {
    SceneObject& root = Load();
    SceneObject& templateObject = *root.Find("Template");
    const auto& original = *templateObject.GetComponent<AllKinds>();
    EXPECT_EQ(PathOf(original.Picture), "none");
    EXPECT_EQ(original.Target.Get(), nullptr);

    // The template stays inactive here, so it is the copying that makes it build its content.
    SceneObject& copy = Instantiate(templateObject, &root, false);
    ASSERT_NE(copy.Find("Face"), nullptr);
    EXPECT_EQ(copy.Find("Face")->GetComponent<Marker>()->Value, 7);
    // The reference points at the copy's own Face, not at the template's.
    EXPECT_EQ(copy.GetComponent<AllKinds>()->Target.Get(), copy.Find("Face"));
    EXPECT_EQ(PathOf(copy.GetComponent<AllKinds>()->Picture), "art/template");
    // The template itself was built too, so a later copy finds its content in place.
    EXPECT_EQ(original.Target.Get(), templateObject.Find("Face"));
    // One request serves both: the copy takes over the picture that the template received.
    EXPECT_EQ(assets.Asked, Lines{"art/template"});
}

TEST_F(SceneLoaderDeferredTest, ADeferredPrefabKeepsItsOwnPathsAndTakesOverridesWhenBuilt) {
    SceneObject& root = Load();
    SceneObject& card = *root.Find("RenamedCard");
    EXPECT_EQ(PathOf(card.GetComponent<AllKinds>()->Picture), "none");
    // Builds without activating; the card stays inactive as its prefab says.
    card.BuildAllDeferredChildren();
    // The prefab names its target "Card/Face" although the object is now called RenamedCard, so
    // the path must be resolved from the prefab's root, whatever its name.
    EXPECT_EQ(card.GetComponent<AllKinds>()->Target.Get(), card.Find("Face"));
    // The override comes after the prefab's own value, as it would without deferral.
    EXPECT_EQ(PathOf(card.GetComponent<AllKinds>()->Picture), "art/over");
}

TEST_F(SceneLoaderDeferredTest, AnAssetThatCodeSetBeforeTheBuildIsKept) {
    SceneObject& root = Load();
    SceneObject& templateObject = *root.Find("Template");
    FakeTexture chosen("art/chosen");
    // Set while the file's "art/template" is still waiting; the build must not write over it.
    templateObject.GetComponent<AllKinds>()->Picture = AssetRef<FakeTexture>(&chosen);
    templateObject.BuildAllDeferredChildren();
    EXPECT_EQ(PathOf(templateObject.GetComponent<AllKinds>()->Picture), "art/chosen");
    // Keeping the picture does not hold up the rest: the reference to Face is still filled in.
    EXPECT_EQ(templateObject.GetComponent<AllKinds>()->Target.Get(), templateObject.Find("Face"));
    // The texture is a local that dies before the fixture's engine, so the component must let go
    // of it first.
    templateObject.GetComponent<AllKinds>()->Picture = {};
}

TEST_F(SceneLoaderDeferredTest, AFaultInDeferredContentIsReportedWhenBuiltAndLeavesItEmpty) {
    source.Files["scenes/main"] = R"({"objects": [
      {"name": "Page", "active": false, "deferred": true, "children": [
        {"name": "Good"}, {"name": "Bad", "components": [{"type": "NoSuchType"}]}
      ]}
    ]})";
    // The load succeeds, since the unknown type sits in content that is not built yet.
    SceneObject& page = Load();
    // Starts after the load, so the errors it catches come from the build.
    LogCapture log;
    page.SetActive(true);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "scenes/main.json: "));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "unknown component type \"NoSuchType\""));
    // Good is valid but goes too: a fault anywhere in the content leaves none of it. The
    // activation itself still stands.
    EXPECT_EQ(page.ChildCount(), 0u);
    EXPECT_TRUE(page.ActiveInHierarchy());
}

TEST_F(SceneLoaderDeferredTest, ASourceThatCannotBeKeptBuildsEverythingAtOnce) {
    // Does not override Keep, so the base class answers for it and the loader has nothing to read
    // from later.
    struct Unkept : SceneSource {
        std::optional<std::string> Read(std::string_view) override { return std::nullopt; }
        std::string DisplayName(std::string_view path) const override { return std::string(path); }
    } unkept;
    SceneLoader plain(unkept, &assets);
    const SceneLoadResult result = plain.LoadText(
        "inline", R"({"objects": [{"name": "Page", "active": false, "deferred": true, "children": [{"name": "A"}]}]})",
        engine.LiveScene());
    ASSERT_TRUE(result.Ok()) << result.Error;
    // The page is inactive and marked deferred, yet its child is there straight after the load.
    EXPECT_FALSE(result.Roots[0]->HasDeferredChildren());
    EXPECT_NE(result.Roots[0]->Find("A"), nullptr);
}

TEST_F(SceneLoaderDeferredTest, DeferredMustBeABoolean) {
    const SceneLoadResult result =
        loader.LoadText("inline", R"({"objects": [{"name": "Page", "deferred": "yes"}]})", engine.LiveScene());
    // The message starts with the name given to LoadText, without the ".json" that the source adds
    // for files, followed by a JSON pointer to the wrong value.
    EXPECT_EQ(result.Error, "inline: /objects/0/deferred: expected true or false");
}

} // namespace
} // namespace engine::testing
