/*
 * Runs the start page: it connects the buttons' clicks, fits the layout to whether external links
 * are shown, and keeps the menu music and its button in step. Awake subscribes the clicks and
 * OnDestroy takes them back; in between, OnEnable may hide the two external-link buttons and move
 * the play button, and Start lines the button row up with it. The music state lives in the shared
 * Application::AppMediaPlayer, not in the page, so ShowMusicState reads it again on each
 * navigation here and after each switch.
 */
#include "game/Scripts/Pages/MainMenu/MainMenuPage.h"

#include "engine/reflection/TypeBuilder.h"
#include "engine/scene/Transform.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/MoreGames/UIMoreGames.h"
#include "framework/NativePlugins/NativePluginFactory.h"
#include "framework/Pages/UIButtonSimpleBase.h"
#include "game/Scripts/Application.h"
#include "game/Scripts/MediaPlayer.h"
#include "widgets/controls/ImageButton.h"

namespace gridgami {
namespace {

// Null in gives null out, so callers can pass an unset reference straight through and test only
// the result.
BrightloomLib::UIButtonSimpleBase* ButtonOf(const engine::SceneObject* object) {
    return object ? object->GetComponentInChildren<BrightloomLib::UIButtonSimpleBase>(true) : nullptr;
}

// The page wakes before its children are marked active in the hierarchy, so their own flags up to the page say
// whether they will be.
bool ActiveUnder(const engine::SceneObject* object, const engine::SceneObject& page) {
    // Climbs from the object towards the page and fails at the first parent whose own flag is off.
    // The page's own flag is not tested, since the loop stops on reaching it.
    for (; object && object != &page; object = object->Parent())
        if (!object->ActiveSelf())
            return false;
    // A null object, or one outside the page, ends the climb at null and so counts as not active.
    return object == &page;
}

} // namespace

void MainMenuPage::Reflect(engine::TypeBuilder<MainMenuPage>& type) {
    type.Field("ButtonRateUs", &MainMenuPage::ButtonRateUs)
        .Field("ButtonMoreGames", &MainMenuPage::ButtonMoreGames)
        .Field("ButtonsContainer", &MainMenuPage::ButtonsContainer)
        .Field("ButtonPlay", &MainMenuPage::ButtonPlay)
        .Field("MusicButton", &MainMenuPage::MusicButton)
        .Field("_buttonPlayPosition", &MainMenuPage::_buttonPlayPosition)
        .Method("SwitchBackgroundMusic", &MainMenuPage::SwitchBackgroundMusic);
}

void MainMenuPage::Awake() {
    PageBase::Awake();
    const engine::SceneObject* moreGames = ButtonMoreGames.Get();
    if (ActiveUnder(moreGames, GetSceneObject()))
        if (auto* button = ButtonOf(moreGames))
            button->Click.Add(this, &MainMenuPage::ShowMoreGames);
    const engine::SceneObject* rateUs = ButtonRateUs.Get();
    if (ActiveUnder(rateUs, GetSceneObject()))
        if (auto* button = ButtonOf(rateUs))
            button->Click.Add(this, &MainMenuPage::RateUs);
    // Subscribed without the ActiveUnder test, as the music switch does not depend on external
    // links.
    if (auto* music = ButtonOf(MusicButton ? &MusicButton->GetSceneObject() : nullptr))
        music->Click.Add(this, &MainMenuPage::OnMusicClick);
}

// Repeats Awake's lookups but not its ActiveUnder test: OnEnable may have switched the buttons off
// since, so their flags no longer tell whether a handler was added.
void MainMenuPage::OnDestroy() {
    if (auto* button = ButtonOf(ButtonMoreGames.Get()))
        button->Click.Remove(this, &MainMenuPage::ShowMoreGames);
    if (auto* button = ButtonOf(ButtonRateUs.Get()))
        button->Click.Remove(this, &MainMenuPage::RateUs);
    if (auto* music = ButtonOf(MusicButton ? &MusicButton->GetSceneObject() : nullptr))
        music->Click.Remove(this, &MainMenuPage::OnMusicClick);
    PageBase::OnDestroy();
}

void MainMenuPage::OnEnable() {
    PageBase::OnEnable();
    const BrightloomLib::EntryPointBase* root = BrightloomLib::EntryPointBase::Current.Get();
    // With no entry point the page keeps its full layout, as if links were shown.
    if (!root || root->ShowExternalLinks)
        return;
    if (engine::SceneObject* moreGames = ButtonMoreGames.Get())
        moreGames->SetActive(false);
    if (engine::SceneObject* rateUs = ButtonRateUs.Get())
        rateUs->SetActive(false);
    // Local coordinates, relative to the play button's parent, unlike the world positions used in
    // Start.
    if (engine::Transform* play = ButtonPlay.Get())
        play->SetLocalPosition({_buttonPlayPosition.x, _buttonPlayPosition.y, 0});
}

void MainMenuPage::Start() {
    PageBase::Start();
    engine::Transform* container = ButtonsContainer.Get();
    const engine::Transform* play = ButtonPlay.Get();
    // Only x is taken from the play button. With play at world (3, 5, 0) and the row at (1, 2, 0),
    // the row moves to (3, 2, 0).
    if (container && play)
        container->SetPosition({play->Position().x, container->Position().y, 0});
}

// Both buttons are guarded by the child lock, so these run only after a whole hold; a build without a store
// address hides them (ShowExternalLinks).
void MainMenuPage::ShowMoreGames(engine::Object*, const engine::EventArgs&) {
    BrightloomLib::NativePluginFactory().GetNativePlugin()->ShowPublisherApps();
}

void MainMenuPage::RateUs(engine::Object*, const engine::EventArgs&) {
    BrightloomLib::NativePluginFactory().GetNativePlugin()->RateThisApp();
}

void MainMenuPage::GoBackByEscape() {
    // When CloseShown reports that it closed the view, the key press is used up and the base
    // handling is skipped.
    if (!BrightloomLib::UIMoreGames::CloseShown())
        PageBase::GoBackByEscape();
}

void MainMenuPage::OnMusicClick(engine::Object*, const engine::EventArgs&) {
    SwitchBackgroundMusic();
}

void MainMenuPage::OnNavigatedTo(const engine::Boxed& arg) {
    ShowMusicState();
    MediaPlayer* player = Application::AppMediaPlayer.get();
    // The playing test keeps the tune from being started a second time when the player comes back
    // while it still sounds.
    if (player && player->EnableBackgroundMusic() && !player->IsSoundPlaying(MediaPlayer::MenuModeSound))
        player->PlaySound(MediaPlayer::MenuModeSound, false, true);
    PageBase::OnNavigatedTo(arg);
}

void MainMenuPage::SwitchBackgroundMusic() {
    MediaPlayer* player = Application::AppMediaPlayer.get();
    if (!player)
        return;
    player->SwitchEnableBackgroundMusic();
    // Read after the switch, so this is the new state: on starts the tune, off stops it.
    if (player->EnableBackgroundMusic())
        player->PlaySound(MediaPlayer::MenuModeSound, false, true);
    else
        player->StopSound(MediaPlayer::MenuModeSound);
    ShowMusicState();
}

void MainMenuPage::ShowMusicState() {
    widgets::SpriteWidget* sprite = MusicButton.Get();
    const MediaPlayer* player = Application::AppMediaPlayer.get();
    // Without a player the button keeps the picture it has.
    if (!sprite || !player)
        return;
    // Music on gives "music" and "music_pressed", music off "music_no" and "music_no_pressed"; the
    // atlas needs all four names.
    const std::string name(player->EnableBackgroundMusic() ? MusicButtonSpriteName : NoMusicButtonSpriteName);
    sprite->SpriteName = name;
    // A pressed look follows the state, or the button's release would put the other picture back.
    if (auto* look = sprite->GetSceneObject().GetComponent<widgets::ImageButton>()) {
        look->NormalSprite = name;
        look->PressedSprite = name + "_pressed";
        // Called last, once both names are set, so the button redraws from the new pair.
        look->UpdateImage();
    }
}

} // namespace gridgami
