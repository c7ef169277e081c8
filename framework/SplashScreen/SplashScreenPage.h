#pragma once

#include "engine/core/Boxed.h"
#include "engine/core/Ref.h"
#include "framework/SplashScreen/SplashScreenPageBase.h"
#include "widgets/core/Panel.h"
#include "widgets/core/TextureWidget.h"

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrightloomLib {

// The splash screen of the widget-toolkit app: the fade sets the alpha of the panel on its own object, and when
// it is over the background texture is released before the object goes.
class SplashScreenPage : public SplashScreenPageBase {
public:
    static void Reflect(engine::TypeBuilder<SplashScreenPage>& type);

    engine::Ref<widgets::TextureWidget> Background;
    engine::Ref<widgets::TextureWidget> LoadingTexture;

    void FinalizeSpalsh() override;

protected:
    void Awake() override;
    void Start() override;

private:
    void OnFade(const engine::Boxed& value);

    engine::Ref<widgets::Panel> _panel;
};

} // namespace BrightloomLib
