#pragma once

#include "engine/render/Texture.h"
#include "framework/Popup/ImagePopUp.h"
#include "framework/Popup/InputPopUp.h"
#include "framework/Popup/SimpleImagePopUp.h"
#include "framework/Popup/TextPopUp.h"
#include "tests/framework/support/StartUpFixture.h"

#include <memory>
#include <string>

namespace BrightloomLib::testing {

// The app of StartUpFixture, launched and settled on its start page, with a small template of every popup kind
// built the way the game's prefabs are: the root's three templates and a simple-image one. The popup root of
// each template has a Panel; buttons have box colliders; the text kinds' button sizes come from a stretch on the
// button above its label.
class PopUpFixture : public StartUpFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    // The kinds as their factories give them, on the start page.
    TextPopUp& OpenText();
    ImagePopUp& OpenImage();
    InputPopUp& OpenInput();
    SimpleImagePopUp& OpenSimpleImage();

    // A texture of the given size, kept by the fixture.
    engine::Texture& MakeTexture(int width, int height);

    static bool ColliderEnabled(const engine::Ref<engine::SceneObject>& button);

    engine::SceneObject* textTemplate = nullptr;
    engine::SceneObject* imageTemplate = nullptr;
    engine::SceneObject* inputTemplate = nullptr;
    engine::SceneObject* simpleTemplate = nullptr;
    std::vector<std::unique_ptr<engine::Texture>> textures;
};

} // namespace BrightloomLib::testing
