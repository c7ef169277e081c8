#pragma once

#include "engine/core/Event.h"
#include "engine/render/Material.h"
#include "engine/resources/AssetRef.h"
#include "framework/Popup/ImagePopUpBase.h"
#include "widgets/core/Panel.h"
#include "widgets/core/TextureWidget.h"
#include "widgets/core/Widget.h"
#include "widgets/core/WidgetPivot.h"
#include "widgets/layout/WidgetAnchor.h"

#include <memory>
#include <string>
#include <vector>

namespace BrightloomLib {

// The widget-toolkit image popup: the picture (Message, the node that slides) fitted inside the screen less a
// margin, its buttons over the picture's bottom edge, each a share of the picture's width, and a grey backdrop.
// Init draws it above everything present; a resize fits picture and buttons again. The template needs a Panel
// on its root; without one the popup logs an error and stays inert.
class ImagePopUp : public ImagePopUpBase {
public:
    static void Reflect(engine::TypeBuilder<ImagePopUp>& type);

    // The only shader the picture is drawn with.
    static constexpr const char* PictureShader = "Unlit/Transparent Colored";

    engine::Ref<widgets::Widget> Background;
    engine::Ref<widgets::TextureWidget> Message;

    engine::SceneObject* ObjectForOpenCloseAnimation() const override;
    void OnTick(const engine::Boxed& value) override;
    using ImagePopUpBase::Init;
    void Init(engine::Texture* texture, int buttonCount) override;
    // Shows the first `count` buttons in priority order (Yes, Cancel, Later; at most three), each the picture's
    // width over `count` wide (half of it, centred, for one); none below one.
    virtual void SetButtonsCount(int count);
    // Shows `texture` fitted inside the screen less the margin. A missing texture is logged and changes nothing.
    virtual void SetTexture(engine::Texture* texture);

protected:
    void Awake() override;
    void Start() override;
    // Whether the renderer can draw the named shader.
    virtual bool ShaderAvailable(const std::string& name) const;

private:
    void FitToScreen();
    void Refit();

    engine::Ref<widgets::Panel> _panel;
    std::vector<engine::Ref<engine::SceneObject>> _buttonsOrderedByPriority;
    // The picture shown, held while it is.
    engine::AssetRef<engine::Texture> _texture;
    std::unique_ptr<engine::Material> _material;
    int _buttonCount = 0;
    // The Yes button's template placement, which a row of one replaces.
    widgets::WidgetPivot _yesPivot = widgets::WidgetPivot::Center;
    widgets::WidgetAnchor::Side _yesSide = widgets::WidgetAnchor::Side::Center;
    engine::ScopedSubscription _resized;
};

} // namespace BrightloomLib
