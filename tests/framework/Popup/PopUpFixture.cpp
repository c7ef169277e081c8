/*
 * Builds small template objects for four popup kinds in code and opens live popups from them for
 * the tests. Each builder first creates the object tree and then points the popup's Ref fields
 * into it, mostly by path, so the child names and the Find paths must change together. SetUp
 * launches the app, hangs three templates on it and keeps the fourth for OpenSimpleImage. The Open
 * methods call the factories of the "Start" page and pass the result through Expect, which turns a
 * missing popup or a wrong kind into a failure.
 */
#include "tests/framework/Popup/PopUpFixture.h"

#include "engine/physics/BoxCollider.h"
#include "widgets/layout/WidgetAnchor.h"
#include "widgets/layout/WidgetStretch.h"

namespace BrightloomLib::testing {
namespace {

using engine::SceneObject;

SceneObject& Child(SceneObject& parent, const std::string& name) {
    return SceneObject::Create(name, &parent);
}

// The size is written after AddComponent, so it replaces whatever size the widget has when it is
// added. Callers that need another component on the same object go on through GetSceneObject of
// the returned widget.
template <class W = widgets::Widget>
W& AddWidget(SceneObject& object, int width = 100, int height = 50) {
    auto& widget = object.AddComponent<W>();
    widget.Width = width;
    widget.Height = height;
    return widget;
}

SceneObject& Button(SceneObject& parent, const std::string& name) {
    SceneObject& button = Child(parent, name);
    AddWidget(button, 200, 80);
    button.AddComponent<engine::BoxCollider>();
    button.AddComponent<widgets::WidgetAnchor>();
    return button;
}

// GetComponent gives null when the object lacks a T, so a builder that forgets a component makes
// an empty Ref here and a failure only later, when a test uses it.
template <class T>
engine::Ref<T> RefTo(SceneObject& object) {
    return engine::Ref<T>(object.GetComponent<T>());
}

// A text-kind layout: body, header with title, message, three buttons with labels and a cross.
void BuildTextLayout(SceneObject& root, TextPopUpBase& popup) {
    SceneObject& layout = Child(root, "Layout");
    SceneObject& body = Child(layout, "Body");
    AddWidget(body, 900, 600);
    body.AddComponent<widgets::WidgetStretch>();
    SceneObject& header = Child(layout, "Header");
    header.AddComponent<widgets::Panel>().Depth = 1;
    AddWidget<widgets::LabelWidget>(Child(header, "Title")).GetSceneObject().AddComponent<widgets::WidgetAnchor>();
    AddWidget<widgets::LabelWidget>(Child(layout, "Message")).GetSceneObject().AddComponent<widgets::WidgetAnchor>();
    // The buttons get their stretch here and not in Button, because the image kinds share Button
    // and their buttons carry no stretch. The names are also the paths used below and in
    // BuildText.
    for (const char* name : {"OkButton", "CancelButton", "LaterButton"}) {
        SceneObject& button = Button(layout, name);
        button.AddComponent<widgets::WidgetStretch>();
        AddWidget<widgets::LabelWidget>(Child(button, "Label"));
    }
    SceneObject& cross = Child(layout, "CrossCancel");
    AddWidget(cross, 60, 40);
    cross.AddComponent<engine::BoxCollider>();
    popup.PopUpLayout = engine::Ref<SceneObject>(&layout);
    // The loop keeps no reference to its buttons, so they are looked up again by name, while the
    // cross is still at hand as a local.
    popup.OkButton = engine::Ref<SceneObject>(layout.Find("OkButton"));
    popup.CancelButton = engine::Ref<SceneObject>(layout.Find("CancelButton"));
    popup.LaterButton = engine::Ref<SceneObject>(layout.Find("LaterButton"));
    popup.CrossCancel = engine::Ref<SceneObject>(&cross);
}

SceneObject& BuildText(SceneObject& templates) {
    SceneObject& root = Child(templates, "TextPopUp");
    root.AddComponent<widgets::Panel>();
    auto& popup = root.AddComponent<TextPopUp>();
    AddWidget(Child(root, "Background"));
    BuildTextLayout(root, popup);
    // Find starts at the root and walks the names between the slashes. The result is dereferenced
    // unchecked, so these lines must stay below BuildTextLayout, which creates everything under
    // Layout.
    popup.Background = RefTo<widgets::Widget>(*root.Find("Background"));
    popup.Title = RefTo<widgets::LabelWidget>(*root.Find("Layout/Header/Title"));
    popup.Message = RefTo<widgets::LabelWidget>(*root.Find("Layout/Message"));
    popup.OkButtonLable = RefTo<widgets::LabelWidget>(*root.Find("Layout/OkButton/Label"));
    popup.CancelButtonLable = RefTo<widgets::LabelWidget>(*root.Find("Layout/CancelButton/Label"));
    popup.LaterButtonLabel = RefTo<widgets::LabelWidget>(*root.Find("Layout/LaterButton/Label"));
    popup.PopUpWidget = RefTo<widgets::Widget>(*root.Find("Layout/Body"));
    popup.HeaderPanel = RefTo<widgets::Panel>(*root.Find("Layout/Header"));
    return root;
}

SceneObject& BuildInput(SceneObject& templates) {
    SceneObject& root = Child(templates, "InputPopUp");
    root.AddComponent<widgets::Panel>();
    auto& popup = root.AddComponent<InputPopUp>();
    AddWidget(Child(root, "Background"));
    BuildTextLayout(root, popup);
    // The field goes under the Layout object that BuildTextLayout has just made, so that call has
    // to come first.
    SceneObject& field = Child(*root.Find("Layout"), "Field");
    AddWidget(field, 400, 60);
    field.AddComponent<engine::BoxCollider>();
    auto& input = field.AddComponent<widgets::TextInput>();
    input.Label = engine::Ref<widgets::LabelWidget>(&AddWidget<widgets::LabelWidget>(Child(field, "Text")));
    // The paste test counts on this limit: it pastes 100 characters and expects 40 to remain.
    input.CharacterLimit = 40;
    popup.Background = RefTo<widgets::Widget>(*root.Find("Background"));
    popup.Input = engine::Ref<widgets::TextInput>(&input);
    popup.Message = RefTo<widgets::LabelWidget>(*root.Find("Layout/Message"));
    return root;
}

SceneObject& BuildImage(SceneObject& templates) {
    SceneObject& root = Child(templates, "ImagePopUp");
    root.AddComponent<widgets::Panel>();
    auto& popup = root.AddComponent<ImagePopUp>();
    AddWidget(Child(root, "Background"));
    SceneObject& picture = Child(root, "Picture");
    AddWidget<widgets::TextureWidget>(picture, 520, 420);
    popup.Background = RefTo<widgets::Widget>(*root.Find("Background"));
    popup.Message = RefTo<widgets::TextureWidget>(picture);
    // The buttons are children of the picture and not of the root, so their anchors work within
    // the picture's area.
    popup.YesButton = engine::Ref<SceneObject>(&Button(picture, "YesButton"));
    popup.CancelButton = engine::Ref<SceneObject>(&Button(picture, "CancelButton"));
    popup.LaterButton = engine::Ref<SceneObject>(&Button(picture, "LaterButton"));
    popup.CloseButton = engine::Ref<SceneObject>(&Button(picture, "CloseButton"));
    // Pivot and anchor side are set to the same corner, so the button starts with its own bottom
    // left corner on that of the picture.
    popup.YesButton->GetComponent<widgets::Widget>()->Pivot = widgets::WidgetPivot::BottomLeft;
    popup.YesButton->GetComponent<widgets::WidgetAnchor>()->AnchorSide = widgets::WidgetAnchor::Side::BottomLeft;
    return root;
}

SceneObject& BuildSimple(SceneObject& templates) {
    SceneObject& root = Child(templates, "SimpleImagePopUp");
    root.AddComponent<widgets::Panel>();
    auto& popup = root.AddComponent<SimpleImagePopUp>();
    AddWidget(Child(root, "Background")).Color = {0.2f, 0.4f, 0.6f, 0.f};
    SceneObject& window = Child(root, "Window");
    AddWidget(window, 800, 600);
    popup.Background = RefTo<widgets::Widget>(*root.Find("Background"));
    popup.PopUpWidget = RefTo<widgets::Widget>(window);
    popup.YesButton = engine::Ref<SceneObject>(&Button(window, "YesButton"));
    popup.LaterButton = engine::Ref<SceneObject>(&Button(window, "LaterButton"));
    popup.CancelButton = engine::Ref<SceneObject>(&Button(window, "CancelButton"));
    popup.CancelCrossButton = engine::Ref<SceneObject>(&Button(window, "CrossButton"));
    return root;
}

// EXPECT_NE only records a failure and runs on, and dynamic_cast of a null pointer gives null, so
// both a missing popup and one of another kind end in the throw. The throw is needed because the
// function returns a reference and has nothing to bind it to.
template <class Kind, class Base>
Kind& Expect(Base* popup) {
    EXPECT_NE(popup, nullptr);
    auto* kind = dynamic_cast<Kind*>(popup);
    if (!kind)
        throw std::runtime_error("the factory gave no popup of the kind");
    return *kind;
}

} // namespace

void PopUpFixture::SetUp() {
    StartUpFixture::SetUp();
    // This flag is static and outlives a test, so it is set before the launch and again in
    // TearDown, whatever a test has done to it.
    PopUpBase::AnimateOpenClose = true;
    ApplicationBase& app = Launch({});
    textTemplate = &BuildText(*templates);
    imageTemplate = &BuildImage(*templates);
    inputTemplate = &BuildInput(*templates);
    simpleTemplate = &BuildSimple(*templates);
    app.PopUpTemplate = engine::Ref<SceneObject>(textTemplate);
    app.ImagePopUpTemplate = engine::Ref<SceneObject>(imageTemplate);
    app.InputPopUpTemplate = engine::Ref<SceneObject>(inputTemplate);
    // The launch gets 1.1 seconds to settle, and what the journal holds by then is taken and
    // dropped, so that tests look only at what they cause themselves.
    RunSeconds(1.1);
    journal.Take();
}

void PopUpFixture::TearDown() {
    PopUpBase::AnimateOpenClose = true;
    StartUpFixture::TearDown();
}

TextPopUp& PopUpFixture::OpenText() {
    return Expect<TextPopUp>(Page("Start").CreatePopUp());
}

ImagePopUp& PopUpFixture::OpenImage() {
    return Expect<ImagePopUp>(Page("Start").CreateImagePopUp());
}

InputPopUp& PopUpFixture::OpenInput() {
    return Expect<InputPopUp>(Page("Start").CreateInputPopUp());
}

// This factory takes its template as an argument, which is why SetUp assigns no simple-image
// template to the app.
SimpleImagePopUp& PopUpFixture::OpenSimpleImage() {
    return Expect<SimpleImagePopUp>(Page("Start").CreateSimpleImagePopUp(simpleTemplate));
}

// Each texture has its own heap allocation, so references given out earlier stay valid when the
// vector grows. The textures are fixture members and so live until after TearDown.
engine::Texture& PopUpFixture::MakeTexture(int width, int height) {
    textures.push_back(std::make_unique<engine::Texture>(engine::Image(width, height)));
    return *textures.back();
}

// False can mean an empty Ref, an object without a BoxCollider or a disabled collider. A test that
// expects false should make sure by other means that the button exists.
bool PopUpFixture::ColliderEnabled(const engine::Ref<engine::SceneObject>& button) {
    const auto* collider = button ? button->GetComponent<engine::BoxCollider>() : nullptr;
    return collider && collider->Enabled();
}

} // namespace BrightloomLib::testing
