/*
 * Places the children of its object in cells, sorted and filtered on request, then shifts them so
 * that the chosen pivot sits on the origin. Reposition is the full pass: it lists the children,
 * places them, fits the grid into its panel and calls onReposition. Start and Update each run one
 * pass and then disable the component, so enabling it again is how a later pass is requested.
 * AddChild and RemoveChild only place the children, without the panel step or the callback.
 */
#include "widgets/layout/GridLayout.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/SceneObject.h"
#include "widgets/controls/ScrollView.h"
#include "widgets/core/Panel.h"
#include "widgets/tweens/SpringPosition.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace widgets {
namespace {

constexpr float SmoothStrength = 15.f;

int CompareFloats(float a, float b) {
    return a < b ? -1 : (a > b ? 1 : 0);
}

// Letters compare without case first, so "apple" sorts before "Banana"; equal spellings fall back to case.
int CompareNames(const std::string& a, const std::string& b) {
    // Digits compare as characters, so "Item10" comes before "Item2".
    const std::size_t length = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < length; ++i) {
        // std::tolower is undefined for negative values other than EOF, which a plain char above
        // 127 can be; hence the cast.
        const int la = std::tolower(static_cast<unsigned char>(a[i]));
        const int lb = std::tolower(static_cast<unsigned char>(b[i]));
        if (la != lb)
            return la < lb ? -1 : 1;
    }
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    // Only a difference in case can be left here; "Apple" goes before "apple" because capitals
    // have lower codes in ASCII.
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

// A value exactly halfway between two cells goes to the even one.
float SnapToCell(float value, float cell) {
    // With a cell of 100, 250 goes to 200 and 350 to 400 under the default rounding mode. A cell
    // of zero or less leaves the value alone, which also avoids dividing by zero.
    return cell > 0.f ? cell * std::nearbyint(value / cell) : value;
}

} // namespace

// Passing false does nothing; it does not cancel a pass already requested.
void GridLayout::SetRepositionNow(bool value) {
    if (!value)
        return;
    mReposition = true;
    SetEnabled(true);
}

std::vector<engine::Transform*> GridLayout::GetChildList() {
    std::vector<engine::Transform*> list;
    engine::Transform& node = GetTransform();
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        engine::Transform& child = node.GetChild(i);
        // The child's own flag is tested, so an inactive parent above the grid does not empty the
        // list.
        if (hideInactive && !child.GetSceneObject().ActiveSelf())
            continue;
        list.push_back(&child);
    }
    // Snapping starts from each child's own position, so order has no effect on it.
    if (sorting == Sorting::None || arrangement == Arrangement::CellSnap)
        return list;
    // The predicate refers to `compare` instead of copying it, so it has to be used within the
    // same statement, while a temporary made from SortByName or the like still exists. Ties keep
    // their child order through the stable sort.
    const auto by = [](const Comparison& compare) {
        return [&compare](const engine::Transform* a, const engine::Transform* b) { return compare(*a, *b) < 0; };
    };
    switch (sorting) {
    case Sorting::Alphabetic:
        std::stable_sort(list.begin(), list.end(), by(SortByName));
        break;
    case Sorting::Horizontal:
        std::stable_sort(list.begin(), list.end(), by(SortHorizontal));
        break;
    case Sorting::Vertical:
        std::stable_sort(list.begin(), list.end(), by(SortVertical));
        break;
    case Sorting::Custom:
        // onCustomSort takes precedence over Sort, whose body in this class leaves the child order
        // as it is.
        if (onCustomSort)
            std::stable_sort(list.begin(), list.end(), by(onCustomSort));
        else
            Sort(list);
        break;
    case Sorting::None:
        break;
    }
    return list;
}

// The index counts in the filtered and sorted list, which can differ from the sibling index. The
// list is built anew on each call.
engine::Transform* GridLayout::GetChild(std::size_t index) {
    const std::vector<engine::Transform*> list = GetChildList();
    return index < list.size() ? list[index] : nullptr;
}

// Gives -1 for a child that is not in the list, including one left out by hideInactive.
int GridLayout::GetIndex(const engine::Transform* child) {
    const std::vector<engine::Transform*> list = GetChildList();
    const auto found = std::find(list.begin(), list.end(), child);
    return found == list.end() ? -1 : static_cast<int>(found - list.begin());
}

void GridLayout::AddChild(engine::Transform* child) {
    if (!child)
        return;
    // Parenting comes first so that the list built next includes the new child, at the place the
    // sorting gives it.
    child->SetParent(&GetTransform());
    ResetPosition(GetChildList());
}

void GridLayout::AddChild(engine::Transform* child, bool /*sort*/) {
    AddChild(child);
}

bool GridLayout::RemoveChild(engine::Transform* child) {
    std::vector<engine::Transform*> list = GetChildList();
    const auto found = std::find(list.begin(), list.end(), child);
    if (found == list.end())
        return false;
    // Only the list loses the child; it is not unparented here. While it remains a child, a later
    // Reposition can give it a cell again.
    list.erase(found);
    ResetPosition(list);
    return true;
}

void GridLayout::Init() {
    mInitDone = true;
    mPanel = GetSceneObject().GetComponentInParent<Panel>();
}

void GridLayout::Sort(std::vector<engine::Transform*>&) {}

void GridLayout::Start() {
    if (!mInitDone)
        Init();
    // The first layout puts the children straight into place; the setting is restored afterwards
    // so that later passes can animate.
    const bool smooth = animateSmoothly;
    animateSmoothly = false;
    Reposition();
    animateSmoothly = smooth;
    SetEnabled(false);
}

void GridLayout::Update() {
    Reposition();
    SetEnabled(false);
}

