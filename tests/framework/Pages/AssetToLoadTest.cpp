/*
 * Checks how an asset path becomes a resource path: backslashes turn into slashes and only the
 * last extension goes, so task_birds.3.png keeps its ".3".
 */
#include "framework/Pages/AssetToLoad.h"

#include <gtest/gtest.h>

namespace BrightloomLib {
namespace {

TEST(AssetToLoad, PathWithoutExtensionIsAResourcePath) {
    struct Case {
        const char* Path;
        const char* Expected;
    };
    // A bare file name gains a leading slash: top.png gives /top.
    const Case cases[] = {
        {"Graphics/Textures/Menu/background.png", "Graphics/Textures/Menu/background"},
        {"Graphics\\Textures\\sheet.jpg", "Graphics/Textures/sheet"},
        {"Graphics/Tasks/birds/task_birds.3.png", "Graphics/Tasks/birds/task_birds.3"},
        {"Graphics/noextension", "Graphics/noextension"},
        {"top.png", "/top"},
    };
    for (const Case& c : cases) {
        AssetToLoad asset;
        asset.Path = c.Path;
        EXPECT_EQ(asset.PathWithoutExtension(), c.Expected) << c.Path;
    }
}

} // namespace
} // namespace BrightloomLib
