#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/resources/AssetRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "widgets/text/LabelWidget.h"

#include <functional>
#include <map>
#include <string>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrightloomLib {

class NavigationControl;

// The popup showcase's page helper (tests/scenes/popups/showcase.json): its buttons open every popup kind on
// the page it sits on, through the page's factories, and every popup button goes back, as creators of popups
// do. Each click is marked by an object under Marks named "<popup>.<button>", so a session script can check
// it; the text popup's Later opens an input popup on top of it, to show a stack. Main thread only.
class PopUpShowcase : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<PopUpShowcase>& type);

    engine::Ref<engine::SceneObject> OpenText;
    engine::Ref<engine::SceneObject> OpenFullScreenText;
    engine::Ref<engine::SceneObject> OpenImage;
    engine::Ref<engine::SceneObject> OpenInput;
    engine::Ref<engine::SceneObject> OpenSimpleImage;
    engine::Ref<engine::SceneObject> SimpleImageTemplate;
    engine::AssetRef<engine::Texture> Picture;
    // Where the click marks go, one label per mark.
    engine::Ref<engine::SceneObject> Marks;

protected:
    void Start() override;

private:
    NavigationControl* Page() const;
    void OpenTextPopUp(bool fullScreen);
    void OpenImagePopUp();
    void OpenInputPopUp();
    void OpenSimpleImagePopUp();
    // Gives `button` a click that marks "<popup>.<name of the button>", then runs `then` (by default: back).
    void OnClick(engine::SceneObject* button, const std::string& popup, std::function<void()> then = nullptr);
    void Mark(const std::string& name);

    std::map<std::string, int> _counts;
};

} // namespace BrightloomLib
