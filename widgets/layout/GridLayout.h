#pragma once

#include "engine/core/Ref.h"
#include "widgets/core/WidgetPivot.h"
#include "widgets/layout/WidgetContainer.h"

#include <functional>
#include <vector>

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
} // namespace engine

namespace widgets {

class Panel;

// Arranges the children of its object in cells of cellWidth x cellHeight: rows (Horizontal), columns
// (Vertical), or snapped to the nearest cell in place (CellSnap). It lays out once before its first frame and
// then disables itself; setting repositionNow (or enabling it) lays out again in its next Update. Field names
// are lower case as the layouts that derive from it expect. Owned by its scene object; main thread only.
class GridLayout : public WidgetContainer {
public:
    enum class Arrangement { Horizontal, Vertical, CellSnap };
    enum class Sorting { None, Alphabetic, Horizontal, Vertical, Custom };
    // Negative when a comes first, positive when b does, 0 when they are equal.
    using Comparison = std::function<int(const engine::Transform& a, const engine::Transform& b)>;

    Arrangement arrangement = Arrangement::Horizontal;
    Sorting sorting = Sorting::None;
    // Which point of the laid-out block sits at the grid's origin.
    WidgetPivot pivot = WidgetPivot::TopLeft;
    // Children per row (or column); 0 or less never wraps.
    int maxPerLine = 0;
    float cellWidth = 200.f;
    float cellHeight = 200.f;
    // Move children with a SpringPosition instead of placing them at once.
    bool animateSmoothly = false;
    bool hideInactive = false;
    // After a layout, pull the grid inside its panel's clip region.
    bool keepWithinPanel = false;
    // Called after every Reposition.
    std::function<void()> onReposition;
    // The order of Custom sorting; without it Sort(list) decides.
    Comparison onCustomSort;
    // A layout was asked for and has not run yet.
    bool mReposition = false;

    // Setting true asks for a layout in the next Update (enables the component); false does nothing.
    void SetRepositionNow(bool value);

    // The children in child order, less the missing and (with hideInactive) the inactive ones, then sorted.
    // The pointers are valid this frame only.
    std::vector<engine::Transform*> GetChildList();
    engine::Transform* GetChild(std::size_t index);
    int GetIndex(const engine::Transform* child);
    // Makes `child` a child of the grid and lays out; null does nothing. The sorting argument is ignored.
    void AddChild(engine::Transform* child);
    void AddChild(engine::Transform* child, bool sort);
    // Lays out the others without `child`, which stays a child where it is. False when it is not listed.
    bool RemoveChild(engine::Transform* child);

    virtual void Init();
    virtual void Sort(std::vector<engine::Transform*>& list);
    virtual void Reposition();
    virtual void ResetPosition(const std::vector<engine::Transform*>& list);
    void ConstrainWithinPanel();

    static int SortByName(const engine::Transform& a, const engine::Transform& b);
    static int SortHorizontal(const engine::Transform& a, const engine::Transform& b);
    static int SortVertical(const engine::Transform& a, const engine::Transform& b);

    static void Reflect(engine::TypeBuilder<GridLayout>& type);

protected:
    void Start() override;
    void Update() override;

    // Legacy flag: when set, the next Reposition clears it and turns None sorting into Alphabetic.
    bool sorted = false;
    engine::Ref<Panel> mPanel;
    bool mInitDone = false;
};

} // namespace widgets
