#pragma once

#include "engine/core/Boxed.h"
#include "engine/core/EventArgs.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TransformRef.h"
#include "framework/Pages/PageBase.h"
#include "widgets/core/SpriteWidget.h"

#include <string_view>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gridgami {

// The start page: play, the music switch and, where the build shows external links, more games and rating,
// both behind the child lock. Without external links the play button takes the place the design gives it and
// the button row follows it. Main thread only.
class MainMenuPage : public BrightloomLib::PageBase {
public:
    static constexpr std::string_view MusicButtonSpriteName = "music";
    static constexpr std::string_view NoMusicButtonSpriteName = "music_no";

    static void Reflect(engine::TypeBuilder<MainMenuPage>& type);

    engine::Ref<engine::SceneObject> ButtonRateUs;
    engine::Ref<engine::SceneObject> ButtonMoreGames;
    engine::TransformRef ButtonsContainer;
    engine::TransformRef ButtonPlay;
    engine::Ref<widgets::SpriteWidget> MusicButton;

    void ShowMoreGames(engine::Object* sender, const engine::EventArgs& args);
    void SwitchBackgroundMusic();
    void OnNavigatedTo(const engine::Boxed& arg) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;
    // The more-apps view opens over this page; the back key closes it before it can quit.
    void GoBackByEscape() override;

private:
    void RateUs(engine::Object* sender, const engine::EventArgs& args);
    void OnMusicClick(engine::Object* sender, const engine::EventArgs& args);
    void ShowMusicState();

    engine::Vector2 _buttonPlayPosition{-484, 127};
};

} // namespace gridgami
