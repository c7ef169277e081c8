/*
 * Turns JSON text into a state machine whose cross-references are indices instead of names.
 * FromJson reads parameters, then states, then the default state and transitions, because each
 * later part looks up names in the vectors filled before it. The checks report a fault by
 * throwing, and one catch at the end turns that into a failed result. Animator uses the stored
 * indices without range checks, so the vectors must keep their order and every index must be
 * resolved here.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/AnimationJson.h"

#include <algorithm>

namespace engine {
namespace {

using namespace animation_json;

// From "*": the transition may leave any state.
constexpr std::string_view AnyState = "*";

} // namespace

AnimatorController::~AnimatorController() = default;

// Linear search for an exact match. FromJson refuses empty and repeated names, so at most one
// state fits and an empty name finds nothing.
std::optional<std::size_t> AnimatorController::FindState(std::string_view name) const {
    const auto found = std::ranges::find(_states, name, &AnimatorState::Name);
    return found == _states.end() ? std::nullopt : std::optional(std::size_t(found - _states.begin()));
}

std::optional<std::size_t> AnimatorController::FindParameter(std::string_view name) const {
    const auto found = std::ranges::find(_parameters, name, &AnimatorParameter::Name);
    return found == _parameters.end() ? std::nullopt : std::optional(std::size_t(found - _parameters.begin()));
}

Result<std::unique_ptr<AnimatorController>> AnimatorController::FromJson(std::string_view text, std::string name,
                                                                         const ClipLoader& loadClip) {
    using Outcome = Result<std::unique_ptr<AnimatorController>>;
    // The constructor is private, which rules out make_unique.
    std::unique_ptr<AnimatorController> controller(new AnimatorController());
    controller->_name = std::move(name);
    AnimatorController& c = *controller;
    try {
        const Json json = Parse(text);
        CheckObject(json, "$", {"parameters", "states", "defaultState", "transitions"});

        if (const Json* parameters = Find(json, "parameters"))
            for (std::size_t i = 0; const Json& entry : Array(*parameters, "$.parameters")) {
                const std::string at = Element("$.parameters", i++);
                CheckObject(entry, at, {"name", "type", "default"});
                AnimatorParameter parameter;
                parameter.Name = String(Require(entry, at, "name"), Member(at, "name"));
                const std::string type = String(Require(entry, at, "type"), Member(at, "type"));
                if (type == "bool")
                    parameter.Type = AnimatorParameterType::Bool;
                else if (type != "trigger")
                    Fail(Member(at, "type"), "'" + type + "' is not a parameter type (trigger, bool)");
                if (const Json* initial = Find(entry, "default")) {
                    if (parameter.Type != AnimatorParameterType::Bool)
                        Fail(Member(at, "default"), "only bool parameters have a default");
                    parameter.DefaultValue = Boolean(*initial, Member(at, "default"));
                }
                // Tested before the entry is added, so it is compared with earlier ones only and
                // the second of two equal names is the one reported.
                if (parameter.Name.empty() || c.FindParameter(parameter.Name))
                    Fail(Member(at, "name"), "parameter names must be present and unique");
                c._parameters.push_back(std::move(parameter));
            }

        for (std::size_t i = 0; const Json& entry : Array(Require(json, "$", "states"), "$.states")) {
            const std::string at = Element("$.states", i++);
            CheckObject(entry, at, {"name", "clip", "speed", "loop"});
            AnimatorState state;
            state.Name = String(Require(entry, at, "name"), Member(at, "name"));
            if (state.Name.empty() || c.FindState(state.Name))
                Fail(Member(at, "name"), "state names must be present and unique");
            if (const Json* clip = Find(entry, "clip")) {
                const std::string clipPath = Member(at, "clip");
                if (clip->is_object()) {
                    // The controller owns an inline clip through a unique_ptr, so the clip's
                    // address in `state.Clip` stays valid while the vector grows.
                    c._inlineClips.push_back(AnimationClip::FromJsonValue(*clip, clipPath, state.Name));
                    state.Clip = c._inlineClips.back().get();
                } else {
                    const std::string path = String(*clip, clipPath);
                    // With no loader, a clip named by path fails just like one that the loader
                    // cannot find.
                    AnimationClip* loaded = loadClip ? loadClip(path) : nullptr;
                    if (loaded == nullptr)
                        Fail(clipPath, "no animation clip '" + path + "'");
                    // `state.Clip` does not keep the clip loaded; this reference does, for as long
                    // as the controller lives.
                    c._heldClips.emplace_back(loaded);
                    state.Clip = loaded;
                }
            }
            // A speed below 0 is refused, so state time never runs backwards; Animator's event
            // collection counts on `from` not exceeding `to`. Speed 0 freezes the state.
            if (const Json* speed = Find(entry, "speed"))
                state.Speed = static_cast<float>(NumberAtLeast(*speed, Member(at, "speed"), 0));
            if (const Json* loop = Find(entry, "loop"))
                state.Loop = Boolean(*loop, Member(at, "loop"));
            c._states.push_back(std::move(state));
        }
        // The default state is index 0 unless the file names another, so that index has to exist.
        if (c._states.empty())
            Fail("$.states", "a controller needs at least one state");

        // Used only after all states are read, so a transition may name any state, whatever its
        // place in the file.
        const auto stateIndex = [&](const Json& value, const std::string& at) {
            const std::string stateName = String(value, at);
            const auto index = c.FindState(stateName);
            if (!index)
                Fail(at, "no state '" + stateName + "'");
            return *index;
        };
        if (const Json* initial = Find(json, "defaultState"))
            c._defaultState = stateIndex(*initial, "$.defaultState");

        // File order is priority: among the transitions Animator considers in one pass, the first
        // that holds is taken.
        if (const Json* transitions = Find(json, "transitions"))
            for (std::size_t i = 0; const Json& entry : Array(*transitions, "$.transitions")) {
                const std::string at = Element("$.transitions", i++);
                CheckObject(entry, at, {"from", "to", "conditions", "exitTime", "duration"});
                AnimatorTransition transition;
                const Json& from = Require(entry, at, "from");
                // Any other value, including one that is not a string, goes to `stateIndex`, which
                // reports it with its path.
                if (!(from.is_string() && from.get<std::string>() == AnyState))
                    transition.From = stateIndex(from, Member(at, "from"));
                transition.To = stateIndex(Require(entry, at, "to"), Member(at, "to"));
                if (const Json* conditions = Find(entry, "conditions"))
                    for (std::size_t j = 0; const Json& condition : Array(*conditions, Member(at, "conditions"))) {
                        const std::string where = Element(Member(at, "conditions"), j++);
                        CheckObject(condition, where, {"parameter", "equals"});
                        const std::string parameterName =
                            String(Require(condition, where, "parameter"), Member(where, "parameter"));
                        const auto parameter = c.FindParameter(parameterName);
                        if (!parameter)
                            Fail(Member(where, "parameter"), "no parameter '" + parameterName + "'");
                        // Without "equals" the condition waits for true, the only form a trigger
                        // may have; a bool can also wait for false.
                        AnimatorCondition read{*parameter, true};
                        if (const Json* equals = Find(condition, "equals")) {
                            if (c._parameters[*parameter].Type != AnimatorParameterType::Bool)
                                Fail(Member(where, "equals"), "a trigger condition holds when it is set; no value");
                            read.Equals = Boolean(*equals, Member(where, "equals"));
                        }
                        transition.Conditions.push_back(read);
                    }
                // Absent and 0 differ: an absent exit time is not tested, while 0 is met at once.
                // For a looping clip, 1.5 means halfway through the second loop.
                if (const Json* exitTime = Find(entry, "exitTime"))
                    transition.ExitTime = static_cast<float>(NumberAtLeast(*exitTime, Member(at, "exitTime"), 0));
                if (const Json* duration = Find(entry, "duration"))
                    transition.Duration = static_cast<float>(NumberAtLeast(*duration, Member(at, "duration"), 0));
                // Without either it would fire on every frame.
                if (transition.Conditions.empty() && !transition.ExitTime)
                    Fail(at, "a transition needs conditions or an exit time");
                // With an exit time alone, such a transition would leave every other state as soon
                // as that state had played so far.
                if (!transition.From && transition.Conditions.empty())
                    Fail(at, "a transition from any state needs conditions");
                c._transitions.push_back(std::move(transition));
            }
    } catch (const AnimationFileError& error) {
        // Returning here also frees the half-built controller and the clips it had gathered.
        return Outcome::Failure(error.what());
    }
    return Outcome::Success(std::move(controller));
}

} // namespace engine
