#pragma once

#include "app/showcase/ProgressShowcase.h"
#include "engine/core/Ref.h"
#include "engine/resources/AssetRef.h"
#include "engine/resources/Prefab.h"
#include "engine/scene/Component.h"
#include "framework/Pages/PageBase.h"
#include "widgets/text/LabelWidget.h"

#include <string>
#include <string_view>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gridgami::showcase {

// The levels the showcase's radio group offers.
enum class ShowcaseLevel { Easy = 0, Medium = 1, Hard = 2 };
constexpr std::string_view BoxedEnumTypeName(ShowcaseLevel) {
    return "ShowcaseLevel";
}

// The settings showcase (tests/scenes/settings/showcase.json): copies PanelPrefab under its object and fills the
// panel from code with one control of every kind, as a caller of the panel would; Status shows the values the
// controls report, the redirect opens AboutPage and the button starts Progress again. Main thread only.
class SettingsShowcase : public engine::Component {
public:
    static void Reflect(engine::TypeBuilder<SettingsShowcase>& type);

    engine::AssetRef<engine::Prefab> PanelPrefab;
    engine::Ref<BrightloomLib::PageBase> AboutPage;
    engine::Ref<ProgressShowcase> Progress;
    engine::Ref<widgets::LabelWidget> Status;

protected:
    void Start() override;

private:
    void ShowStatus();

    bool _music = true;
    bool _sounds = false;
    float _volume = 40;
    std::string _level = "Medium";
};

} // namespace gridgami::showcase