void GridLayout::Reposition() {
    // Covers a call made before Start. On an inactive object the panel lookup is put off to a
    // later pass.
    if (!mInitDone && GetSceneObject().ActiveInHierarchy())
        Init();
    // A one-time request: it selects Alphabetic only if no sorting was chosen, then clears itself.
    if (sorted) {
        sorted = false;
        if (sorting == Sorting::None)
            sorting = Sorting::Alphabetic;
    }
    ResetPosition(GetChildList());
    if (keepWithinPanel)
        ConstrainWithinPanel();
    if (onReposition)
        onReposition();
}

// x counts cells along a line and y counts lines. With maxPerLine 3 and cells of 100 by 50, the
// sixth child has x = 2 and y = 1, giving (200, -50) when Horizontal and (100, -100) when
// Vertical.
void GridLayout::ResetPosition(const std::vector<engine::Transform*>& list) {
    mReposition = false;
    int x = 0;
    int y = 0;
    int maxX = 0;
    int maxY = 0;
    for (engine::Transform* child : list) {
        engine::Vector3 p = child->LocalPosition();
        const float depth = p.z;
        switch (arrangement) {
        case Arrangement::CellSnap:
            p.x = SnapToCell(p.x, cellWidth);
            p.y = SnapToCell(p.y, cellHeight);
            break;
        case Arrangement::Horizontal:
            p = {cellWidth * static_cast<float>(x), -cellHeight * static_cast<float>(y), depth};
            break;
        case Arrangement::Vertical:
            p = {cellWidth * static_cast<float>(y), -cellHeight * static_cast<float>(x), depth};
            break;
        }
        if (animateSmoothly)
            SpringPosition::Begin(child->GetSceneObject(), p, SmoothStrength).IgnoreTimeScale = true;
        else
            child->SetLocalPosition(p);
        // Taken before x advances, so these hold the highest indices used, not counts.
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
        // A maxPerLine of zero or less never wraps, which leaves one endless line.
        if (++x >= maxPerLine && maxPerLine > 0) {
            x = 0;
            ++y;
        }
    }
    // Cells already run right and down from the origin, so TopLeft needs no shift.
    if (pivot == WidgetPivot::TopLeft)
        return;
    const engine::Vector2 offset = PivotOffset(pivot);
    float fx = 0.f;
    float fy = 0.f;
    // The extent is measured between cell origins. Three columns and two rows of 100 by 50 cells
    // give maxX = 2 and maxY = 1; with Center, fx is 100 and fy is -25, so the first child moves
    // from (0, 0) to (-100, 25).
    if (arrangement == Arrangement::Horizontal) {
        fx = offset.x * static_cast<float>(maxX) * cellWidth;
        fy = -static_cast<float>(maxY) * cellHeight * (1.f - offset.y);
    } else {
        // In a Vertical grid x counts downwards, so the two maxima swap roles.
        fx = offset.x * static_cast<float>(maxY) * cellWidth;
        fy = -static_cast<float>(maxX) * cellHeight * (1.f - offset.y);
    }
    engine::Transform& node = GetTransform();
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        engine::Transform& child = node.GetChild(i);
        SpringPosition* spring = child.GetSceneObject().GetComponent<SpringPosition>();
        // A running spring has its target shifted instead of the child's position, since it would
        // otherwise still head for the unshifted cell.
        if (spring && spring->IsRunning()) {
            spring->Target.x -= fx;
            spring->Target.y -= fy;
        } else {
            const engine::Vector3 p = child.LocalPosition();
            child.SetLocalPosition({p.x - fx, p.y - fy, p.z});
        }
    }
}

void GridLayout::ConstrainWithinPanel() {
    const Panel* panel = mPanel.Get();
    if (!panel)
        return;
    panel->ConstrainTargetToBounds(GetTransform());
    // Scrollbars are updated after the constraint, so they reflect its result.
    if (ScrollView* scrollView = panel->GetSceneObject().GetComponent<ScrollView>())
        scrollView->UpdateScrollbars();
}

int GridLayout::SortByName(const engine::Transform& a, const engine::Transform& b) {
    return CompareNames(a.GetSceneObject().Name(), b.GetSceneObject().Name());
}

int GridLayout::SortHorizontal(const engine::Transform& a, const engine::Transform& b) {
    return CompareFloats(a.LocalPosition().x, b.LocalPosition().x);
}

int GridLayout::SortVertical(const engine::Transform& a, const engine::Transform& b) {
    // The arguments are swapped to put higher y first: a child at 0 comes before one at -50,
    // reading from top to bottom.
    return CompareFloats(b.LocalPosition().y, a.LocalPosition().y);
}

void GridLayout::Reflect(engine::TypeBuilder<GridLayout>& type) {
    type.Field("arrangement", &GridLayout::arrangement)
        .Field("sorting", &GridLayout::sorting)
        .Field("pivot", &GridLayout::pivot)
        .Field("maxPerLine", &GridLayout::maxPerLine)
        .Field("cellWidth", &GridLayout::cellWidth)
        .Field("cellHeight", &GridLayout::cellHeight)
        .Field("animateSmoothly", &GridLayout::animateSmoothly)
        .Field("hideInactive", &GridLayout::hideInactive)
        .Field("keepWithinPanel", &GridLayout::keepWithinPanel)
        .NotReflected("onReposition")
        .NotReflected("onCustomSort")
        .Field("sorted", &GridLayout::sorted)
        .Lookup("mReposition", &GridLayout::mReposition)
        .NotReflected("mPanel")
        .NotReflected("mInitDone")
        .Method("Reposition", &GridLayout::Reposition);
}

} // namespace widgets
