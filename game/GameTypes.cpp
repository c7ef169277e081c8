/*
 * Enters the game's types into an engine::TypeRegistry under text names. RegisterGameTypes does it
 * in one straight pass: the application root first, then the enumerations, then components and
 * pages, and the tasks managers at the end. Components and pages go to the registry directly,
 * enumerations through RegisterGameEnum, which takes their names from EnumNames, and tasks
 * managers through TasksManagerAssets. An entry for a class gives the class, its base and its
 * name, and a base that is itself entered here comes before the classes derived from it.
 */
#include "game/GameTypes.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeRegistry.h"
#include "framework/ChildLock/UIChildLockBannerBase.h"
#include "framework/Kitbox/TasksManagerAssets.h"
#include "game/Scripts/Application.h"
#include "game/Scripts/Pages/Drawing/ControllButtons/ClickSound.h"
#include "game/Scripts/Pages/Drawing/ControllButtons/ColorButton.h"
#include "game/Scripts/Pages/Drawing/ControllButtons/ColorButtonSet.h"
#include "game/Scripts/Pages/Drawing/ControllButtons/EraserButton.h"
#include "game/Scripts/Pages/Drawing/ControllButtons/FigureButton.h"
#include "game/Scripts/Pages/Drawing/ControllButtons/FigureButtonSet.h"
#include "game/Scripts/Pages/Drawing/ControllButtons/TaskButton.h"
#include "game/Scripts/Pages/Drawing/ControllButtons/ToggleImageButton.h"
#include "game/Scripts/Pages/Drawing/CopyCelebration.h"
#include "game/Scripts/Pages/Drawing/DrawingPage.h"
#include "game/Scripts/Pages/Drawing/DrawingPageController.h"
#include "game/Scripts/Pages/Drawing/DrawingPageLayout.h"
#include "game/Scripts/Pages/Drawing/DrawingSheet.h"
#include "game/Scripts/Pages/Drawing/GameColor.h"
#include "game/Scripts/Pages/Drawing/GameFigure.h"
#include "game/Scripts/Pages/Drawing/GameMode.h"
#include "game/Scripts/Pages/Drawing/KeyboardCursor.h"
#include "game/Scripts/Pages/Drawing/MouseController.h"
#include "game/Scripts/Pages/Drawing/SavePopUpController.h"
#include "game/Scripts/Pages/Gallery/GalleryPage.h"
#include "game/Scripts/Pages/Gallery/GalleryThumbs.h"
#include "game/Scripts/Pages/Gallery/SaveScreenshot.h"
#include "game/Scripts/Pages/MainMenu/CustomUIChildLockBannerBaloon.h"
#include "game/Scripts/Pages/MainMenu/CustomUIGrid.h"
#include "game/Scripts/Pages/MainMenu/MainMenuPage.h"
#include "game/Scripts/Pages/MenuMode/MenuModePage.h"
#include "game/Scripts/Pages/MenuTask/MenuTaskPage.h"
#include "game/Scripts/Pages/MenuTheme/MenuThemePage.h"
#include "game/Scripts/Pages/MenuTheme/ScrollItemBehavior.h"
#include "game/Scripts/TasksManagers/GridgamiTasksManager.h"
#include "game/Scripts/TasksManagers/KitboxDrawByTemplateTasksManager.h"
#include "game/Scripts/TasksManagers/KitboxDrawFreestyleTasksManager.h"
#include "game/Scripts/TasksManagers/KitboxGalleryTasksManager.h"

#include <utility>

