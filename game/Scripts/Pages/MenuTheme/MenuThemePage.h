#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TransformRef.h"
#include "framework/Input/Pointer.h"
#include "framework/Input/PointerManipulationReporter.h"
#include "framework/Pages/PageBase.h"
#include "framework/Strip/StripManager.h"
#include "game/Scripts/Pages/MenuTheme/ScrollItemBehavior.h"

#include <string_view>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gridgami {

// The ten theme cards in a row, Aircraft first, built once when the page first runs. A card's tap stores its
// theme before the card's own button opens the task menu, so the task menu reads the tapped theme. A finger
// lifted after a swipe over the row plays the slider sound. Main thread only.
class MenuThemePage : public BrightloomLib::PageBase {
public:
    static constexpr int PoolSize = 10;
    static constexpr std::string_view ItemName = "item_";

    static void Reflect(engine::TypeBuilder<MenuThemePage>& type);

    engine::Ref<engine::SceneObject> TargetPage;
    engine::Ref<BrightloomLib::StripManager> StripManager;
    engine::TransformRef TextureBackground;
    engine::Ref<ScrollItemBehavior> ItemTemplate;
    engine::Ref<BrightloomLib::PointerManipulationReporter> TouchReporter;

    void CreateItems();
    void PlaySwipeSound(engine::Object* sender, std::vector<BrightloomLib::Pointer>& pointers);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnCardClick(engine::Object* sender, const engine::EventArgs& args);
};

} // namespace gridgami
