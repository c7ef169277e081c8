/*
 * Runs the splash screen's fade, loading picture and clean-up. Awake subscribes OnFade to the
 * animation tick, and each tick's value becomes the panel's alpha. FinalizeSpalsh releases the
 * background texture before it hands over to the base class.
 */
#include "framework/SplashScreen/SplashScreenPage.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/resources/ResourceStore.h"
#include "engine/scene/SceneObject.h"

namespace BrightloomLib {

void SplashScreenPage::Awake() {
    _panel = engine::Ref<widgets::Panel>(GetSceneObject().GetComponent<widgets::Panel>());
    AnimationTick.Add(this, &SplashScreenPage::OnFade);
}

void SplashScreenPage::Start() {
    // Unless both are set, the widget keeps the texture it already has.
    if (LoadingTextValue && LoadingTexture)
        LoadingTexture->Texture = LoadingTextValue;
}

// The boxed value is read as a float.
void SplashScreenPage::OnFade(const engine::Boxed& value) {
    if (widgets::Panel* panel = _panel.Get())
        panel->Alpha = value.As<float>();
}

void SplashScreenPage::FinalizeSpalsh() {
    if (widgets::TextureWidget* background = Background.Get()) {
        engine::Texture* texture = background->Texture.Get();
        // The pointer is taken first and the widget's reference cleared before the unload, so the
        // widget never refers to an unloaded texture.
        background->Texture = engine::Ref<engine::Texture>();
        // Unloading frees the texture for every user: nothing else may show the splash screen's background.
        engine::ResourceStore* store = engine::ResourceStore::TryCurrent();
        if (texture && store)
            store->Unload(texture);
    }
    SplashScreenPageBase::FinalizeSpalsh();
}

void SplashScreenPage::Reflect(engine::TypeBuilder<SplashScreenPage>& type) {
    type.Field("Background", &SplashScreenPage::Background)
        .Field("LoadingTexture", &SplashScreenPage::LoadingTexture)
        .Lookup("_panel", &SplashScreenPage::_panel);
}

} // namespace BrightloomLib
