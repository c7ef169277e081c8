#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "framework/Popup/TextPopUpBase.h"
#include "framework/Popup/TextPopupType.h"
#include "widgets/core/Panel.h"
#include "widgets/core/Widget.h"
#include "widgets/text/LabelWidget.h"
#include "widgets/text/TextAlignment.h"

namespace BrightloomLib {

// The widget-toolkit text popup: a grey backdrop that fades in with the slide, a body sized relative to the
// screen (PopupRelativeSize, applied every frame so it follows a resize), and font sizes from the screen height.
// It destroys its own object whenever it is deactivated. The template must carry every named field; each button
// label is sized by the stretch component on it or above it, each button and both texts are placed by their
// anchor components.
class TextPopUp : public TextPopUpBase {
public:
    static void Reflect(engine::TypeBuilder<TextPopUp>& type);

    engine::Ref<widgets::Widget> Background;
    engine::Ref<widgets::LabelWidget> CancelButtonLable;
    engine::Ref<widgets::LabelWidget> LaterButtonLabel;
    engine::Ref<widgets::LabelWidget> OkButtonLable;
    engine::Ref<widgets::LabelWidget> Title;
    engine::Ref<widgets::LabelWidget> Message;
    engine::Ref<widgets::Widget> PopUpWidget;
    engine::Ref<widgets::Panel> HeaderPanel;
    // The body's size as fractions of the screen's width and height.
    engine::Vector2 PopupRelativeSize{0.75f, 0.65f};

    void SetCrossCancelVisible(bool visible);
    float TitleFontSize() const { return _titleFontSize; }
    // Takes effect at the next recomputation of the sizes (any of the other four setters).
    void SetTitleFontSize(float factor) { _titleFontSize = factor; }
    float MessageFontSize() const { return _messageFontSize; }
    void SetMessageFontSize(float factor);
    float CancelFontSize() const { return _cancelFontSize; }
    void SetCancelFontSize(float factor);
    float LaterFontSize() const { return _laterFontSize; }
    void SetLaterFontSize(float factor);
    float OkFontSize() const { return _okFontSize; }
    void SetOkFontSize(float factor);
    TextPopupType SizeType() const { return _sizeType; }
    // Throws std::out_of_range for a value outside the enumeration, after storing it.
    void SetSizeType(TextPopupType type);
    widgets::TextAlignment MessageAlignment() const { return _messageAlignment; }
    // Left, Center or Right; anything else throws std::out_of_range after storing it.
    void SetMessageAlignment(widgets::TextAlignment alignment);
    widgets::TextAlignment TitleAlignment() const { return _titleAlignment; }
    void SetTitleAlignment(widgets::TextAlignment alignment);
    bool MessageColorBlack() const { return _messageColorBlack; }
    void SetMessageColorBlack(bool black);

    // The popup's own panel draws at `depth`, the header panel above it.
    void SetDepth(int depth) override;
    void OnTick(const engine::Boxed& value) override;
    void SetButtonsCount(int count, bool okButtonLeft) override;
    void SetTitle(const std::string& text) override;
    void SetMessage(const std::string& text) override;
    void SetOkButtonLable(const std::string& text) override;
    void SetCancelButtonLable(const std::string& text) override;

    // The font unit for the current screen: the size factors are multiples of it.
    static float FontUnit();

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void UpdateFontSizes();
    void ApplyRelativeSize();
    void ShowAfterFirstTick();

    float _titleFontSize = 20;
    float _messageFontSize = 19;
    float _cancelFontSize = 18;
    float _laterFontSize = 20;
    float _okFontSize = 20;
    TextPopupType _sizeType = TextPopupType::CenteredPopup;
    widgets::TextAlignment _messageAlignment = widgets::TextAlignment::Center;
    widgets::TextAlignment _titleAlignment = widgets::TextAlignment::Center;
    bool _messageColorBlack = true;
};

} // namespace BrightloomLib
