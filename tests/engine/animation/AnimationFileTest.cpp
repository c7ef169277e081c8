/*
 * Feeds faulty JSON to the clip and controller loaders and checks that each refusal names the
 * place of the fault. Both tests walk a table of a document and a piece of the expected message,
 * in which $ stands for the document's root and the rest is the path down to the bad value.
 */
#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(AnimationFileTest, BadClipsAreRefusedWithThePathOfTheFault) {
    struct Case {
        const char* Json;
        const char* Reason;
    };
    // Has 100000 nested arrays, far beyond the limit of 1024, so the loader has to refuse it by
    // depth. The string must outlive the table, which keeps only pointers into it.
    const std::string deep = R"({"length": 1, "curves": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // The deep document appears twice because one row checks the start of its long path and the
    // other the end with the reason. 1e999 is too large for a double and is reported as invalid
    // JSON. The misspelt key "lenght" shows that unknown keys are errors and not skipped.
    const Case cases[] = {
        {"{", "$: not valid JSON"},
        {deep.c_str(), "$.curves[0][0][0]"},
        {deep.c_str(), "[0][0]: nested deeper than 1024 levels of arrays and objects"},
        {R"({"length": 1e999})", "$: not valid JSON"},
        {"[]", "$: expected an object"},
        {R"({"curves": []})", "$.length: missing"},
        {R"({"length": -1})", "$.length: must not be below"},
        {R"({"length": 1, "lenght": 2})", "$.lenght: unknown key"},
        {R"({"length": 1, "curves": [{"property": "color.r", "keys": [{"time": 0, "value": 1}]}]})",
         "$.curves[0].property: 'color.r' is not an animated property"},
        {R"({"length": 1, "curves": [{"property": "alpha", "keys": []}]})", "$.curves[0].keys: a curve needs"},
        {R"({"length": 1, "curves": [{"property": "alpha", "keys": [{"time": 1, "value": 0}, {"time": 0.5, "value": 1}]}]})",
         "$.curves[0].keys[1].time: key times must increase"},
        {R"({"length": 1, "curves": [{"property": "alpha", "linear": true, "keys": [{"time": 0, "value": 0, "inTangent": 1}]}]})",
         "$.curves[0].keys[0]: a linear curve computes its tangents"},
        {R"({"length": 1, "spriteKeys": [{"keys": [{"time": 0, "sprite": 3}]}]})",
         "$.spriteKeys[0].keys[0].sprite: expected a string"},
        {R"({"length": 1, "events": [{"time": 2, "function": "Appeared"}]})",
         "$.events[0].time: the event lies after the clip's end"},
        {R"({"length": 1, "events": [{"time": 0, "function": "A", "int": 1, "string": "x"}]})",
         "$.events[0]: an event takes at most one argument"},
        {R"({"length": 1, "events": [{"time": 0, "function": "A", "int": 1.5}]})",
         "$.events[0].int: expected a 32-bit integer"},
        {R"({"length": 1, "events": [{"time": 0, "function": ""}]})", "$.events[0].function: an event needs"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Json);
        const auto clip = AnimationClip::FromJson(c.Json, "Clip");
        // Fatal, because the next line reads the error; the first document that is accepted
        // therefore ends the whole test.
        ASSERT_FALSE(clip);
        EXPECT_NE(clip.Error().find(c.Reason), std::string::npos) << clip.Error();
    }
}

// Besides single values, these rows cover links inside the file: default states, parameters and
// clips that are named but do not exist.
TEST(AnimationFileTest, BadControllersAreRefusedWithThePathOfTheFault) {
    struct Case {
        const char* Json;
        const char* Reason;
    };
    // A clip may be a path or an inline object, and a fault in an inline one continues the outer
    // path, as in $.states[0].clip.length. For duplicate names the second state is blamed, hence
    // states[1]. An exit time is enough for a transition from a named state, but not for one from
    // "*", which needs conditions.
    const Case cases[] = {
        {R"({"states": []})", "$.states: a controller needs at least one state"},
        {R"({"states": [{"name": "A"}, {"name": "A"}]})", "$.states[1].name: state names must be"},
        {R"({"states": [{"name": "A", "clip": "Animations/Missing"}]})",
         "$.states[0].clip: no animation clip 'Animations/Missing'"},
        {R"({"states": [{"name": "A", "clip": {"length": "x"}}]})", "$.states[0].clip.length: expected a number"},
        {R"({"states": [{"name": "A", "speed": -1}]})", "$.states[0].speed: must not be below"},
        {R"({"states": [{"name": "A"}], "defaultState": "B"})", "$.defaultState: no state 'B'"},
        {R"({"parameters": [{"name": "P", "type": "float"}], "states": [{"name": "A"}]})",
         "$.parameters[0].type: 'float' is not a parameter type"},
        {R"({"parameters": [{"name": "P", "type": "trigger", "default": true}], "states": [{"name": "A"}]})",
         "$.parameters[0].default: only bool parameters"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A"}]})",
         "$.transitions[0]: a transition needs conditions or an exit time"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "*", "to": "A", "exitTime": 1}]})",
         "$.transitions[0]: a transition from any state needs conditions"},
        {R"({"states": [{"name": "A"}], "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "Q"}]}]})",
         "$.transitions[0].conditions[0].parameter: no parameter 'Q'"},
        {R"({"parameters": [{"name": "P", "type": "trigger"}], "states": [{"name": "A"}],
            "transitions": [{"from": "A", "to": "A", "conditions": [{"parameter": "P", "equals": false}]}]})",
         "$.transitions[0].conditions[0].equals: a trigger condition"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Json);
        const auto controller = AnimatorController::FromJson(c.Json, "Hint");
        ASSERT_FALSE(controller);
        // Searches for a part of the message, so the wording around it may change freely.
        EXPECT_NE(controller.Error().find(c.Reason), std::string::npos) << controller.Error();
    }
}

} // namespace
} // namespace engine
