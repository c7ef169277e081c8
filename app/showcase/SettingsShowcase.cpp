/*
 * Builds a settings panel from code and mirrors its values in a line of text. Start copies the
 * prefab, adds the controls in display order and gives the value controls a starting value and a
 * handler. Each handler stores the reported value in a member and calls ShowStatus, which rebuilds
 * the whole line from those members. The redirect and the button hold no value and leave the line
 * alone.
 */
#include "app/showcase/SettingsShowcase.h"

#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/SceneObject.h"
#include "framework/Settings/SettingsButtonSimple.h"
#include "framework/Settings/SettingsCheckbox.h"
#include "framework/Settings/SettingsHelperBase.h"
#include "framework/Settings/SettingsRadioButtonGroup.h"
#include "framework/Settings/SettingsRedirect.h"
#include "framework/Settings/SettingsSlider.h"
#include "framework/Settings/SettingsTitle.h"
#include "framework/StandardClassesExtended/SceneObjectExtendetMethods.h"

#include <cmath>

namespace gridgami::showcase {

using namespace BrightloomLib;

void SettingsShowcase::Reflect(engine::TypeBuilder<SettingsShowcase>& type) {
    type.Field("PanelPrefab", &SettingsShowcase::PanelPrefab)
        .Field("AboutPage", &SettingsShowcase::AboutPage)
        .Field("Progress", &SettingsShowcase::Progress)
        .Field("Status", &SettingsShowcase::Status)
        .Lookup("_music", &SettingsShowcase::_music)
        .Lookup("_sounds", &SettingsShowcase::_sounds)
        .Lookup("_volume", &SettingsShowcase::_volume)
        .Lookup("_level", &SettingsShowcase::_level);
}

void SettingsShowcase::Start() {
    const engine::Prefab* prefab = PanelPrefab.Get();
    engine::SceneObject* copy =
        prefab ? SceneObjectExtendetMethods::AddChild(&GetSceneObject(), prefab->Root()) : nullptr;
    SettingsHelperBase* panel = copy ? copy->GetComponentInChildren<SettingsHelperBase>() : nullptr;
    // One test covers an empty prefab reference, a failed copy and a copy without a panel; in each
    // case nothing is added and the status text is left as it was.
    if (!panel) {
        engine::Log::Error("SettingsShowcase '" + GetSceneObject().Path() + "': PanelPrefab has no settings panel");
        return;
    }
    // The order of a caller: add, set the fields, InitValue, subscribe, all in this frame.
    if (auto* title = panel->AddControl<SettingsTitle>())
        title->Label = "Sound";
    if (auto* music = panel->AddControl<SettingsCheckbox>()) {
        music->Label = "Music";
        music->InitValue(_music);
        music->OnChange = [this](const bool& on) {
            _music = on;
            ShowStatus();
        };
    }
    if (auto* sounds = panel->AddControl<SettingsCheckbox>()) {
        sounds->Label = "Sounds";
        sounds->InitValue(_sounds);
        sounds->OnChange = [this](const bool& on) {
            _sounds = on;
            ShowStatus();
        };
    }
    if (auto* volume = panel->AddControl<SettingsSlider>()) {
        volume->Label = "Volume";
        // The range is in place before InitValue hands over the starting 40.
        volume->Min = 0;
        volume->Max = 100;
        volume->InitValue(_volume);
        volume->OnChange = [this](const float& value) {
            _volume = value;
            ShowStatus();
        };
    }
    if (auto* title = panel->AddControl<SettingsTitle>())
        title->Label = "Game";
    if (auto* level = panel->AddControl<SettingsRadioButtonGroup>()) {
        level->Title = "Level";
        // Labels are keyed by the enum's integer value, so this entry under 2 gives Hard its own
        // wording.
        level->RadiobuttonsLabels[static_cast<std::int64_t>(ShowcaseLevel::Hard)] = "Hard: no hints";
        // _level holds a name, not an enum value, so the start is spelled out here; it must agree
        // with the member's default "Medium", or the first status line would contradict the group.
        level->InitValue(engine::Boxed(ShowcaseLevel::Medium));
        level->OnChange = [this](const engine::Boxed& value) {
            // The name is found in steps: unbox the enum, find its type in the registry, then look
            // up the value. Hard arrives as "ShowcaseLevel" with 2 and becomes "Hard"; a failure
            // at any step shows "?".
            const auto* chosen = value.TryGet<engine::BoxedEnum>();
            const engine::TypeInfo* type = chosen ? engine::TypeRegistry::Global().Find(chosen->TypeName) : nullptr;
            const std::string* name = type ? type->EnumNameOf(chosen->Value) : nullptr;
            _level = name ? *name : "?";
            ShowStatus();
        };
    }
    if (auto* about = panel->AddControl<SettingsRedirect>()) {
        about->Label = "About";
        about->TargetPanel = AboutPage;
    }
    if (auto* again = panel->AddControl<SettingsButtonSimple>()) {
        if (widgets::LabelWidget* label = again->Label.Get())
            label->Text = "Fill the stars again";
        if (UIButtonSimple* button = again->UiButtonSimple.Get())
            button->Click.Add([this](engine::Object*, const engine::EventArgs&) {
                if (ProgressShowcase* progress = Progress.Get())
                    progress->Restart();
            });
    }
    // No handler has reported the starting values, so the first line is written here: music on,
    // sounds off, volume 40, level Medium.
    ShowStatus();
}

void SettingsShowcase::ShowStatus() {
    widgets::LabelWidget* status = Status.Get();
    if (!status)
        return;
    // lround rounds to the nearest whole number, halves away from zero, so 62.5 is shown as 63,
    // where a bare cast would give 62.
    status->Text = std::string("Music ") + (_music ? "on" : "off") + "   Sounds " + (_sounds ? "on" : "off") +
                   "   Volume " + std::to_string(static_cast<int>(std::lround(_volume))) + "   Level " + _level;
}

} // namespace gridgami::showcase
