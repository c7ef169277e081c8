/*
 * Plays a state machine of animation clips on one scene object. Update binds the assigned
 * controller, moves the playing state forward (and the incoming one during a blend), raises the
 * events passed, then looks for a transition and finally writes the pose. Event handlers may play
 * another state, drop the controller or destroy the animator, so event calls report back through a
 * bool and the step ends when it is false. Within a step the code indexes `_bound` and `_values`
 * unchecked, which relies on Controller having matched them.
 */
#include "engine/animation/Animator.h"

#include "engine/animation/IAnimatedProperties.h"
#include "engine/core/Log.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/SceneObject.h"
#include "engine/time/Time.h"

#include <cmath>
#include <map>

namespace engine {
namespace {

// A step that passes more loops of a very short clip than this raises the events of the last ones only.
constexpr double MaxLoopsPerStep = 10000;

bool IsTransformProperty(AnimatedProperty property) {
    return property != AnimatedProperty::Alpha;
}

float ReadTransform(const Transform& transform, AnimatedProperty property) {
    switch (property) {
    case AnimatedProperty::LocalPositionX:
        return transform.LocalPosition().x;
    case AnimatedProperty::LocalPositionY:
        return transform.LocalPosition().y;
    case AnimatedProperty::LocalPositionZ:
        return transform.LocalPosition().z;
    case AnimatedProperty::LocalScaleX:
        return transform.LocalScale().x;
    case AnimatedProperty::LocalScaleY:
        return transform.LocalScale().y;
    case AnimatedProperty::LocalScaleZ:
        return transform.LocalScale().z;
    case AnimatedProperty::LocalEulerAnglesZ:
        return transform.LocalEulerAngles().z;
    case AnimatedProperty::Alpha:
        break;
    }
    return 0;
}

void WriteTransform(Transform& transform, AnimatedProperty property, float value) {
    // The setters take whole vectors, so the present one is read first and a single component
    // replaced; curves on x and y of one object then do not undo each other.
    Vector3 position = transform.LocalPosition(), scale = transform.LocalScale();
    switch (property) {
    case AnimatedProperty::LocalPositionX:
        position.x = value;
        return transform.SetLocalPosition(position);
    case AnimatedProperty::LocalPositionY:
        position.y = value;
        return transform.SetLocalPosition(position);
    case AnimatedProperty::LocalPositionZ:
        position.z = value;
        return transform.SetLocalPosition(position);
    case AnimatedProperty::LocalScaleX:
        scale.x = value;
        return transform.SetLocalScale(scale);
    case AnimatedProperty::LocalScaleY:
        scale.y = value;
        return transform.SetLocalScale(scale);
    case AnimatedProperty::LocalScaleZ:
        scale.z = value;
        return transform.SetLocalScale(scale);
    case AnimatedProperty::LocalEulerAnglesZ: {
        Vector3 angles = transform.LocalEulerAngles();
        angles.z = value;
        return transform.SetLocalEulerAngles(angles);
    }
    case AnimatedProperty::Alpha:
        break;
    }
}

// Asks the components in order and stops at the first whose `set` call returns true. False means
// that no component implements the interface or none took the value.
template <class Set>
bool OfferToComponents(SceneObject& target, Set set) {
    for (std::size_t i = 0; i < target.ComponentCount(); ++i)
        if (auto* animated = dynamic_cast<IAnimatedProperties*>(&target.ComponentAt(i)); animated && set(*animated))
            return true;
    return false;
}

} // namespace

void Animator::Reflect(TypeBuilder<Animator>& type) {
    type.Field("controller", &Animator::controller)
        .NotReflected("_bound")
        .NotReflected("_values")
        .NotReflected("_current")
        .NotReflected("_next")
        .NotReflected("_transition")
        .NotReflected("_transitionElapsed")
        .NotReflected("_generation")
        .NotReflected("_reported")
        .NotReflected("_ticking");
}

// Keeps the runtime state in step with the `controller` field. On a change, parameters return to
// their defaults and the playing state is dropped, so the next Update enters the default state;
// the raised generation ends a step that is in the middle of its events.
const AnimatorController* Animator::Controller() {
    const AnimatorController* now = controller.Get();
    if (now != _bound.Get() || (now && _values.size() != now->Parameters().size())) {
        _bound = controller;
        _values.clear();
        if (now)
            for (const AnimatorParameter& parameter : now->Parameters())
                _values.push_back(parameter.Type == AnimatorParameterType::Bool && parameter.DefaultValue);
        _current.reset();
        _next.reset();
        ++_generation;
    }
    return now;
}

void Animator::Play(std::string_view stateName, float normalizedTime) {
    const AnimatorController* current = Controller();
    const auto state = current ? current->FindState(stateName) : std::nullopt;
    if (!state) {
        Log::Error("Animator on '" + GetSceneObject().Path() + "': cannot play '" + std::string(stateName) +
                   "': " + (current ? "the controller has no such state" : "there is no controller"));
        return;
    }
    const AnimationClip* clip = current->States()[*state].Clip.Get();
    _next.reset();
    Enter(*state, clip ? double(normalizedTime) * clip->Length() : 0.0);
}

// `index` can be filled although the result is false (right name, wrong type), so callers go by
// the return value. Because Controller binds here, parameters set before the first Update survive
// it.
bool Animator::CheckParameter(std::string_view name, AnimatorParameterType type, std::optional<std::size_t>& index) {
    const AnimatorController* current = Controller();
    index = current ? current->FindParameter(name) : std::nullopt;
    if (index && current->Parameters()[*index].Type == type)
        return true;
    Log::Warning("Animator on '" + GetSceneObject().Path() + "': no " +
                 (type == AnimatorParameterType::Bool ? "bool" : "trigger") + " parameter '" + std::string(name) + "'");
    return false;
}

void Animator::SetTrigger(std::string_view name) {
    if (std::optional<std::size_t> index; CheckParameter(name, AnimatorParameterType::Trigger, index))
        _values[*index] = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (std::optional<std::size_t> index; CheckParameter(name, AnimatorParameterType::Trigger, index))
        _values[*index] = false;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (std::optional<std::size_t> index; CheckParameter(name, AnimatorParameterType::Bool, index))
        _values[*index] = value;
}

bool Animator::GetBool(std::string_view name) const {
    const AnimatorController* current = _bound.Get();
    const auto index = current ? current->FindParameter(name) : std::nullopt;
    return index && *index < _values.size() && _values[*index];
}

std::string Animator::GetCurrentStateName() const {
    const AnimatorController* current = _bound.Get();
    return current && _current ? current->States()[_current->State].Name : std::string();
}

// A state without a clip, or with one of zero length, counts as finished, so exit times up to 1
// are met at once. Time is not clamped: 3 seconds into a 2 second clip give 1.5, looping or not.
float Animator::GetCurrentNormalizedTime() const {
    const AnimatorController* current = _bound.Get();
    if (!current || !_current)
        return 0;
    const AnimationClip* clip = current->States()[_current->State].Clip.Get();
    return clip && clip->Length() > 0 ? static_cast<float>(_current->Time / clip->Length()) : 1.0f;
}

// Leaves `_next` alone, so callers make sure no blend is under way. Being fresh makes events at
// exactly `time` due in the next Advance.
void Animator::Enter(std::size_t state, double time) {
    _current = Playing{state, time, true};
    ++_generation;
}

void Animator::OnEnable() {
    _ticking.Start();
}

// State, time and parameters are kept, so enabling again resumes where playing stopped.
void Animator::OnDisable() {
    _ticking.Stop();
}

// The order counts: time moves first so that exit times see this step, and Apply runs last so that
// a state just entered shows its pose in the same frame. When a handler interferes, the step ends
// without writing a pose.
void Animator::Update() {
    const AnimatorController* current = Controller();
    if (!current)
        return;
    if (!_current)
        Enter(current->DefaultState(), 0);
    const double deltaTime = Time::DeltaTime();
    if (!Advance(*_current, deltaTime))
        return;
    if (_next) {
        if (!Advance(*_next, deltaTime))
            return;
        _transitionElapsed += deltaTime;
        if (_transitionElapsed >= _bound->Transitions()[_transition].Duration) {
            // The incoming state keeps the time it gained during the blend, so its clip runs on
            // without a jump.
            _current = _next;
            _next.reset();
            ++_generation;
        }
    }
    // During a blend no transition is looked for, not even one from any state; triggers set
    // meanwhile wait until it ends.
    if (!_next)
        TakeTransitions();
    Apply();
}

// Every condition must hold; an empty list passes and leaves the decision to the exit time. An
// exit time of 0.9 stays met in later loops, as normalized time keeps growing.
bool Animator::ConditionsHold(const AnimatorTransition& transition) const {
    for (const AnimatorCondition& condition : transition.Conditions)
        if (_values[condition.Parameter] != condition.Equals)
            return false;
    if (transition.ExitTime && GetCurrentNormalizedTime() < *transition.ExitTime)
        return false;
    return true;
}

// Clears the triggers this transition tested and leaves bools alone. It runs only when the
// transition is taken, so a trigger still waiting for an exit time is not lost.
void Animator::Consume(const AnimatorTransition& transition) {
    for (const AnimatorCondition& condition : transition.Conditions)
        if (_bound->Parameters()[condition.Parameter].Type == AnimatorParameterType::Trigger)
            _values[condition.Parameter] = false;
}

// Transitions from any state come first, as they usually are the interruptions; one that leads to the state
// already playing is skipped, or a held bool would restart it every frame. At most one transition per step.
void Animator::TakeTransitions() {
    const auto& transitions = _bound->Transitions();
    for (const bool fromAny : {true, false})
        for (std::size_t i = 0; i < transitions.size(); ++i) {
            const AnimatorTransition& transition = transitions[i];
            // The first test keeps only the group of this pass, which also makes
            // `*transition.From` valid in the second. A transition that names one state as both
            // source and target is not skipped there and restarts it.
            if (transition.From.has_value() == fromAny || (fromAny && transition.To == _current->State) ||
                (!fromAny && *transition.From != _current->State) || !ConditionsHold(transition))
                continue;
            Consume(transition);
            if (transition.Duration <= 0) {
                Enter(transition.To, 0);
            } else {
                _next = Playing{transition.To, 0, true};
                _transition = i;
                _transitionElapsed = 0;
                ++_generation;
            }
            return;
        }
}

// Time and the fresh mark are updated before any handler runs, so nothing is written over a state
// that a handler enters with Play.
bool Animator::Advance(Playing& playing, double deltaTime) {
    const AnimatorState& state = _bound->States()[playing.State];
    const double from = playing.Time;
    playing.Time = from + deltaTime * state.Speed;
    const bool fresh = std::exchange(playing.Fresh, false);
    const AnimationClip* clip = state.Clip.Get();
    return clip == nullptr || RaiseEvents(*clip, state, from, playing.Time, fresh);
}

// The step covers times after `from` up to and including `to`, so neighbouring steps do not raise
// an event twice; a fresh state includes `from` as well. Looping from 0.9 to 2.1 with length 1
// visits loops 0, 1 and 2, and an event at 0.5 is due once, at 1.5.
bool Animator::RaiseEvents(const AnimationClip& clip, const AnimatorState& state, double from, double to, bool fresh) {
    const double length = clip.Length();
    // Copies: a handler may unload the clip or the controller.
    std::vector<AnimationEvent> due;
    const auto collect = [&](double offset) {
        for (const AnimationEvent& event : clip.Events()) {
            const double at = offset + event.Time;
            if ((fresh ? at >= from : at > from) && at <= to)
                due.push_back(event);
        }
    };
    if (state.Loop && length > 0) {
        const double first = std::max(std::floor(from / length), std::floor(to / length) - MaxLoopsPerStep);
        for (double loop = first; loop * length <= to; ++loop)
            collect(loop * length);
    } else if (from <= length) {
        collect(0);
    }
    if (due.empty())
        return true;
    const Ref<Animator> self(this);
    const std::uint64_t generation = _generation;
    for (const AnimationEvent& event : due) {
        CallEvent(event);
        // `self` is tested first, since the other two are members of an object that may be gone.
        // `_bound` has its own test because a controller can be unloaded without the generation
        // changing.
        if (!self || _generation != generation || !_bound)
            return false;
    }
    return true;
}

// References are gathered before the first call, because a method may add or remove components;
// those destroyed meanwhile are skipped.
void Animator::CallEvent(const AnimationEvent& event) {
    SceneObject& object = GetSceneObject();
    std::vector<Ref<Component>> components;
    for (std::size_t i = 0; i < object.ComponentCount(); ++i)
        components.emplace_back(&object.ComponentAt(i));
    bool received = false;
    for (const Ref<Component>& ref : components) {
        Component* component = ref.Get();
        const TypeInfo* type = component ? TypeRegistry::Global().TypeOf(*component) : nullptr;
        const MethodInfo* method = type ? type->FindMethod(event.Function) : nullptr;
        if (method == nullptr)
            continue;
        received = true;
        Lifecycle::Invoke(*component, "animation event " + event.Function,
                          [&] { method->Call(*component, method->TakesArgument ? event.Argument : Boxed()); });
    }
    // Once a method ran, `received` is true and no member is touched here, as the handler may have
    // destroyed the animator.
    if (!received && _reported.insert("event " + event.Function).second)
        Log::Error("Animator on '" + object.Path() + "': animation event '" + event.Function +
                   "' has no receiver: no component here registers a method of that name");
}

// Maps the ever-growing state time into the clip: 5 seconds in a 2 second clip give 1 when looping
// and 2, the held end, when not. Zero length is caught first because fmod by 0 gives NaN.
double Animator::ClipTime(const Playing& playing) const {
    const AnimatorState& state = _bound->States()[playing.State];
    const AnimationClip* clip = state.Clip.Get();
    const double length = clip ? clip->Length() : 0;
    if (length <= 0)
        return 0;
    return state.Loop ? std::fmod(playing.Time, length) : std::min(playing.Time, length);
}

void Animator::Apply() {
    const AnimationClip* clip = _bound->States()[_current->State].Clip.Get();
    const AnimationClip* nextClip = _next ? _bound->States()[_next->State].Clip.Get() : nullptr;
    if (clip)
        ApplyClip(*clip, ClipTime(*_current), 1, true);
    if (nextClip) {
        // Above 0 whenever `_next` is set, because TakeTransitions enters the target directly
        // otherwise. After 0.1 of 0.4 seconds the weight is 0.25, and sprites switch at half the
        // duration.
        const float duration = _bound->Transitions()[_transition].Duration;
        const float weight = static_cast<float>(std::min(1.0, _transitionElapsed / duration));
        ApplyClip(*nextClip, ClipTime(*_next), weight, weight >= 0.5f);
    }
}

// `weight` blends from what the target shows now (the current state's values, applied just before) to this
// clip's; an alpha, which cannot be read back, takes this clip's value outright. Sprite names switch at once
// when `discrete`.
void Animator::ApplyClip(const AnimationClip& clip, double clipTime, float weight, bool discrete) {
    SceneObject& self = GetSceneObject();
    const auto target = [&](const std::string& path, std::string_view what) -> SceneObject* {
        SceneObject* found = path.empty() ? &self : self.Find(path);
        if (found == nullptr && _reported.insert("path " + path).second)
            Log::Warning("Animator on '" + self.Path() + "': clip '" + clip.Name() + "' animates " + std::string(what) +
                         " of '" + path + "', which is not below this object");
        return found;
    };
    const auto time = static_cast<float>(clipTime);
    for (const CurveBinding& binding : clip.Curves()) {
        SceneObject* object = target(binding.Path, ToString(binding.Property));
        if (object == nullptr)
            continue;
        const float value = binding.Curve.Evaluate(time);
        if (IsTransformProperty(binding.Property)) {
            Transform& transform = object->GetTransform();
            const float now = ReadTransform(transform, binding.Property);
            // Full weight writes the value itself, free of blend rounding. With 2 shown, 6 in the
            // clip and weight 0.25, the result is 3.
            WriteTransform(transform, binding.Property, weight >= 1 ? value : now + (value - now) * weight);
        } else if (!OfferToComponents(*object,
                                      [&](IAnimatedProperties& p) { return p.SetAnimatedFloat("alpha", value); }) &&
                   _reported.insert("alpha " + binding.Path).second) {
            Log::Warning("Animator on '" + self.Path() + "': nothing on '" + object->Path() + "' has an alpha");
        }
    }
    if (!discrete)
        return;
    for (const SpriteBinding& binding : clip.SpriteKeys()) {
        SceneObject* object = target(binding.Path, "spriteName");
        if (object == nullptr)
            continue;
        // Needs at least one key, and keys in ascending time. The last one not after `time` wins:
        // of keys at 0, 0.5 and 1, time 0.7 picks 0.5. Before the first key, its name already
        // shows.
        const SpriteKey* key = &binding.Keys.front();
        for (const SpriteKey& candidate : binding.Keys)
            if (candidate.Time <= time)
                key = &candidate;
        if (!OfferToComponents(
                *object, [&](IAnimatedProperties& p) { return p.SetAnimatedString("spriteName", key->SpriteName); }) &&
            _reported.insert("sprite " + binding.Path).second)
            Log::Warning("Animator on '" + self.Path() + "': nothing on '" + object->Path() + "' has a sprite name");
    }
}

} // namespace engine
