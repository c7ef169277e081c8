/*
 * Lays out and fills the text popup. Awake sets font sizes and body size, hides the cross and,
 * when sliding is off, keeps the panels transparent for a moment before handing over to the base
 * class. Update then reapplies the body size and the cross's touch area, while font sizes change
 * only through Awake and the font setters. The creator configures texts, buttons and alignment
 * through the setters, which skip labels and components that are absent. Backdrop alpha follows
 * the progress passed to OnTick.
 */
#include "framework/Popup/TextPopUp.h"

#include "engine/physics/BoxCollider.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Screen.h"
#include "engine/scene/Lifecycle.h"
#include "framework/Timer/DispatcherTimer.h"
#include "widgets/layout/WidgetAnchor.h"
#include "widgets/layout/WidgetStretch.h"

#include <stdexcept>

namespace BrightloomLib {
namespace {

using widgets::TextAlignment;

// How far in from the body's side a left or right aligned text starts, as a fraction of the body.
constexpr float AlignedInset = 0.1f;
// The message wraps inside this fraction of the body's width.
constexpr float MessageWidthInBody = 0.8f;
// Only the visible cross grows its touch area.
constexpr float CrossTouchWidth = 1.6f;
constexpr float CrossTouchHeight = 1.5f;
constexpr int HiddenStartMilliseconds = 50;

void SetFontSize(const engine::Ref<widgets::LabelWidget>& label, float size) {
    if (widgets::LabelWidget* widget = label.Get())
        widget->FontSize = static_cast<int>(size);
}

widgets::WidgetAnchor* AnchorOf(const engine::Ref<engine::SceneObject>& object) {
    return object ? object->GetComponent<widgets::WidgetAnchor>() : nullptr;
}

// One label's size and its button's offset in a row of buttons.
void PlaceButton(const engine::Ref<widgets::LabelWidget>& label, const engine::Ref<engine::SceneObject>& button,
                 engine::Vector2 size, engine::Vector2 offset) {
    // The size goes to the stretch found from the label upwards, while the offset goes to the
    // button's own anchor, so either can be applied without the other.
    if (widgets::LabelWidget* widget = label.Get())
        if (auto* stretch = widget->GetSceneObject().GetComponentInParent<widgets::WidgetStretch>())
            stretch->RelativeSize = size;
    if (widgets::WidgetAnchor* anchor = AnchorOf(button))
        anchor->RelativeOffset = offset;
}

void SetActive(const engine::Ref<engine::SceneObject>& object, bool active) {
    if (engine::SceneObject* target = object.Get())
        target->SetActive(active);
}

void CheckAlignment(TextAlignment alignment) {
    if (alignment != TextAlignment::Left && alignment != TextAlignment::Center && alignment != TextAlignment::Right)
        throw std::out_of_range("A popup text is aligned Left, Center or Right");
}

// Pivot, anchor side and inset of a text for its alignment; the vertical offset stays.
void Align(widgets::LabelWidget* label, TextAlignment alignment) {
    if (!label)
        return;
    auto* anchor = label->GetSceneObject().GetComponent<widgets::WidgetAnchor>();
    label->Alignment = alignment;
    float inset = 0;
    switch (alignment) {
    case TextAlignment::Left:
        label->Pivot = widgets::WidgetPivot::Left;
        // The inset is positive from the left side and negative from the right, so both move the
        // text inwards.
        inset = AlignedInset;
        if (anchor)
            anchor->AnchorSide = widgets::WidgetAnchor::Side::Left;
        break;
    case TextAlignment::Right:
        label->Pivot = widgets::WidgetPivot::Right;
        inset = -AlignedInset;
        if (anchor)
            anchor->AnchorSide = widgets::WidgetAnchor::Side::Right;
        break;
    default:
        label->Pivot = widgets::WidgetPivot::Center;
        if (anchor) {
            anchor->AnchorSide = widgets::WidgetAnchor::Side::Center;
            // Centring clears the whole offset, the vertical part included, and returns before the
            // step below that writes only x.
            anchor->RelativeOffset = {};
        }
        return;
    }
    if (anchor)
        anchor->RelativeOffset.x = inset;
}

} // namespace

float TextPopUp::FontUnit() {
    const float width = static_cast<float>(engine::Screen::Width());
    const float height = static_cast<float>(engine::Screen::Height());
    // The screen's shape picks the fraction, and a square screen counts as portrait. At 1920 by
    // 1080 the unit is 0.055 * 1080 / 20 = 2.97, so a factor of 20 gives 59.4; at 1080 by 1920 it
    // is 0.04 * 1920 / 20 = 3.84.
    return (width > height ? 0.055f : 0.04f) * height / 20;
}

void TextPopUp::UpdateFontSizes() {
    // All five labels are recomputed together, which is how a title factor stored earlier takes
    // effect when another factor is set.
    const float unit = FontUnit();
    SetFontSize(Title, unit * _titleFontSize);
    SetFontSize(Message, unit * _messageFontSize);
    SetFontSize(CancelButtonLable, unit * _cancelFontSize);
    SetFontSize(LaterButtonLabel, unit * _laterFontSize);
    SetFontSize(OkButtonLable, unit * _okFontSize);
}

void TextPopUp::SetMessageFontSize(float factor) {
    _messageFontSize = factor;
    UpdateFontSizes();
}

void TextPopUp::SetCancelFontSize(float factor) {
    _cancelFontSize = factor;
    UpdateFontSizes();
}

void TextPopUp::SetLaterFontSize(float factor) {
    _laterFontSize = factor;
    UpdateFontSizes();
}

void TextPopUp::SetOkFontSize(float factor) {
    _okFontSize = factor;
    UpdateFontSizes();
}

void TextPopUp::SetCrossCancelVisible(bool visible) {
    SetActive(CrossCancel, visible);
}

// Also resets the message alignment, so a caller wanting a different one must set it afterwards.
// The new size reaches the body when ApplyRelativeSize next runs, at the latest in the next
// Update.
void TextPopUp::SetSizeType(TextPopupType type) {
    _sizeType = type;
    switch (type) {
    case TextPopupType::CenteredPopup:
        PopupRelativeSize = {0.75f, 0.65f};
        SetMessageAlignment(TextAlignment::Center);
        return;
    case TextPopupType::FullScreenPopup:
        PopupRelativeSize = {0.94f, 0.94f};
        SetMessageAlignment(TextAlignment::Left);
        return;
    }
    // Both known types return inside the switch, so only a value outside the enumeration gets
    // here, with PopupRelativeSize unchanged.
    throw std::out_of_range("TextPopupType is FullScreenPopup or CenteredPopup");
}

void TextPopUp::SetMessageAlignment(TextAlignment alignment) {
    _messageAlignment = alignment;
    // The check throws before the label is touched, so after a bad value the label keeps its
    // previous layout although the getter reports the new value.
    CheckAlignment(alignment);
    Align(Message.Get(), alignment);
}

void TextPopUp::SetTitleAlignment(TextAlignment alignment) {
    _titleAlignment = alignment;
    CheckAlignment(alignment);
    Align(Title.Get(), alignment);
}

void TextPopUp::SetMessageColorBlack(bool black) {
    _messageColorBlack = black;
    if (widgets::LabelWidget* message = Message.Get())
        message->Color = black ? engine::Color::Black() : engine::Color::White();
}

void TextPopUp::SetDepth(int depth) {
    if (auto* panel = GetSceneObject().GetComponent<widgets::Panel>())
        panel->Depth = depth;
    // One above the popup's own panel: depth 10 puts the header at 11.
    if (widgets::Panel* header = HeaderPanel.Get())
        header->Depth = depth + 1;
}

void TextPopUp::OnTick(const engine::Boxed& value) {
    // Progress scales the alpha up to MaxAlphaForGrayBackground, so the backdrop fades in on
    // opening and out again on closing.
    if (widgets::Widget* background = Background.Get())
        background->SetAlpha(MaxAlphaForGrayBackground * value.As<float>());
}

void TextPopUp::SetButtonsCount(int count, bool okButtonLeft) {
    // The sign mirrors the row: OkButton and CancelButton get opposite x offsets, and swapping the
    // flag swaps their places.
    const float okX = okButtonLeft ? 1.f : -1.f;
    switch (count) {
    case 3:
        SetActive(LaterButton, true);
        SetActive(CancelButton, true);
        PlaceButton(OkButtonLable, OkButton, {0.24f, 0.18f}, {0.32f * okX, -0.3f});
        PlaceButton(CancelButtonLable, CancelButton, {0.225f, 0.17f}, {-0.32f * okX, -0.3f});
        // LaterButton takes the middle of the row, so its offset does not depend on the flag.
        PlaceButton(LaterButtonLabel, LaterButton, {0.225f, 0.17f}, {0, -0.3f});
        return;
    case 2:
        SetActive(LaterButton, false);
        SetActive(CancelButton, true);
        PlaceButton(OkButtonLable, OkButton, {0.34f, 0.17f}, {0.24f * okX, -0.3f});
        PlaceButton(CancelButtonLable, CancelButton, {0.34f, 0.17f}, {-0.24f * okX, -0.3f});
        return;
    case 1:
        SetActive(LaterButton, false);
        SetActive(CancelButton, false);
        // A lone OkButton is only centred horizontally; its size and vertical offset stay as the
        // template or an earlier call left them.
        if (widgets::WidgetAnchor* anchor = AnchorOf(OkButton))
            anchor->RelativeOffset.x = 0;
        return;
    // Any other count leaves the buttons as they are.
    default:
        return;
    }
}

void TextPopUp::SetTitle(const std::string& text) {
    if (widgets::LabelWidget* label = Title.Get())
        label->Text = text;
}

void TextPopUp::SetMessage(const std::string& text) {
    if (widgets::LabelWidget* label = Message.Get())
        label->Text = text;
}

void TextPopUp::SetOkButtonLable(const std::string& text) {
    if (widgets::LabelWidget* label = OkButtonLable.Get())
        label->Text = text;
}

void TextPopUp::SetCancelButtonLable(const std::string& text) {
    if (widgets::LabelWidget* label = CancelButtonLable.Get())
        label->Text = text;
}

void TextPopUp::ApplyRelativeSize() {
    widgets::Widget* body = PopUpWidget.Get();
    if (!body)
        return;
    if (auto* stretch = body->GetSceneObject().GetComponent<widgets::WidgetStretch>()) {
        stretch->RelativeSize = PopupRelativeSize;
        // The size is applied at once because the message's wrap width below is taken from the
        // body's width: a body 1000 wide gives a MaxWidth of 800.
        stretch->Apply();
    }
    if (widgets::LabelWidget* message = Message.Get())
        message->MaxWidth = static_cast<int>(static_cast<float>(body->Width) * MessageWidthInBody);
}

void TextPopUp::ShowAfterFirstTick() {
    widgets::Panel* own = GetSceneObject().GetComponent<widgets::Panel>();
    // Refs are kept instead of raw pointers because the timer ticks later, when a panel may be
    // gone. A popup without its own panel gives an empty Ref, which is skipped.
    const engine::Ref<widgets::Panel> panels[] = {engine::Ref<widgets::Panel>(own), HeaderPanel};
    for (const engine::Ref<widgets::Panel>& panel : panels)
        if (panel)
            panel->Alpha = 0;
    auto& timer = GetSceneObject().AddComponent<DispatcherTimer>();
    timer.Interval = engine::TimeSpan::FromMilliseconds(HiddenStartMilliseconds);
    const engine::Ref<DispatcherTimer> self(&timer);
    // The handler captures no `this`, only Refs that it checks. It sets alpha to 1, whatever the
    // panels had before they were hidden.
    timer.Tick.Add([self, own = panels[0], header = panels[1]](engine::Object*, const engine::EventArgs&) {
        for (widgets::Panel* panel : {own.Get(), header.Get()})
            if (panel)
                panel->Alpha = 1;
        if (DispatcherTimer* ticking = self.Get()) {
            // Stopping and destroying the timer makes it fire once; otherwise later ticks would
            // keep forcing the alpha back to 1.
            ticking->Stop();
            engine::Destroy(ticking);
        }
    });
    // Started only after the interval and the handler are in place.
    timer.Begin();
}

void TextPopUp::Awake() {
    UpdateFontSizes();
    ApplyRelativeSize();
    SetCrossCancelVisible(false);
    // With a slide the popup comes in from off the screen, so only the unanimated case needs the
    // short transparent start.
    if (!AnimateOpenClose)
        ShowAfterFirstTick();
    // The base runs last, so fonts, size and cross are settled before its own start-up work.
    TextPopUpBase::Awake();
}

void TextPopUp::Update() {
    // Runs before the cross check, so the body follows a screen resize whether or not the cross is
    // shown.
    ApplyRelativeSize();
    engine::SceneObject* cross = CrossCancel.Get();
    if (!cross || !cross->ActiveInHierarchy())
        return;
    const auto* widget = cross->GetComponent<widgets::Widget>();
    auto* collider = cross->GetComponent<engine::BoxCollider>();
    // The touch area needs both components. A cross widget of 100 by 40 gets a collider of 160 by
    // 60, recomputed each frame to follow the widget's size.
    if (!widget || !collider)
        return;
    // The collider keeps its depth: a flat one would lie behind the backdrop's and never be hit.
    collider->Size = {static_cast<float>(widget->Width) * CrossTouchWidth,
                      static_cast<float>(widget->Height) * CrossTouchHeight, collider->Size.z};
}

// A text popup does not outlive being hidden: deactivation ends it, whatever completion was stored.
void TextPopUp::OnDisable() {
    // The whole object goes, not just this component, so a hidden text popup cannot be shown again
    // and a new one must be created.
    engine::Destroy(&GetSceneObject());
}

void TextPopUp::Reflect(engine::TypeBuilder<TextPopUp>& type) {
    // These entries point at the fields themselves, not at the setters. Awake reads the font
    // factors and PopupRelativeSize, but it does not apply the stored size type, alignments or
    // message colour to the labels; their setters do that.
    type.Field("Background", &TextPopUp::Background)
        .Field("CancelButtonLable", &TextPopUp::CancelButtonLable)
        .Field("LaterButtonLabel", &TextPopUp::LaterButtonLabel)
        .Field("OkButtonLable", &TextPopUp::OkButtonLable)
        .Field("Title", &TextPopUp::Title)
        .Field("Message", &TextPopUp::Message)
        .Field("PopUpWidget", &TextPopUp::PopUpWidget)
        .Field("HeaderPanel", &TextPopUp::HeaderPanel)
        .Field("_titleFontSize", &TextPopUp::_titleFontSize)
        .Field("_messageFontSize", &TextPopUp::_messageFontSize)
        .Field("_cancelFontSize", &TextPopUp::_cancelFontSize)
        .Field("_laterFontSize", &TextPopUp::_laterFontSize)
        .Field("_okFontSize", &TextPopUp::_okFontSize)
        .Field("PopupRelativeSize", &TextPopUp::PopupRelativeSize)
        .Field("_sizeType", &TextPopUp::_sizeType)
        .Field("_messageAlignment", &TextPopUp::_messageAlignment)
        .Field("_titleAlignment", &TextPopUp::_titleAlignment)
        .Field("_messageColorBlack", &TextPopUp::_messageColorBlack);
}

} // namespace BrightloomLib
