#pragma once

#include "engine/core/Boxed.h"
#include "engine/core/EventArgs.h"
#include "engine/core/Ref.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "framework/Popup/PopUpBase.h"

#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrightloomLib {

class ImagePopUpBase;
class InputPopUpBase;
class ResourcesLoaderSettingsBase;
class SimpleImagePopUpBase;
class TextPopUpBase;

// The base of every page: a full-screen object under the root that the navigation controller activates,
// deactivates and tells about navigation through the page events, in the order the controller documents. Pages
// are never destroyed by navigation. An active page reads the back key every frame. Main thread only.
class NavigationControl : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<NavigationControl>& type);

    // This page's popups, last on top; back navigation closes them before it leaves the page.
    std::vector<engine::Ref<PopUpBase>> PopUps;
    // Set once the page has reported loaded, cleared when it is navigated away from.
    bool IsActiv = false;
    // Minimum seconds from OnNavigatedTo to the loaded report; a negative value is taken as 1.
    float WaitTimeLoadScreen = 1;
    engine::EventHandler OnPageLoaded;

    virtual void OnOnPageLoaded();
    // `arg` is the navigation's argument, unchanged; none for the start page. Overrides call this base, which
    // loads the page's images and starts the load wait.
    virtual void OnNavigatedTo(const engine::Boxed& arg);
    virtual void OnNavigatedToCompleted();
    virtual void OnNavigatedFrom();
    virtual void OnNavigatedFromCompleted();
    // The page's resource settings (on the page's own object), where they do not follow activation themselves.
    virtual void LoadTexturesAndMaterials();
    virtual void UnLoadTextures();

    // Each factory adds a copy of a template as a child of this page, on top of the page's popups, and returns
    // its popup, also appended to PopUps. A missing template, or one without a popup of the kind, is logged by
    // name and gives none. The first three take the root's PopUpTemplate, ImagePopUpTemplate and
    // InputPopUpTemplate.
    virtual TextPopUpBase* CreatePopUp();
    virtual ImagePopUpBase* CreateImagePopUp();
    virtual InputPopUpBase* CreateInputPopUp();
    virtual SimpleImagePopUpBase* CreateSimpleImagePopUp(const engine::SceneObject* popupTemplate);

    // The popups still alive, dropping those that removed themselves: a popup that is gone counts as none.
    std::size_t LivePopUpCount();

protected:
    void Update() override;
    // How the back key goes back once it has decided to (NavigationControl: always GoBack()).
    virtual void GoBackByEscape();
    // Seconds on a monotonic wall clock; what the load wait subtracts the page's loading time with.
    virtual double WallClockSeconds() const;

private:
    engine::Routine Wait(float seconds);
    // Looked up at each use, so settings added after the page woke are served too.
    ResourcesLoaderSettingsBase* ResourcesSettings() const;
    bool UnloadsAtNavigateFromCompleted() const;
    template <class Kind>
    Kind* AddPopUp(const engine::SceneObject* popupTemplate, const char* factory, const char* templateName,
                   const char* kind);
};

} // namespace BrightloomLib
