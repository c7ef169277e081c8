#include "engine/runtime/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace engine {
namespace {

std::string Names(const SceneObject& parent) {
    std::string names;
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        const SceneObject& child = parent.Child(i);
        // Every child must know its own place.
        if (child.SiblingIndex() != i)
            return "child " + child.Name() + " thinks it is at " + std::to_string(child.SiblingIndex());
        names += child.Name();
    }
    return names;
}

// Children taken out at the front, the back and the middle, moved, and added again keep the order they had.
TEST(SiblingOrderTest, TakingOutAnywhereKeepsTheOrderOfTheOthers) {
    struct Case {
        const char* Steps; // "-x": move x to the other parent; "+x": move it back; "<x": make x the first
        const char* Left;
    };
    const Case cases[] = {
        {"-a", "bcdef"},    {"-f", "abcde"},      {"-c", "abdef"},         {"-a-b-c-d", "ef"},
        {"-f-e-d-c", "ab"}, {"-a-b-c+a", "defa"}, {"-a-b-c-d-e-f", ""},    {"-a-b-c-d-e-f+c+a", "ca"},
        {"<d", "dabcef"},   {"-a-b<f", "fcde"},   {"-a-b-c-d<f+a", "fea"}, {"-b-d-a+b", "cefb"},
    };
    for (const Case& c : cases) {
        Engine engine;
        SceneObject& parent = SceneObject::Create("P");
        SceneObject& other = SceneObject::Create("Q");
        for (const char* name : {"a", "b", "c", "d", "e", "f"})
            SceneObject::Create(name, &parent);
        for (const char* step = c.Steps; *step; step += 2) {
            const std::string name(1, step[1]);
            if (step[0] == '-')
                parent.Find(name)->SetParent(&other);
            else if (step[0] == '+')
                other.Find(name)->SetParent(&parent);
            else
                parent.Find(name)->SetSiblingIndex(0);
        }
        EXPECT_EQ(Names(parent), c.Left) << c.Steps;
    }
}

// Moving and tearing down a hundred thousand siblings in order is linear: under a quadratic list this alone
// would take minutes with the sanitizers on.
TEST(SiblingOrderTest, AHundredThousandSiblingsMoveAndGoInOrder) {
    constexpr int Count = 100000;
    Engine engine;
    Scene staging("Staging", false);
    for (int i = 0; i < Count; ++i)
        SceneObject::CreateIn(staging, std::to_string(i));
    while (staging.RootCount() > 0)
        staging.Root(0).MoveToScene(engine.LiveScene());
    ASSERT_EQ(engine.LiveScene().RootCount(), std::size_t(Count));
    SceneObject& parent = SceneObject::Create("Parent");
    for (int i = 0; i < Count; ++i)
        engine.LiveScene().Root(0).SetParent(&parent);
    ASSERT_EQ(parent.ChildCount(), std::size_t(Count));
    for (int i : {0, 1, Count / 2, Count - 1}) {
        EXPECT_EQ(parent.Child(i).Name(), std::to_string(i));
        EXPECT_EQ(parent.Child(i).SiblingIndex(), std::size_t(i));
    }
    // Back to roots from the last one: reversed.
    while (parent.ChildCount() > 0)
        parent.Child(parent.ChildCount() - 1).SetParent(nullptr);
    EXPECT_EQ(engine.LiveScene().Root(1).Name(), std::to_string(Count - 1));
    EXPECT_EQ(engine.LiveScene().Root(Count).Name(), "0");
    engine.LiveScene().Clear();
    EXPECT_EQ(engine.LiveScene().RootCount(), 0u);
}

} // namespace
} // namespace engine
