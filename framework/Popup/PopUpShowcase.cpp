/*
 * Wires up a demo page: Start gives the page's buttons clicks that ask the NavigationControl on
 * the same object for a popup, and each opener then fills in that popup and wires its buttons
 * through the same OnClick. A click first leaves a mark under Marks, then runs its action, which
 * is to go back unless another was given. Popup buttons can only be wired after creation, because
 * they belong to the new popup. The children of Marks and _counts together record how often a
 * button was clicked, so they must stay in step.
 */
#include "framework/Popup/PopUpShowcase.h"

#include "engine/reflection/TypeBuilder.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/Pages/NavigationControl.h"
#include "framework/Pages/NavigationControllerBase.h"
#include "framework/Popup/ImagePopUp.h"
#include "framework/Popup/InputPopUp.h"
#include "framework/Popup/PopUpShowcaseButton.h"
#include "framework/Popup/SimpleImagePopUpBase.h"
#include "framework/Popup/TextPopUp.h"

namespace BrightloomLib {
namespace {

constexpr int MarkFontSize = 24;
constexpr float MarkSpacing = 28;

void GoBack() {
    if (NavigationControllerBase* controller = EntryPointBase::NavigationController.get())
        controller->GoBack();
}

} // namespace

NavigationControl* PopUpShowcase::Page() const {
    return GetSceneObject().GetComponent<NavigationControl>();
}

void PopUpShowcase::Start() {
    OnClick(OpenText.Get(), "page", [this] { OpenTextPopUp(false); });
    OnClick(OpenFullScreenText.Get(), "page", [this] { OpenTextPopUp(true); });
    OnClick(OpenImage.Get(), "page", [this] { OpenImagePopUp(); });
    OnClick(OpenInput.Get(), "page", [this] { OpenInputPopUp(); });
    OnClick(OpenSimpleImage.Get(), "page", [this] { OpenSimpleImagePopUp(); });
}

void PopUpShowcase::OpenTextPopUp(bool fullScreen) {
    NavigationControl* page = Page();
    // Without a NavigationControl on this object, or when the page makes no popup, nothing opens;
    // the other openers follow the same rule.
    TextPopUpBase* popup = page ? page->CreatePopUp() : nullptr;
    if (!popup)
        return;
    const std::string kind = fullScreen ? "fulltext" : "text";
    // Size type and the cross are features of TextPopUp itself, so another kind of text popup
    // simply skips them. TextPopUp hides its cross in Awake, so showing it must come after that.
    if (auto* text = dynamic_cast<TextPopUp*>(popup)) {
        if (fullScreen)
            text->SetSizeType(TextPopupType::FullScreenPopup);
        text->SetCrossCancelVisible(true);
    }
    popup->SetTitle(fullScreen ? "News" : "Hello!");
    popup->SetMessage(fullScreen ? "A whole screen of news: new pictures to copy are on their way.\nTap OK or "
                                   "Cancel, or press Escape, to close it."
                                 : "Tap a button to close this popup.\nLater opens one more on top.");
    popup->SetButtonsCount(fullScreen ? 2 : 3, false);
    OnClick(popup->OkButton.Get(), kind);
    OnClick(popup->CancelButton.Get(), kind);
    OnClick(popup->CrossCancel.Get(), kind);
    // The two-button layout hides LaterButton, so only the three-button popup wires it.
    if (fullScreen)
        return;
    // Passing an action replaces the default of going back, so the text popup stays open beneath
    // the input popup.
    OnClick(popup->LaterButton.Get(), kind, [this] { OpenInputPopUp(); });
}

void PopUpShowcase::OpenImagePopUp() {
    NavigationControl* page = Page();
    ImagePopUpBase* popup = page ? page->CreateImagePopUp() : nullptr;
    if (!popup)
        return;
    popup->ShowCloseButton = true;
    popup->Init(Picture.Get());
    OnClick(popup->YesButton.Get(), "image");
    OnClick(popup->CancelButton.Get(), "image");
    OnClick(popup->LaterButton.Get(), "image");
    OnClick(popup->CloseButton.Get(), "image");
}

void PopUpShowcase::OpenInputPopUp() {
    NavigationControl* page = Page();
    InputPopUpBase* popup = page ? page->CreateInputPopUp() : nullptr;
    if (!popup)
        return;
    popup->SetPlaceholder("Name");
    // The click comes later than this call, so it holds a Ref and checks that the popup still
    // exists before reading its text.
    const engine::Ref<InputPopUpBase> input(popup);
    OnClick(popup->OkButton.Get(), "input", [this, input] {
        if (input)
            Mark("input.text " + input->InputText());
        // Going back comes last, while the text has already been read. The typed text is part of
        // the mark's name: entering Ann gives "input.text Ann".
        GoBack();
    });
    OnClick(popup->CancelButton.Get(), "input");
    OnClick(popup->CrossCancel.Get(), "input");
}

void PopUpShowcase::OpenSimpleImagePopUp() {
    NavigationControl* page = Page();
    SimpleImagePopUpBase* popup = page ? page->CreateSimpleImagePopUp(SimpleImageTemplate.Get()) : nullptr;
    if (!popup)
        return;
    OnClick(popup->YesButton.Get(), "simple");
    OnClick(popup->LaterButton.Get(), "simple");
    OnClick(popup->CancelButton.Get(), "simple");
    OnClick(popup->CancelCrossButton.Get(), "simple");
}

void PopUpShowcase::OnClick(engine::SceneObject* button, const std::string& popup, std::function<void()> then) {
    if (!button)
        return;
    auto& click = button->AddComponent<PopUpShowcaseButton>();
    // The name is taken once, here, so renaming the button later does not change its mark.
    const std::string mark = popup + "." + button->Name();
    if (!then)
        then = GoBack;
    // Marking before `then` keeps the mark independent of what the action does to the popup or the
    // page.
    click.Clicked = [this, mark, then = std::move(then)] {
        Mark(mark);
        then();
    };
}

void PopUpShowcase::Mark(const std::string& name) {
    engine::SceneObject* marks = Marks.Get();
    if (!marks)
        return;
    // A second click of the same button counts up, so a doubled click shows.
    for (std::size_t i = 0; i < marks->ChildCount(); ++i) {
        engine::SceneObject& seen = marks->Child(i);
        if (seen.Name() != name)
            continue;
        // The first click stored 1, so the second raises the count to 2 and the label ends in "
        // x2".
        if (auto* label = seen.GetComponent<widgets::LabelWidget>())
            label->Text = name + " x" + std::to_string(++_counts[name]);
        return;
    }
    _counts[name] = 1;
    engine::SceneObject& mark = engine::SceneObject::Create(name, marks);
    // The new mark is already counted as a child, hence the minus one: the first sits at y 0, the
    // second at -28 and the third at -56.
    mark.GetTransform().SetLocalPosition({0, -MarkSpacing * static_cast<float>(marks->ChildCount() - 1), 0});
    auto& label = mark.AddComponent<widgets::LabelWidget>();
    label.Text = name;
    label.FontSize = MarkFontSize;
    label.Pivot = widgets::WidgetPivot::Left;
    label.Color = engine::Color::Black();
}

void PopUpShowcase::Reflect(engine::TypeBuilder<PopUpShowcase>& type) {
    // _counts stays out of reflection because clicks build it up at run time.
    type.Field("OpenText", &PopUpShowcase::OpenText)
        .Field("OpenFullScreenText", &PopUpShowcase::OpenFullScreenText)
        .Field("OpenImage", &PopUpShowcase::OpenImage)
        .Field("OpenInput", &PopUpShowcase::OpenInput)
        .Field("OpenSimpleImage", &PopUpShowcase::OpenSimpleImage)
        .Field("SimpleImageTemplate", &PopUpShowcase::SimpleImageTemplate)
        .Field("Picture", &PopUpShowcase::Picture)
        .Field("Marks", &PopUpShowcase::Marks)
        .NotReflected("_counts");
}

} // namespace BrightloomLib
