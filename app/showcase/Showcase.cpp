/*
 * Opens popups from the page's buttons and records clicks as text labels. OnClick subscribes to
 * buttons that already sit on the page, while OnPopUpClick first has the root create a click
 * component for a button inside a new popup. Recorded clicks go through Mark, which reuses the
 * child of Marks with that name or has AddMark create one, so those children and _counts together
 * form the record. Start must run first: it makes the page's subscriptions and the hidden marks of
 * the guarded buttons.
 */
#include "app/showcase/Showcase.h"

#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/Pages/NavigationControl.h"
#include "framework/Pages/NavigationControllerBase.h"
#include "framework/Popup/ImagePopUp.h"
#include "framework/Popup/InputPopUp.h"
#include "framework/Popup/SimpleImagePopUpBase.h"
#include "framework/Popup/TextPopUp.h"
#include "widgets/text/LabelWidget.h"

namespace gridgami::showcase {
namespace {

using namespace BrightloomLib;

constexpr int MarkFontSize = 24;
constexpr float MarkSpacing = 28;
constexpr float MarkColumnWidth = 260;
constexpr std::size_t MarksPerColumn = 6;

// The default action of a popup button. Without a navigation controller the click is still marked,
// but nothing closes.
void GoBack() {
    if (NavigationControllerBase* controller = EntryPointBase::NavigationController.get())
        controller->GoBack();
}

} // namespace

// Looks for the page on this component's own object at each call; when there is none, the openers
// return without a popup.
NavigationControl* Showcase::Page() const {
    return GetSceneObject().GetComponent<NavigationControl>();
}

void Showcase::Start() {
    OnClick(OpenText.Get(), [this] { OpenTextPopUp(false); });
    OnClick(OpenFullScreenText.Get(), [this] { OpenTextPopUp(true); });
    OnClick(OpenImage.Get(), [this] { OpenImagePopUp(); });
    OnClick(OpenInput.Get(), [this] { OpenInputPopUp(); });
    OnClick(OpenSimpleImage.Get(), [this] { OpenSimpleImagePopUp(); });
    for (const engine::Ref<UIButtonLockableBase>& guarded : Guarded) {
        if (!guarded)
            continue;
        const std::string mark = "guard." + guarded->GetSceneObject().Name();
        // AddMark dereferences Marks unchecked, hence the test. The mark is made without touching
        // _counts, so the first real click still counts as 1.
        if (Marks)
            AddMark(mark).SetActive(false);
        OnClick(guarded.Get(), [this, mark] { Mark(mark); });
    }
}

void Showcase::OpenTextPopUp(bool fullScreen) {
    NavigationControl* page = Page();
    TextPopUpBase* popup = page ? page->CreatePopUp() : nullptr;
    if (!popup)
        return;
    const std::string kind = fullScreen ? "fulltext" : "text";
    // The size type and the cross are set through TextPopUp, not the base the factory returns;
    // another kind of text popup skips both and still gets its texts and buttons.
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
    OnPopUpClick(popup->OkButton.Get(), kind);
    OnPopUpClick(popup->CancelButton.Get(), kind);
    OnPopUpClick(popup->CrossCancel.Get(), kind);
    // The full-screen form leaves Later without a click component.
    if (fullScreen)
        return;
    // Passing an action replaces the default GoBack, so the text popup stays open beneath the
    // input popup.
    OnPopUpClick(popup->LaterButton.Get(), kind, [this] { OpenInputPopUp(); });
}

void Showcase::OpenImagePopUp() {
    NavigationControl* page = Page();
    ImagePopUpBase* popup = page ? page->CreateImagePopUp() : nullptr;
    if (!popup)
        return;
    popup->ShowCloseButton = true;
    popup->Init(Picture.Get());
    OnPopUpClick(popup->YesButton.Get(), "image");
    OnPopUpClick(popup->CancelButton.Get(), "image");
    OnPopUpClick(popup->LaterButton.Get(), "image");
    OnPopUpClick(popup->CloseButton.Get(), "image");
}

void Showcase::OpenInputPopUp() {
    NavigationControl* page = Page();
    InputPopUpBase* popup = page ? page->CreateInputPopUp() : nullptr;
    if (!popup)
        return;
    popup->SetPlaceholder("Name");
    // The handler runs long after this method returns, so it holds a Ref it can test instead of a
    // bare pointer.
    const engine::Ref<InputPopUpBase> input(popup);
    // OK leaves two marks: the usual one for the button, then one with the typed text, such as
    // "input.text Ann". The text is read before GoBack closes the popup, and GoBack is called here
    // because a custom action replaces the default.
    OnPopUpClick(popup->OkButton.Get(), "input", [this, input] {
        if (input)
            Mark("input.text " + input->InputText());
        GoBack();
    });
    OnPopUpClick(popup->CancelButton.Get(), "input");
    OnPopUpClick(popup->CrossCancel.Get(), "input");
}

// The rate-this-app kind: its Yes leads out of the child's area, so it is guarded, as that popup's is.
void Showcase::OpenSimpleImagePopUp() {
    NavigationControl* page = Page();
    SimpleImagePopUpBase* popup = page ? page->CreateSimpleImagePopUp(SimpleImageTemplate.Get()) : nullptr;
    if (!popup)
        return;
    // The null action keeps the default of going back; it is passed just to reach the guarded
    // flag.
    OnPopUpClick(popup->YesButton.Get(), "simple", nullptr, true);
    OnPopUpClick(popup->LaterButton.Get(), "simple");
    OnPopUpClick(popup->CancelButton.Get(), "simple");
    OnPopUpClick(popup->CancelCrossButton.Get(), "simple");
}

void Showcase::OnClick(UIButtonSimpleBase* button, std::function<void()> action) {
    if (!button)
        return;
    // The subscription is kept in a member because the actions capture this component and must not
    // run after it is gone.
    _subscriptions.push_back(
        button->Click.AddScoped([action = std::move(action)](engine::Object*, const engine::EventArgs&) { action(); }));
}

// The popup's buttons go with the popup, which goes before its page and so before this component: their
// handlers need no undoing.
void Showcase::OnPopUpClick(engine::SceneObject* button, const std::string& popup, std::function<void()> then,
                            bool guarded) {
    EntryPointBase* root = EntryPointBase::Current.Get();
    if (!button)
        return;
    // A missing button is skipped quietly, but a missing root is logged, since without it the
    // button would do nothing when clicked.
    if (!root) {
        engine::Log::Error("The showcase has no root component to make the click of '" + button->Name() + "'");
        return;
    }
    UIButtonSimpleBase* click = nullptr;
    if (guarded) {
        UIButtonLockableBase* lockable = root->CreateUiButtonLockable(*button);
        lockable->UseChildLock = true;
        click = lockable;
    } else {
        click = root->CreateUiButtonSimple(*button);
    }
    const std::string mark = popup + "." + button->Name();
    if (!then)
        then = GoBack;
    // The mark comes first, so the click is recorded before the action closes the popup. The
    // mark's name was built beforehand and copied in, so the handler doesn't read the button
    // again.
    click->Click.Add([this, mark, then = std::move(then)](engine::Object*, const engine::EventArgs&) {
        Mark(mark);
        then();
    });
}

void Showcase::Mark(const std::string& name) {
    engine::SceneObject* marks = Marks.Get();
    if (!marks)
        return;
    // A second click of the same button counts up, so a doubled click shows.
    for (std::size_t i = 0; i < marks->ChildCount(); ++i) {
        // Matching goes by the object's name, which stays as created; the count is added to the
        // label's text alone. Otherwise the third click would no longer find its mark.
        engine::SceneObject& seen = marks->Child(i);
        if (seen.Name() != name)
            continue;
        // A guard mark has no entry yet, so the map starts it at 0 and its first click gives 1:
        // the text stays plain and the label is merely activated. The next click shows " x2".
        const int count = ++_counts[name];
        if (auto* label = seen.GetComponent<widgets::LabelWidget>(); label && count > 1)
            label->Text = name + " x" + std::to_string(count);
        seen.SetActive(true);
        return;
    }
    // Set to 1 by hand so that the next click of the same name reaches 2.
    _counts[name] = 1;
    AddMark(name);
}

// Requires Marks to be set; both callers check it first.
engine::SceneObject& Showcase::AddMark(const std::string& name) {
    engine::SceneObject& marks = *Marks.Get();
    // Read before the new label joins the children, so the first mark gets slot 0. Slots run down
    // a column of 6, then move right: index 7 is column 1, row 1, at (260, -28).
    const std::size_t index = marks.ChildCount();
    engine::SceneObject& mark = engine::SceneObject::Create(name, &marks);
    mark.GetTransform().SetLocalPosition({MarkColumnWidth * static_cast<float>(index / MarksPerColumn),
                                          -MarkSpacing * static_cast<float>(index % MarksPerColumn), 0});
    auto& label = mark.AddComponent<widgets::LabelWidget>();
    label.Text = name;
    label.FontSize = MarkFontSize;
    label.Pivot = widgets::WidgetPivot::Left;
    label.Color = engine::Color::Black();
    return mark;
}

void Showcase::Reflect(engine::TypeBuilder<Showcase>& type) {
    type.Field("OpenText", &Showcase::OpenText)
        .Field("OpenFullScreenText", &Showcase::OpenFullScreenText)
        .Field("OpenImage", &Showcase::OpenImage)
        .Field("OpenInput", &Showcase::OpenInput)
        .Field("OpenSimpleImage", &Showcase::OpenSimpleImage)
        .Field("Guarded", &Showcase::Guarded)
        .Field("SimpleImageTemplate", &Showcase::SimpleImageTemplate)
        .Field("Picture", &Showcase::Picture)
        .Field("Marks", &Showcase::Marks)
        .NotReflected("_counts")
        .NotReflected("_subscriptions");
}

} // namespace gridgami::showcase