namespace gridgami {
namespace {

// Scene files name the members exactly as the game's own text forms do.
template <GameEnum E, std::size_t... Index>
void RegisterGameEnum(engine::TypeRegistry& registry, std::index_sequence<Index...>) {
    // The pack expands to one pair of name and value for each index, so a name's place in
    // EnumNames is taken as its numeric value: index 2 pairs Values[2] with static_cast<E>(2). The
    // names must therefore stand in the order of the enumerators, counted from 0 without gaps, or
    // a name would be bound to a different member.
    registry.RegisterEnum<E>(BoxedEnumTypeName(E{}), {{EnumNames<E>::Values[Index], static_cast<E>(Index)}...});
}

// Lets a caller name only the enumeration; the indices come from the length of its EnumNames
// table. A member added to that table is thus registered with no change here.
template <GameEnum E>
void RegisterGameEnum(engine::TypeRegistry& registry) {
    // With four names the sequence is 0, 1, 2, 3, and the second argument is what selects the
    // overload above.
    RegisterGameEnum<E>(registry, std::make_index_sequence<EnumNames<E>::Values.size()>{});
}

} // namespace

void RegisterGameTypes(engine::TypeRegistry& registry) {
    // The registered name is a string of its own, not derived from the C++ name. Renaming a class
    // leaves it as it was, so data that uses the old name goes on matching.
    registry.Register<Application, BrightloomLib::ApplicationBase>("Application");
    RegisterGameEnum<GameMode>(registry);
    RegisterGameEnum<GameColor>(registry);
    RegisterGameEnum<GameFigure>(registry);
    RegisterGameEnum<GameTheme>(registry);
    registry.Register<DrawingSheet, engine::Component>("DrawingSheet");
    registry.Register<MouseController, engine::Component>("MouseController");
    registry.Register<KeyboardCursor, engine::Component>("KeyboardCursor");
    registry.Register<CopyCelebration, engine::Component>("CopyCelebration");
    // ClickSound and ColorButton also derive from widgets::IPointerHandler, but the entry names
    // only their component base.
    registry.Register<ClickSound, engine::Component>("ClickSound");
    registry.Register<ColorButton, engine::Component>("ColorButton");
    registry.Register<ColorButtonSet, engine::Component>("ColorButtonSet");
    registry.Register<FigureButton, engine::Component>("FigureButton");
    registry.Register<FigureButtonSet, engine::Component>("FigureButtonSet");
    registry.Register<ToggleImageButton, engine::Component>("ToggleImageButton");
    // The base named here is ToggleImageButton, not engine::Component, so this entry stays below
    // the one for ToggleImageButton.
    registry.Register<EraserButton, ToggleImageButton>("EraserButton");
    registry.Register<TaskButton, engine::Component>("TaskButton");
    registry.Register<SavePopUpController, engine::Component>("SavePopUpController");
    registry.Register<DrawingPageController, engine::Component>("DrawingPageController");
    registry.Register<DrawingPageLayout, engine::Component>("DrawingPageLayout");
    registry.Register<DrawingPage, BrightloomLib::PageBase>("DrawingPage");
    registry.Register<CustomUIChildLockBannerBaloon, BrightloomLib::UIChildLockBannerBase>(
        "CustomUIChildLockBannerBaloon");
    registry.Register<SaveScreenshot, engine::Component>("SaveScreenshot");
    registry.Register<MainMenuPage, BrightloomLib::PageBase>("MainMenuPage");
    registry.Register<CustomUIGrid, widgets::GridLayout>("CustomUIGrid");
    registry.Register<MenuModePage, BrightloomLib::PageBase>("MenuModePage");
    registry.Register<ScrollItemBehavior, engine::Component>("ScrollItemBehavior");
    registry.Register<MenuThemePage, BrightloomLib::PageBase>("MenuThemePage");
    registry.Register<MenuTaskPage, BrightloomLib::PageBase>("MenuTaskPage");
    registry.Register<GalleryThumbs, engine::Component>("GalleryThumbs");
    registry.Register<GalleryPage, BrightloomLib::PageBase>("GalleryPage");
    using BrightloomLib::TasksManagerAssets;
    // Tasks managers are entered by TasksManagerAssets, which is handed the registry, rather than
    // by registry.Register. GridgamiTasksManager goes first because the three entries after it
    // name it as their base.
    TasksManagerAssets::Register<GridgamiTasksManager, BrightloomLib::TasksManagerBase>(registry,
                                                                                        "GridgamiTasksManager");
    TasksManagerAssets::Register<KitboxDrawByTemplateTasksManager, GridgamiTasksManager>(
        registry, "KitboxDrawByTemplateTasksManager");
    TasksManagerAssets::Register<KitboxDrawFreestyleTasksManager, GridgamiTasksManager>(
        registry, "KitboxDrawFreestyleTasksManager");
    TasksManagerAssets::Register<KitboxGalleryTasksManager, GridgamiTasksManager>(registry,
                                                                                  "KitboxGalleryTasksManager");
}

} // namespace gridgami
