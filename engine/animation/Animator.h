#pragma once

#include "engine/animation/AnimatorController.h"
#include "engine/core/Ref.h"
#include "engine/resources/AssetRef.h"
#include "engine/runtime/TickRequest.h"
#include "engine/scene/Component.h"

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

template <class T>
class TypeBuilder;

// Runs an AnimatorController on its object: in each Update it takes due transitions, advances the current
// state's clip by game time times the state's speed, applies the clip's curves and sprite keys to the objects
// they name below this one, and raises each clip event whose time the step passed (once per crossing, also
// when a long frame passes several) by calling the method of that name, through the type registry, on every
// component of this object that registers it. A controller-less or disabled animator does nothing. The first
// Update enters the default state unless Play chose one. Main thread only.
class Animator : public Component {
public:
    // The scene-set controller asset, held while the animator has it.
    AssetRef<AnimatorController> controller;

    // Starts `stateName` from the beginning (or at `normalizedTime`), dropping any transition under way; its
    // first events fire in the next Update. An unknown state is logged and changes nothing.
    void Play(std::string_view stateName, float normalizedTime = 0);
    // Unknown parameters, or ones of the other type, are logged and change nothing. A set trigger stays set
    // until a transition consumes it or ResetTrigger clears it.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    // Empty before the first state is entered.
    std::string GetCurrentStateName() const;
    bool IsInState(std::string_view stateName) const { return GetCurrentStateName() == stateName; }
    bool IsInTransition() const { return _next.has_value(); }
    // Time in the current state over its clip's length: 0 at the start, 1 at the end, above 1 in later loops.
    float GetCurrentNormalizedTime() const;

    static void Reflect(TypeBuilder<Animator>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    struct Playing {
        std::size_t State = 0;
        double Time = 0;
        // Events at time 0 are due in the first step after entering.
        bool Fresh = true;
    };

    const AnimatorController* Controller();
    bool CheckParameter(std::string_view name, AnimatorParameterType type, std::optional<std::size_t>& index);
    void Enter(std::size_t state, double time);
    void TakeTransitions();
    bool ConditionsHold(const AnimatorTransition& transition) const;
    void Consume(const AnimatorTransition& transition);
    // False when an event handler changed the animator's state or destroyed it: the step stops there.
    bool Advance(Playing& playing, double deltaTime);
    bool RaiseEvents(const AnimationClip& clip, const AnimatorState& state, double from, double to, bool fresh);
    void Apply();
    void ApplyClip(const AnimationClip& clip, double clipTime, float weight, bool discrete);
    double ClipTime(const Playing& playing) const;
    void CallEvent(const AnimationEvent& event);

    Ref<AnimatorController> _bound;
    std::vector<bool> _values;
    std::optional<Playing> _current;
    std::optional<Playing> _next;
    std::size_t _transition = 0;
    double _transitionElapsed = 0;
    // Bumped by every change of state, so a step notices an event handler that played another state.
    std::uint64_t _generation = 0;
    std::set<std::string> _reported;
    // An enabled animator plays every frame, whether or not its clips still change anything.
    TickRequest _ticking;
};

} // namespace engine
