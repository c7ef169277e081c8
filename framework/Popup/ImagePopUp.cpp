/*
 * Shows one picture with a row of up to three buttons and keeps both fitted to the screen. Awake
 * records the template's layout and subscribes to resizes before the base class starts the
 * opening. Init then sets the texture, which sizes Message, and after that the buttons, which are
 * measured from Message. A resize repeats those two steps in the same order through Refit, using
 * the stored texture and button count.
 */
#include "framework/Popup/ImagePopUp.h"

#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Screen.h"

#include <algorithm>

namespace BrightloomLib {
namespace {

// Must not exceed the length of the list built in Awake, because SetButtonsCount indexes that list
// up to this bound.
constexpr int MaxButtons = 3;

// Gives null both for an unset button and for one without a widget, so callers need a single
// check.
widgets::Widget* WidgetOf(const engine::Ref<engine::SceneObject>& button) {
    return button ? button->GetComponent<widgets::Widget>() : nullptr;
}

} // namespace

// Without a Message there is nothing to slide, and the base class then opens and closes the popup
// at once.
engine::SceneObject* ImagePopUp::ObjectForOpenCloseAnimation() const {
    return Message ? &Message->GetSceneObject() : nullptr;
}

void ImagePopUp::Awake() {
    // The order decides which buttons a smaller count keeps: two shows Yes and Cancel, one shows
    // Yes alone.
    _buttonsOrderedByPriority = {YesButton, CancelButton, LaterButton};
    // Pivot and side are saved before SetButtonsCount can overwrite them, so a later count above
    // one can restore the template's placement.
    if (widgets::Widget* yes = WidgetOf(YesButton))
        _yesPivot = yes->Pivot;
    if (const auto* anchor = YesButton ? YesButton->GetComponent<widgets::WidgetAnchor>() : nullptr)
        _yesSide = anchor->AnchorSide;
    _panel = engine::Ref<widgets::Panel>(GetSceneObject().GetComponent<widgets::Panel>());
    if (!_panel) {
        engine::Log::Error("ImagePopUp: the template has no Panel on its root object");
        return;
    }
    // The callback captures this, so the subscription is held in a member of the popup.
    _resized = engine::Screen::Resized().AddScoped([this] { Refit(); });
    // Comes last because it starts the opening; returning early above for a missing panel leaves
    // out both this and the resize subscription.
    ImagePopUpBase::Awake();
}

void ImagePopUp::Start() {
    for (const engine::Ref<engine::SceneObject>& button : _buttonsOrderedByPriority)
        if (widgets::Widget* widget = WidgetOf(button))
            widget->ResizeCollider();
    if (CloseButton)
        CloseButton->SetActive(ShowCloseButton);
}

void ImagePopUp::OnTick(const engine::Boxed& value) {
    if (widgets::Widget* background = Background.Get())
        background->SetAlpha(MaxAlphaForGrayBackground * value.As<float>());
}

void ImagePopUp::Init(engine::Texture* texture, int buttonCount) {
    if (widgets::Panel* panel = _panel.Get())
        panel->Depth = widgets::Panel::NextUnusedDepth();
    // The texture goes first, since SetButtonsCount derives its sizes from the width and height
    // this gives Message.
    SetTexture(texture);
    SetButtonsCount(buttonCount);
}

bool ImagePopUp::ShaderAvailable(const std::string& name) const {
    // The renderer draws every shader name (the name picks only the blend mode); the picture shader is one.
    return name == PictureShader;
}

void ImagePopUp::SetTexture(engine::Texture* texture) {
    // A texture always has pixels, so a missing one is the only one that cannot be fitted.
    if (!texture) {
        engine::Log::Error("ImagePopUp: the picture texture is missing");
        return;
    }
    if (!ShaderAvailable(PictureShader))
        return;
    widgets::TextureWidget* message = Message.Get();
    if (!message)
        return;
    // Kept so that a later resize can fit the same picture again.
    _texture = engine::AssetRef<engine::Texture>(texture);
    // The popup owns the material and the widget gets only a Ref to it, so it has to stay in the
    // member while shown.
    _material = std::make_unique<engine::Material>(PictureShader);
    _material->SetMainTexture(engine::Ref<engine::Texture>(texture));
    message->Texture = engine::Ref<engine::Texture>(texture);
    message->Material = engine::Ref<engine::Material>(_material.get());
    message->Color = engine::Color::White();
    message->MakePixelPerfect();
    // Runs after MakePixelPerfect because it sets the final width and height.
    FitToScreen();
}

// Scales the picture by one factor, so its proportions hold, up to truncation to whole pixels. On
// a 1000 by 600 screen with a 5 percent margin, 50 is taken from each side, leaving 900 by 500; an
// 1800 by 500 texture gets min(1, 0.5) and becomes 900 by 250. A texture smaller than the space is
// enlarged.
void ImagePopUp::FitToScreen() {
    widgets::TextureWidget* message = Message.Get();
    const engine::Texture* texture = _texture.Get();
    if (!message || !texture)
        return;
    const float screenWidth = static_cast<float>(engine::Screen::Width());
    const float margin = screenWidth / 100 * static_cast<float>(MarginPercent);
    const float availableWidth = screenWidth - 2 * margin;
    const float availableHeight = static_cast<float>(engine::Screen::Height()) - 2 * margin;
    const float textureWidth = static_cast<float>(texture->Width());
    const float textureHeight = static_cast<float>(texture->Height());
    const float k = std::min(availableHeight / textureHeight, availableWidth / textureWidth);
    message->Width = static_cast<int>(textureWidth * k);
    message->Height = static_cast<int>(textureHeight * k);
}

void ImagePopUp::SetButtonsCount(int count) {
    // Stored as given, even below one or above three, so Refit repeats the same request.
    _buttonCount = count;
    const widgets::Widget* message = Message.Get();
    const float width = message ? static_cast<float>(message->Width) : 0;
    const float height = message ? static_cast<float>(message->Height) : 0;
    // All buttons are hidden first, so those left over from a larger count disappear.
    for (const engine::Ref<engine::SceneObject>& button : _buttonsOrderedByPriority)
        if (button)
            button->SetActive(false);
    if (count < 1)
        return;
    // Divides by the requested count, not the number shown: a 900 wide picture gives 300 each for
    // three, but 180 each for five, of which three appear.
    float buttonWidth = width / static_cast<float>(count);
    widgets::Widget* yes = WidgetOf(YesButton);
    auto* yesAnchor = YesButton ? YesButton->GetComponent<widgets::WidgetAnchor>() : nullptr;
    if (yes)
        yes->Pivot = count == 1 ? widgets::WidgetPivot::Bottom : _yesPivot;
    if (yesAnchor)
        yesAnchor->AnchorSide = count == 1 ? widgets::WidgetAnchor::Side::Bottom : _yesSide;
    // A single button would otherwise span the whole picture; at width 900 it gets 450.
    if (count == 1)
        buttonWidth /= 2;
    const int shown = std::min(count, MaxButtons);
    for (int i = 0; i < shown; ++i) {
        const engine::Ref<engine::SceneObject>& button = _buttonsOrderedByPriority[static_cast<std::size_t>(i)];
        widgets::Widget* widget = WidgetOf(button);
        if (!widget)
            continue;
        widget->Width = static_cast<int>(buttonWidth);
        widget->Height = static_cast<int>(height / 100 * static_cast<float>(ButtonsHeightInPercents));
        // The tap area has to follow the new size, as Start fitted it only once.
        widget->ResizeCollider();
        button->SetActive(true);
    }
}

void ImagePopUp::Refit() {
    // Before a picture is set the stored count is still 0 unless SetButtonsCount was called, and
    // applying it would hide the template's buttons.
    if (!_texture)
        return;
    FitToScreen();
    SetButtonsCount(_buttonCount);
}

void ImagePopUp::Reflect(engine::TypeBuilder<ImagePopUp>& type) {
    type.Field("Background", &ImagePopUp::Background)
        .Field("Message", &ImagePopUp::Message)
        .Lookup("_panel", &ImagePopUp::_panel)
        .Lookup("_buttonsOrderedByPriority", &ImagePopUp::_buttonsOrderedByPriority)
        .NotReflected("_texture")
        .NotReflected("_material")
        .Lookup("_buttonCount", &ImagePopUp::_buttonCount)
        .NotReflected("_yesPivot")
        .NotReflected("_yesSide")
        .NotReflected("_resized");
}

} // namespace BrightloomLib
