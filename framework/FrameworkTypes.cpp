#include "framework/FrameworkTypes.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeRegistry.h"
#include "framework/Animations/Storyboard.h"
#include "framework/Application/ApplicationBase.h"
#include "framework/ChildLock/UIChildLockBannerBalloon.h"
#include "framework/ChildLock/UIChildLockBannerBalloonBase.h"
#include "framework/ChildLock/UIChildLockBannerBase.h"
#include "framework/Input/PointerManipulationReporter.h"
#include "framework/Input/PointerManipulationReporterBase.h"
#include "framework/Loading/LoadingPageSplashScreen.h"
#include "framework/Media/UIPlaySoundCanvas.h"
#include "framework/Pages/PageBase.h"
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
#include "framework/SplashScreen/SplashScreenPage.h"
#include "framework/Timer/DispatcherTimer.h"

namespace BrightloomLib {

void RegisterFrameworkTypes(engine::TypeRegistry& registry) {
    registry.Register<DispatcherTimer, engine::Component>("DispatcherTimer");
    registry.Register<Storyboard, engine::Component>("Storyboard");
    registry.Register<PointerManipulationReporterBase, engine::Component>("PointerManipulationReporterBase");
    registry.Register<PointerManipulationReporter, PointerManipulationReporterBase>("PointerManipulationReporter");
    registry.RegisterEnum<Trigger>("Trigger", {{"OnClick", Trigger::OnClick},
                                               {"OnMouseOver", Trigger::OnMouseOver},
                                               {"OnMouseOut", Trigger::OnMouseOut},
                                               {"OnPress", Trigger::OnPress},
                                               {"OnRelease", Trigger::OnRelease}});
    registry.Register<UIPlaySoundCanvas, engine::Component>("UIPlaySoundCanvas");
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
    registry.Register<EntryPointBase, engine::Component>("EntryPointBase");
    registry.Register<ApplicationBase, EntryPointBase>("ApplicationBase");
    registry.Register<NavigationControl, engine::Component>("NavigationControl");
    registry.Register<PageBase, NavigationControl>("PageBase");
    registry.Register<SplashScreenPageBase, engine::Component>("SplashScreenPageBase");
    registry.Register<SplashScreenPage, SplashScreenPageBase>("SplashScreenPage");
    registry.Register<LoadingPageSplashScreenBase, engine::Component>("LoadingPageSplashScreenBase");
    registry.Register<LoadingPageSplashScreen, LoadingPageSplashScreenBase>("LoadingPageSplashScreen");
    registry.RegisterEnum<TextPopupType>("TextPopupType", {{"FullScreenPopup", TextPopupType::FullScreenPopup},
                                                           {"CenteredPopup", TextPopupType::CenteredPopup}});
    registry.Register<PopUpBase, engine::Component>("PopUpBase");
    registry.Register<TextPopUpBase, PopUpBase>("TextPopUpBase");
    registry.Register<TextPopUp, TextPopUpBase>("TextPopUp");
    registry.Register<InputPopUpBase, TextPopUpBase>("InputPopUpBase");
    registry.Register<InputPopUp, InputPopUpBase>("InputPopUp");
    registry.Register<ImagePopUpBase, PopUpBase>("ImagePopUpBase");
    registry.Register<ImagePopUp, ImagePopUpBase>("ImagePopUp");
    registry.Register<SimpleImagePopUpBase, PopUpBase>("SimpleImagePopUpBase");
    registry.Register<SimpleImagePopUp, SimpleImagePopUpBase>("SimpleImagePopUp");
    registry.Register<UIButtonSimpleBase, engine::Component>("UIButtonSimpleBase");
    registry.Register<UIButtonSimple, UIButtonSimpleBase>("UIButtonSimple");
    registry.Register<UIButtonLockableBase, UIButtonSimpleBase>("UIButtonLockableBase");
    registry.Register<UIButtonLockable, UIButtonLockableBase>("UIButtonLockable");
    registry.Register<UIButtonNavigationBase, UIButtonLockable>("UIButtonNavigationBase");
    registry.Register<UIButtonGoBack, UIButtonNavigationBase>("UIButtonGoBack");
    registry.Register<UIButtonGoHome, UIButtonNavigationBase>("UIButtonGoHome");
    registry.Register<UIButtonNavigateTo, UIButtonNavigationBase>("UIButtonNavigateTo");
    registry.Register<UIButtonGoBackCanvas, UIButtonNavigationBase>("UIButtonGoBackCanvas");
    registry.Register<UIImageButtonSimpleBase, engine::Component>("UIImageButtonSimpleBase");
    registry.Register<UIImageButtonSimple, UIImageButtonSimpleBase>("UIImageButtonSimple");
    registry.Register<UIChildLockBannerBase, engine::Component>("UIChildLockBannerBase");
    registry.Register<UIChildLockBannerBalloonBase, UIChildLockBannerBase>("UIChildLockBannerBalloonBase");
    registry.Register<UIChildLockBannerBalloon, UIChildLockBannerBalloonBase>("UIChildLockBannerBalloon");
}

} // namespace BrightloomLib
