#pragma once

#include "engine/animation/AnimationClip.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/image/Result.h"
#include "engine/resources/AssetRef.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class AnimatorParameterType { Trigger, Bool };

struct AnimatorParameter {
    std::string Name;
    AnimatorParameterType Type = AnimatorParameterType::Trigger;
    bool DefaultValue = false;
};

struct AnimatorState {
    std::string Name;
    // Null for a state without a clip (or whose clip was unloaded): it has no length and drives nothing.
    Ref<AnimationClip> Clip;
    float Speed = 1;
    bool Loop = false;
};

// Holds when the parameter is set: a trigger (which the transition then consumes) or a bool equal to Equals.
struct AnimatorCondition {
    std::size_t Parameter = 0;
    bool Equals = true;
};

struct AnimatorTransition {
    // Index of the source state, or nullopt for a transition from any state.
    std::optional<std::size_t> From;
    std::size_t To = 0;
    std::vector<AnimatorCondition> Conditions;
    // Normalised time of the source state (1 = the end of its clip) before which the transition waits.
    std::optional<float> ExitTime;
    // Seconds over which the two states blend; 0 switches at once.
    float Duration = 0;
};

// The state machine an Animator runs, read from a JSON file (docs/animation.md): parameters, states with their
// clips, and transitions in file order. Immutable once made. An asset owned by the resource store; it keeps
// the clips it names alive through AssetRefs (and owns clips written inline). Main thread only.
class AnimatorController : public Object {
public:
    static constexpr std::string_view AssetTypeName = "AnimatorController";
    // Finds a clip by resource path, or null; the resource store's loader for clips named by path.
    using ClipLoader = std::function<AnimationClip*(std::string_view path)>;

    // The controller, or the reason the text is not one, starting with the JSON path of the fault. Clips named
    // by path come from `loadClip`; without one only inline clips are allowed.
    static Result<std::unique_ptr<AnimatorController>> FromJson(std::string_view text, std::string name,
                                                                const ClipLoader& loadClip = {});
    // Lets go of the clips held from the resource store.
    ~AnimatorController() override;

    const std::string& Name() const { return _name; }
    const std::vector<AnimatorParameter>& Parameters() const { return _parameters; }
    const std::vector<AnimatorState>& States() const { return _states; }
    const std::vector<AnimatorTransition>& Transitions() const { return _transitions; }
    std::size_t DefaultState() const { return _defaultState; }
    std::optional<std::size_t> FindState(std::string_view name) const;
    std::optional<std::size_t> FindParameter(std::string_view name) const;

private:
    AnimatorController() = default;

    std::string _name;
    std::vector<AnimatorParameter> _parameters;
    std::vector<AnimatorState> _states;
    std::vector<AnimatorTransition> _transitions;
    std::size_t _defaultState = 0;
    std::vector<std::unique_ptr<AnimationClip>> _inlineClips;
    // Keeps the store's clips loaded while the controller lives.
    std::vector<AssetRef<AnimationClip>> _heldClips;
};

} // namespace engine
