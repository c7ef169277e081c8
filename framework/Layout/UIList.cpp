/*
 * Places the children of a list one after another from their collider sizes. OnReposition does the
 * work: it collects the children, sorts them if asked, walks them with a running offset and
 * finally has an enclosing scroll view update its bars. Before Start it only sets the Reposition
 * flag; Start lifts that block and runs the first layout, and Update runs later ones, each frame
 * or on request.
 */
#include "framework/Layout/UIList.h"

#include "engine/physics/BoxCollider.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "widgets/controls/ScrollView.h"

#include <algorithm>
#include <cctype>
#include <utility>
#include <vector>

namespace BrightloomLib {
namespace {

// Names as a person would sort them: letters without regard to case first, the exact text only to break ties.
bool NameBefore(const engine::SceneObject* a, const engine::SceneObject* b) {
    const std::string& left = a->Name();
    const std::string& right = b->Name();
    // Takes an unsigned char because std::tolower is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes.
    const auto folded = [](unsigned char c) { return std::tolower(c); };
    const bool less =
        std::lexicographical_compare(left.begin(), left.end(), right.begin(), right.end(), [&](char x, char y) {
            return folded(static_cast<unsigned char>(x)) < folded(static_cast<unsigned char>(y));
        });
    const bool greater =
        std::lexicographical_compare(right.begin(), right.end(), left.begin(), left.end(), [&](char x, char y) {
            return folded(static_cast<unsigned char>(x)) < folded(static_cast<unsigned char>(y));
        });
    // Neither less nor greater means the names differ at most in case, so the exact text decides:
    // "Item" comes before "item".
    return less || (!greater && left < right);
}

} // namespace

void UIList::OnReposition() {
    if (!mStarted) {
        Reposition = true;
        return;
    }
    Reposition = false;
    engine::SceneObject& self = GetSceneObject();
    std::vector<engine::SceneObject*> children;
    for (std::size_t i = 0; i < self.ChildCount(); ++i) {
        engine::SceneObject& child = self.Child(i);
        if (!sorted || !hideInactive || child.ActiveSelf())
            children.push_back(&child);
    }
    // Stable, so children with identical names keep their order under the parent.
    if (sorted)
        std::stable_sort(children.begin(), children.end(), NameBefore);

    const bool vertical = arrangement == Arrangement::Vertical;
    float offset = 0.f;
    for (std::size_t i = 0; i < children.size(); ++i) {
        engine::SceneObject& child = *children[i];
        const engine::BoxCollider* collider = child.GetComponent<engine::BoxCollider>();
        if ((hideInactive && !child.ActiveSelf()) || !collider)
            continue;
        const float width = collider->Size.x;
        const float height = collider->Size.y;
        // Starting half a child back puts the first centre on 0: heights 40 and 20 start at -20
        // and give centres at y 0 and -30.
        if (i == 0)
            offset = vertical ? -height * 0.5f : -width * 0.5f;
        const float z = child.GetTransform().LocalPosition().z;
        if (vertical) {
            child.GetTransform().SetLocalPosition({width * 0.5f, -(offset + height * 0.5f), z});
            offset += height;
        } else {
            child.GetTransform().SetLocalPosition({offset + width * 0.5f, -height * 0.5f, z});
            offset += width;
        }
    }
    // Runs after the last child has moved, so the scroll view never works from a half-done layout.
    if (widgets::ScrollView* scroll = self.GetComponentInParent<widgets::ScrollView>())
        scroll->UpdateScrollbars();
}

void UIList::Start() {
    // Must come before OnReposition, which would otherwise set the flag and return.
    mStarted = true;
    const bool smoothly = std::exchange(animateSmoothly, false);
    OnReposition();
    animateSmoothly = smoothly;
}

void UIList::Update() {
    if (!RunOnlyOnce || Reposition)
        OnReposition();
}

void UIList::Reflect(engine::TypeBuilder<UIList>& type) {
    type.Field("arrangement", &UIList::arrangement)
        .Field("animateSmoothly", &UIList::animateSmoothly)
        .Field("sorted", &UIList::sorted)
        .Field("hideInactive", &UIList::hideInactive)
        .Field("Reposition", &UIList::Reposition)
        .Field("RunOnlyOnce", &UIList::RunOnlyOnce)
        .NotReflected("mStarted")
        .Method("OnReposition", &UIList::OnReposition);
}

} // namespace BrightloomLib
