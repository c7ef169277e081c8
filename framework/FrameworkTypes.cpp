/*
 * Enters the framework's components, enums and records in the engine's type registry, each under a
 * fixed string name. Control runs straight down one function, without branches or state kept
 * between calls. A component entry names the class and its parent as template arguments, an enum
 * entry pairs strings with enumerators, and a record entry gives a type alone. Parents that belong
 * to the framework come before the classes registered under them, and related types stand
 * together, so the order of the lines carries meaning.
 */
#include "framework/FrameworkTypes.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeRegistry.h"
#include "framework/Animations/Storyboard.h"
#include "framework/Application/ApplicationBase.h"
#include "framework/ChildLock/UIChildLockBannerBalloon.h"
#include "framework/ChildLock/UIChildLockBannerBalloonBase.h"
#include "framework/ChildLock/UIChildLockBannerBase.h"
#include "framework/HandHint/DragHandHint.h"
#include "framework/HandHint/HandHintBase.h"
#include "framework/HandHint/HandHintFactory.h"
#include "framework/HandHint/SwipeHandHint.h"
#include "framework/HandHint/TapHandHint.h"
#include "framework/Input/PointerManipulationReporter.h"
#include "framework/Input/PointerManipulationReporterBase.h"
#include "framework/Kitbox/TasksManagerAssets.h"
#include "framework/Layout/NotchLayoutWidgets.h"
#include "framework/Layout/OrientationManager.h"
#include "framework/Layout/Position.h"
#include "framework/Layout/Scaler.h"
#include "framework/Layout/ScreenRatioManager.h"
#include "framework/Layout/SpriteAnimationAdapter.h"
#include "framework/Layout/UICornerLayout.h"
#include "framework/Layout/UIList.h"
#include "framework/Loading/LoadingPageSplashScreen.h"
#include "framework/Localizer/AppLocalizer.h"
#include "framework/Localizer/ComponentLockalizer.h"
#include "framework/Localizer/LocalizedImage.h"
#include "framework/Localizer/SerializableValue.h"
#include "framework/Media/UIPlaySoundCanvas.h"
#include "framework/MoreGames/UIMoreGames.h"
#include "framework/MoreGames/UIMoreGamesBase.h"
#include "framework/MoreGames/UIMoreGamesClose.h"
#include "framework/MoreGames/UIMoreGamesHeader.h"
#include "framework/MoreGames/UIMoreGamesItem.h"
#include "framework/Pages/AssetToLoad.h"
#include "framework/Pages/ObjectToAttach.h"
#include "framework/Pages/PageBase.h"
#include "framework/Pages/ResourcesLoaderSettingsBase.h"
#include "framework/Pages/ResourcesLoaderSettingsWidgets.h"
#include "framework/Pages/UIButtonGoBack.h"
#include "framework/Pages/UIButtonGoBackCanvas.h"
#include "framework/Pages/UIButtonGoHome.h"
#include "framework/Pages/UIButtonLockable.h"
#include "framework/Pages/UIButtonLockableBase.h"
#include "framework/Pages/UIButtonNavigateTo.h"
#include "framework/Pages/UIButtonNavigationBase.h"
#include "framework/Pages/UIButtonSimple.h"
#include "framework/Pages/UIButtonSimpleBase.h"
#include "framework/Pages/UIImageButtonSimple.h"
#include "framework/Pages/UIImageButtonSimpleBase.h"
#include "framework/Popup/ImagePopUp.h"
#include "framework/Popup/InputPopUp.h"
#include "framework/Popup/SimpleImagePopUp.h"
#include "framework/Popup/TextPopUp.h"
#include "framework/ProgressTools/ProgressBar.h"
#include "framework/ProgressTools/ProgressBarBase.h"
#include "framework/ProgressTools/ProgressItemBase.h"
#include "framework/ProgressTools/ProgressSegment.h"
#include "framework/ProgressTools/ProgressSegmentBase.h"
#include "framework/ProgressTools/ProgressStar.h"
#include "framework/ResourcesLoader/ResourcesLoaderDeprecated.h"
#include "framework/Settings/SettingsButtonSimple.h"
#include "framework/Settings/SettingsCheckbox.h"
#include "framework/Settings/SettingsHelper.h"
#include "framework/Settings/SettingsHelperBase.h"
#include "framework/Settings/SettingsRadioButtonGroup.h"
#include "framework/Settings/SettingsRedirect.h"
#include "framework/Settings/SettingsSlider.h"
#include "framework/Settings/SettingsTitle.h"
#include "framework/SplashScreen/SplashScreenPage.h"
#include "framework/Strip/StripItem.h"
#include "framework/Strip/StripManager.h"
#include "framework/Timer/DispatcherTimer.h"

