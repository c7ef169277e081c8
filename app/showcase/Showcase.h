#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "framework/Pages/UIButtonLockableBase.h"
#include "framework/Pages/UIButtonSimpleBase.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrightloomLib {
class NavigationControl;
}

namespace gridgami::showcase {

// The page helper of the buttons-and-popups showcase (tests/scenes/popups/showcase.json). Its plain buttons open
// every popup kind on the page it sits on, through the page's factories; the popups' buttons get their click
// component from the root's factory, as the creators of popups do, and go back. Each click is marked by a label
// under Marks named "<popup>.<button>" ("guard.<button>" for the page's guarded buttons), so a session script
// can check it. A guarded button's mark exists, inactive, from the start, so a
// script can also check that a hold did not fire. The text popup's Later opens an input popup on top of it, to
// show a stack; the simple-image popup's Yes is guarded. Main thread only.
class Showcase : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<Showcase>& type);

    engine::Ref<BrightloomLib::UIButtonSimpleBase> OpenText;
    engine::Ref<BrightloomLib::UIButtonSimpleBase> OpenFullScreenText;
    engine::Ref<BrightloomLib::UIButtonSimpleBase> OpenImage;
    engine::Ref<BrightloomLib::UIButtonSimpleBase> OpenInput;
    engine::Ref<BrightloomLib::UIButtonSimpleBase> OpenSimpleImage;
    std::vector<engine::Ref<BrightloomLib::UIButtonLockableBase>> Guarded;
    engine::Ref<engine::SceneObject> SimpleImageTemplate;
    engine::AssetRef<engine::Texture> Picture;
    // Where the click marks go, one label per mark, in columns.
    engine::Ref<engine::SceneObject> Marks;

protected:
    void Start() override;

private:
    BrightloomLib::NavigationControl* Page() const;
    void OpenTextPopUp(bool fullScreen);
    void OpenImagePopUp();
    void OpenInputPopUp();
    void OpenSimpleImagePopUp();
    // Runs `action` on each click of a button of the page, for as long as this component lives.
    void OnClick(BrightloomLib::UIButtonSimpleBase* button, std::function<void()> action);
    // Gives a popup's `button` a plain (or a guarded) click component whose click marks
    // "<popup>.<name of the button>", then runs `then` (by default: back, which closes the top popup).
    void OnPopUpClick(engine::SceneObject* button, const std::string& popup, std::function<void()> then = nullptr,
                      bool guarded = false);
    void Mark(const std::string& name);
    engine::SceneObject& AddMark(const std::string& name);

    std::map<std::string, int> _counts;
    std::vector<engine::ScopedSubscription> _subscriptions;
};

} // namespace gridgami::showcase
