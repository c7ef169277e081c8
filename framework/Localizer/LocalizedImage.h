#pragma once

#include "engine/application/SystemLanguage.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

#include <string>
#include <string_view>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace BrightloomLib {

class AppLocalizer;

// Gives the sprite widget on its object the text atlas of the current language, "Graphics/Atlases/texts_<code>/
// texts_<code>", keeping its sprite name: every language's atlas has the same names. It chooses before its first
// frame and again whenever the device's language changes; with Scale set it then sizes the widget to the sprite's
// pixels divided by the graphic coefficient. Main thread only.
class LocalizedImage : public engine::Component {
public:
    static constexpr std::string_view LocalizedAtlasName = "texts_";

    bool Scale = false;

    static std::string AtlasPath(std::string_view code);

    static void Reflect(engine::TypeBuilder<LocalizedImage>& type);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    // The root's, which may wake after this image.
    void FindAppLocalizer();
    void ChangeAtlas();
    void UpdateSize();

    engine::SystemLanguage _currentLanguage = engine::SystemLanguage::Unknown;
    engine::Ref<AppLocalizer> _appLocalizer;
};

} // namespace BrightloomLib