namespace BrightloomLib {

// The names are literals, so renaming a class or an enumerator in C++ does not change what it is
// registered as; the string has to be changed separately. Nothing here discovers types: a new
// class is added by hand, below its parent. The second template argument is what the registry is
// told about inheritance, so it has to follow when a class gets a different base.
void RegisterFrameworkTypes(engine::TypeRegistry& registry) {
    // engine::Component, the parent given here and in many entries below, is not registered by
    // this function, which is why the engine's own list has to run first on the same registry.
    registry.Register<DispatcherTimer, engine::Component>("DispatcherTimer");
    registry.Register<Storyboard, engine::Component>("Storyboard");
    registry.Register<PointerManipulationReporterBase, engine::Component>("PointerManipulationReporterBase");
    registry.Register<PointerManipulationReporter, PointerManipulationReporterBase>("PointerManipulationReporter");
    // Each pair ties a string to the enumerator itself, so the number behind it comes from the
    // enum's declaration and reordering the pairs changes no value. An enumerator added to Trigger
    // has no name here until its pair is written, and the compiler does not report the gap. The
    // same holds for the other enums below.
    registry.RegisterEnum<Trigger>("Trigger", {{"OnClick", Trigger::OnClick},
                                               {"OnMouseOver", Trigger::OnMouseOver},
                                               {"OnMouseOut", Trigger::OnMouseOut},
                                               {"OnPress", Trigger::OnPress},
                                               {"OnRelease", Trigger::OnRelease}});
    registry.Register<UIPlaySoundCanvas, engine::Component>("UIPlaySoundCanvas");
    // This enum and the next two are nested in EntryPointBase, but their registered names leave
    // the class out: ResourcesLoadType, not EntryPointBase::ResourcesLoadType. Another class's
    // nested enum with the same short name would need a different string to be told apart.
    registry.RegisterEnum<EntryPointBase::ResourcesLoadType>(
        "ResourcesLoadType", {{"Default", EntryPointBase::ResourcesLoadType::Default},
                              {"Bytes", EntryPointBase::ResourcesLoadType::Bytes},
                              {"StreamingAssets", EntryPointBase::ResourcesLoadType::StreamingAssets}});
    registry.RegisterEnum<EntryPointBase::LoadPage>(
        "LoadPage",
        {{"Scrolling", EntryPointBase::LoadPage::Scrolling}, {"LoadingPage", EntryPointBase::LoadPage::LoadingPage}});
    registry.RegisterEnum<EntryPointBase::GoBackType>(
        "GoBackType", {{"DefaultType", EntryPointBase::GoBackType::DefaultType},
                       {"ChildrenButtonBackType", EntryPointBase::GoBackType::ChildrenButtonBackType},
                       {"NavigateToType", EntryPointBase::GoBackType::NavigateToType}});
    // The class follows its three nested enums, so their names are already in the registry when it
    // is entered. ApplicationBase is then placed under it.
    registry.Register<EntryPointBase, engine::Component>("EntryPointBase");
    registry.Register<ApplicationBase, EntryPointBase>("ApplicationBase");
    registry.Register<NavigationControl, engine::Component>("NavigationControl");
    registry.Register<PageBase, NavigationControl>("PageBase");
    // Records are given no parent, so unlike the entries around them they are not entered as
    // components and take no place in an inheritance chain.
    registry.RegisterRecord<ObjectToAttach>("ObjectToAttach");
    registry.RegisterRecord<AssetToLoad>("AssetToLoad");
    // Here a base and its derived class come as a pair, and the derived one names the base as
    // parent instead of engine::Component. Naming Component there would compile just as well by
    // the look of the call, but the registry would no longer be told that the class is also a
    // ResourcesLoaderSettingsBase.
    registry.Register<ResourcesLoaderSettingsBase, engine::Component>("ResourcesLoaderSettingsBase");
    registry.Register<ResourcesLoaderSettingsWidgets, ResourcesLoaderSettingsBase>("ResourcesLoaderSettingsWidgets");
    registry.Register<SplashScreenPageBase, engine::Component>("SplashScreenPageBase");
    registry.Register<SplashScreenPage, SplashScreenPageBase>("SplashScreenPage");
    registry.Register<LoadingPageSplashScreenBase, engine::Component>("LoadingPageSplashScreenBase");
    registry.Register<LoadingPageSplashScreen, LoadingPageSplashScreenBase>("LoadingPageSplashScreen");
    // The enum writes Popup with a small u, while the popup classes below write PopUp. The strings
    // repeat each spelling exactly, which matters wherever names are compared with regard to case.
    registry.RegisterEnum<TextPopupType>("TextPopupType", {{"FullScreenPopup", TextPopupType::FullScreenPopup},
                                                           {"CenteredPopup", TextPopupType::CenteredPopup}});
    registry.Register<AppLocalizer, engine::Component>("AppLocalizer");
    registry.Register<LocalizedImage, engine::Component>("LocalizedImage");
    // The strings are the enumerators' own names, not C++ type names: the entry is Boolean, not
    // bool, and Int, not int.
    registry.RegisterEnum<SerializeType>("SerializeType", {{"Int", SerializeType::Int},
                                                           {"Boolean", SerializeType::Boolean},
                                                           {"Color", SerializeType::Color},
                                                           {"Object", SerializeType::Object},
                                                           {"Vector2", SerializeType::Vector2},
                                                           {"Vector3", SerializeType::Vector3},
                                                           {"Vector4", SerializeType::Vector4},
                                                           {"Float", SerializeType::Float},
                                                           {"String", SerializeType::String},
                                                           {"Enum", SerializeType::Enum},
                                                           {"Curve", SerializeType::Curve}});
    registry.RegisterRecord<SerializableValue>("SerializableValue");
    // The string repeats the class's spelling letter for letter, so the name to use for this type
    // is ComponentLockalizer.
    registry.Register<ComponentLockalizer, engine::Component>("ComponentLockalizer");
    // The popups form a tree under PopUpBase. Read upwards, InputPopUp leads to InputPopUpBase,
    // TextPopUpBase, PopUpBase and Component. It branches off at TextPopUpBase, so it is
    // registered as a relative of TextPopUp and not as a kind of it.
    registry.Register<PopUpBase, engine::Component>("PopUpBase");
    registry.Register<TextPopUpBase, PopUpBase>("TextPopUpBase");
    registry.Register<TextPopUp, TextPopUpBase>("TextPopUp");
    registry.Register<InputPopUpBase, TextPopUpBase>("InputPopUpBase");
    registry.Register<InputPopUp, InputPopUpBase>("InputPopUp");
    registry.Register<ImagePopUpBase, PopUpBase>("ImagePopUpBase");
    registry.Register<ImagePopUp, ImagePopUpBase>("ImagePopUp");
    // The parent is PopUpBase and not ImagePopUpBase, so despite the similar names
    // SimpleImagePopUp does not count as an ImagePopUpBase in the registry.
    registry.Register<SimpleImagePopUpBase, PopUpBase>("SimpleImagePopUpBase");
    registry.Register<SimpleImagePopUp, SimpleImagePopUpBase>("SimpleImagePopUp");
    registry.Register<UIButtonSimpleBase, engine::Component>("UIButtonSimpleBase");
    registry.Register<UIButtonSimple, UIButtonSimpleBase>("UIButtonSimple");
    registry.Register<UIButtonLockableBase, UIButtonSimpleBase>("UIButtonLockableBase");
    registry.Register<UIButtonLockable, UIButtonLockableBase>("UIButtonLockable");
    // The parent is UIButtonLockable itself, not UIButtonLockableBase, so the four navigation
    // buttons that follow are registered as lockable buttons too. UIButtonGoHome, for example,
    // leads up through UIButtonNavigationBase, UIButtonLockable, UIButtonLockableBase and
    // UIButtonSimpleBase to Component. The lines follow that chain from the top down, so none of
    // them can move above its parent without breaking the order.
    registry.Register<UIButtonNavigationBase, UIButtonLockable>("UIButtonNavigationBase");
    registry.Register<UIButtonGoBack, UIButtonNavigationBase>("UIButtonGoBack");
    registry.Register<UIButtonGoHome, UIButtonNavigationBase>("UIButtonGoHome");
    registry.Register<UIButtonNavigateTo, UIButtonNavigationBase>("UIButtonNavigateTo");
    registry.Register<UIButtonGoBackCanvas, UIButtonNavigationBase>("UIButtonGoBackCanvas");
    // Image buttons start a branch of their own at Component: a UIImageButtonSimple is not
    // registered as a UIButtonSimpleBase.
    registry.Register<UIImageButtonSimpleBase, engine::Component>("UIImageButtonSimpleBase");
    registry.Register<UIImageButtonSimple, UIImageButtonSimpleBase>("UIImageButtonSimple");
    // This class and the next leave pure virtual methods open, so no object can be made of either.
    // They are entered as the parents of UIChildLockBannerBalloon, which supplies the remaining
    // methods.
    registry.Register<UIChildLockBannerBase, engine::Component>("UIChildLockBannerBase");
    registry.Register<UIChildLockBannerBalloonBase, UIChildLockBannerBase>("UIChildLockBannerBalloonBase");
    registry.Register<UIChildLockBannerBalloon, UIChildLockBannerBalloonBase>("UIChildLockBannerBalloon");
    // Left and right, each with top, middle and bottom, give 2 x 3 = 6 names; there is no centre
    // column.
    registry.RegisterEnum<Position>("Position", {{"LeftTop", Position::LeftTop},
                                                 {"RightTop", Position::RightTop},
                                                 {"LeftBottom", Position::LeftBottom},
                                                 {"RightBottom", Position::RightBottom},
                                                 {"LeftMiddle", Position::LeftMiddle},
                                                 {"RightMiddle", Position::RightMiddle}});
    registry.Register<HandHintBase, engine::Component>("HandHintBase");
    registry.Register<TapHandHint, HandHintBase>("TapHandHint");
    // The enum is nested in SwipeHandHint and stands just before it. Its registered name again
    // drops the class, so it is plain SwipeDirection.
    registry.RegisterEnum<SwipeHandHint::SwipeDirection>("SwipeDirection",
                                                         {{"LeftToRight", SwipeHandHint::SwipeDirection::LeftToRight},
                                                          {"RightToLeft", SwipeHandHint::SwipeDirection::RightToLeft},
                                                          {"BottomToTop", SwipeHandHint::SwipeDirection::BottomToTop},
                                                          {"TopToBottom", SwipeHandHint::SwipeDirection::TopToBottom}});
    registry.Register<SwipeHandHint, HandHintBase>("SwipeHandHint");
    registry.Register<DragHandHint, HandHintBase>("DragHandHint");
    registry.Register<HandHintFactory, engine::Component>("HandHintFactory");
    // This type goes through TasksManagerAssets::Register, which is handed the registry and the
    // name. Only the class is given as a template argument, so its parent does not appear at this
    // call as it does in the component entries around it.
    TasksManagerAssets::Register<TasksManagerBase>(registry, "TasksManagerBase");
    registry.Register<UIMoreGamesBase, engine::Component>("UIMoreGamesBase");
    registry.Register<UIMoreGames, UIMoreGamesBase>("UIMoreGames");
    registry.Register<UIMoreGamesHeader, engine::Component>("UIMoreGamesHeader");
    registry.Register<UIMoreGamesItem, engine::Component>("UIMoreGamesItem");
    registry.Register<UIMoreGamesClose, engine::Component>("UIMoreGamesClose");
    // The combined case is an enumerator with a string of its own, so it is named
    // EquallyAndFillCorner as one word and not by joining two names.
    registry.RegisterEnum<BoxColliderExtension>("BoxColliderExtension",
                                                {{"None", BoxColliderExtension::None},
                                                 {"Equally", BoxColliderExtension::Equally},
                                                 {"FillCorner", BoxColliderExtension::FillCorner},
                                                 {"EquallyAndFillCorner", BoxColliderExtension::EquallyAndFillCorner}});
    registry.RegisterEnum<ScaleMode>("ScaleMode",
                                     {{"ScreenWidth", ScaleMode::ScreenWidth},
                                      {"ScreenHeight", ScaleMode::ScreenHeight},
                                      {"MinOfWidthAndHeight", ScaleMode::MinOfWidthAndHeight},
                                      {"MaxOfWidthAndHeight", ScaleMode::MaxOfWidthAndHeight},
                                      {"BasedOnOtherWidgetKeepingRatio", ScaleMode::BasedOnOtherWidgetKeepingRatio}});
    // The one enum here whose string differs from the enum's own name: the class is put in front,
    // as Arrangement alone would say little in a registry shared by all types. The name to use is
    // UIListArrangement.
    registry.RegisterEnum<UIList::Arrangement>("UIListArrangement", {{"Horizontal", UIList::Arrangement::Horizontal},
                                                                     {"Vertical", UIList::Arrangement::Vertical}});
    registry.RegisterEnum<PathStatus>("PathStatus", {{"EmptyPath", PathStatus::EmptyPath},
                                                     {"CorrectPath", PathStatus::CorrectPath},
                                                     {"FileDoesNotExist", PathStatus::FileDoesNotExist},
                                                     {"OutsideOfResources", PathStatus::OutsideOfResources}});
    // Among the layout components from here to SpriteAnimationAdapter, UICornerLayout alone has a
    // framework parent. The others hang straight from Component, so no base ties them to one
    // another's order.
    registry.Register<Scaler, engine::Component>("Scaler");
    registry.Register<UICornerLayoutBase, engine::Component>("UICornerLayoutBase");
    registry.Register<UICornerLayout, UICornerLayoutBase>("UICornerLayout");
    registry.Register<UIList, engine::Component>("UIList");
    registry.Register<NotchLayoutWidgets, engine::Component>("NotchLayoutWidgets");
    registry.Register<OrientationManager, engine::Component>("OrientationManager");
    registry.Register<ScreenRatioManager, engine::Component>("ScreenRatioManager");
    registry.Register<SpriteAnimationAdapter, engine::Component>("SpriteAnimationAdapter");
    registry.Register<ResourcesLoaderDeprecated, engine::Component>("ResourcesLoaderDeprecated");
    registry.Register<StripItemBase, engine::Component>("StripItemBase");
    registry.Register<StripItem, StripItemBase>("StripItem");
    registry.Register<StripManager, engine::Component>("StripManager");
    registry.Register<SettingsHelperBase, engine::Component>("SettingsHelperBase");
    registry.Register<SettingsHelper, SettingsHelperBase>("SettingsHelper");
    // From here to SettingsRadioButtonGroup the settings types have Component as parent. They
    // share a name prefix with SettingsHelper but are not registered under SettingsHelperBase.
    registry.Register<SettingsCheckbox, engine::Component>("SettingsCheckbox");
    registry.Register<SettingsSlider, engine::Component>("SettingsSlider");
    registry.Register<SettingsTitle, engine::Component>("SettingsTitle");
    registry.Register<SettingsRedirect, engine::Component>("SettingsRedirect");
    registry.Register<SettingsButtonSimple, engine::Component>("SettingsButtonSimple");
    registry.Register<SettingsRadioButtonGroup, engine::Component>("SettingsRadioButtonGroup");
    registry.RegisterEnum<ProgressBarLayout>(
        "ProgressBarLayout",
        {{"TopOfScreen", ProgressBarLayout::TopOfScreen}, {"BottomOfScreen", ProgressBarLayout::BottomOfScreen}});
    // Items, segments and bars are three separate branches from Component. ProgressStar is
    // registered as a ProgressItemBase, but ProgressSegment is not: its parent is
    // ProgressSegmentBase.
    registry.Register<ProgressItemBase, engine::Component>("ProgressItemBase");
    registry.Register<ProgressStar, ProgressItemBase>("ProgressStar");
    registry.Register<ProgressSegmentBase, engine::Component>("ProgressSegmentBase");
    registry.Register<ProgressSegment, ProgressSegmentBase>("ProgressSegment");
    registry.Register<ProgressBarBase, engine::Component>("ProgressBarBase");
    registry.Register<ProgressBar, ProgressBarBase>("ProgressBar");
}

} // namespace BrightloomLib
