#pragma once

#include "engine/resources/ResourceStore.h"
#include "engine/storage/KeyValueStore.h"
#include "framework/LocalStorage/OptionsProviderBase.h"
#include "framework/Popup/ImagePopUpBase.h"
#include "framework/Popup/SimpleImagePopUpBase.h"
#include "framework/Popup/TextPopUpBase.h"
#include "tests/engine/storage/TemporaryFolder.h"
#include "tests/framework/support/StartUpFixture.h"

#include <memory>
#include <string>
#include <vector>

namespace BrightloomLib::testing {

// Popups that keep what they are told and appear and close at once (nothing slides), with their buttons as child
// objects.
class NoticeTextPopUp : public TextPopUpBase {
public:
    std::string Title, Message, OkLabel, CancelLabel;
    int Buttons = 0;
    engine::SceneObject* ObjectForOpenCloseAnimation() const override { return nullptr; }
    void OnTick(const engine::Boxed&) override {}
    void SetButtonsCount(int count, bool) override { Buttons = count; }
    void SetTitle(const std::string& text) override { Title = text; }
    void SetMessage(const std::string& text) override { Message = text; }
    void SetOkButtonLable(const std::string& text) override { OkLabel = text; }
    void SetCancelButtonLable(const std::string& text) override { CancelLabel = text; }
};

class NoticeImagePopUp : public ImagePopUpBase {
public:
    engine::Texture* Picture = nullptr;
    int Buttons = 0;
    engine::SceneObject* ObjectForOpenCloseAnimation() const override { return nullptr; }
    void OnTick(const engine::Boxed&) override {}
    void Init(engine::Texture* texture, int buttonCount) override {
        Picture = texture;
        Buttons = buttonCount;
    }
};

class NoticeSimpleImagePopUp : public SimpleImagePopUpBase {
public:
    engine::SceneObject* ObjectForOpenCloseAnimation() const override { return nullptr; }
    void OnTick(const engine::Boxed&) override {}
};

// The start-up fixture's root with the three popup templates (RateUsTemplate the simple-image one), an options
// store in memory, an unmounted resource store and every address the app opens recorded instead of opened.
class NoticeScene : public StartUpFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // Build and one frame, as Launch; the root's templates are set before its creation steps run.
    ApplicationBase& LaunchWithTemplates();
    // The live popup of that kind on the active page, or null.
    template <class Kind>
    Kind* OpenPopUp() {
        NavigationControl* page = EntryPointBase::NavigationController->ActivPage();
        for (const auto& popup : page->PopUps)
            if (auto* kind = dynamic_cast<Kind*>(popup.Get()))
                return kind;
        return nullptr;
    }
    // The fixture's Restart, remembering that nothing is left to destroy.
    void Restart() {
        StartUpFixture::Restart();
        root = nullptr;
        templates = nullptr;
    }
    // Raises the click of the button component on that popup button.
    static void Click(engine::SceneObject* button);

    engine::test::TemporaryFolder folder;
    engine::KeyValueStore store{folder.Path() / "options.json"};
    std::shared_ptr<OptionsProviderBase> options;
    engine::ResourceStore resources;
    std::vector<std::string> opened;

private:
    engine::SceneObject& PopUpTemplate(const std::string& name, engine::Component& popup,
                                       std::initializer_list<engine::Ref<engine::SceneObject>*> buttons);
};

} // namespace BrightloomLib::testing
