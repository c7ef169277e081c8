/*
 * Turns the JSON of an animation into an AnimationClip and refuses anything malformed. FromJson
 * parses the text and passes the root to FromJsonValue, which reads the length and then hands each
 * entry of the curves, sprite keys and events to its own reader. Each reader gets the JSON path of
 * its value and extends it for every member, so an error names the exact spot. Faults travel as
 * AnimationFileError; FromJson turns them into a failed Result, while FromJsonValue lets them
 * through to its caller.
 */
#include "engine/animation/AnimationClip.h"

#include "engine/animation/AnimationJson.h"

#include <algorithm>
#include <array>
#include <limits>
#include <utility>

namespace engine {
namespace {

using namespace animation_json;

// Read in both directions: PropertyNamed goes from file text to enum value, ToString from enum
// value to text. A new AnimatedProperty needs a row here and a larger array size, or no file can
// name it and ToString gives "unknown".
constexpr std::array<std::pair<std::string_view, AnimatedProperty>, 8> PropertyNames{{
    {"localPosition.x", AnimatedProperty::LocalPositionX},
    {"localPosition.y", AnimatedProperty::LocalPositionY},
    {"localPosition.z", AnimatedProperty::LocalPositionZ},
    {"localScale.x", AnimatedProperty::LocalScaleX},
    {"localScale.y", AnimatedProperty::LocalScaleY},
    {"localScale.z", AnimatedProperty::LocalScaleZ},
    {"localEulerAngles.z", AnimatedProperty::LocalEulerAnglesZ},
    {"alpha", AnimatedProperty::Alpha},
}};

// The largest finite float, held as a double so that a length can be compared with it before being
// narrowed.
constexpr double Forever = std::numeric_limits<float>::max();

// Fail throws and is declared noreturn, so no return is needed after the loop. The match is exact,
// including case.
AnimatedProperty PropertyNamed(const std::string& name, const std::string& path) {
    for (const auto& [text, property] : PropertyNames)
        if (text == name)
            return property;
    Fail(path, "'" + name + "' is not an animated property (localPosition.x/y/z, localScale.x/y/z, " +
                   "localEulerAngles.z, alpha; sprite names go in \"spriteKeys\")");
}

// Narrowing to float can make two close times equal: 1 and 1.00000001 both become 1, and the
// readers' checks for increasing times then refuse the second key.
float Time(const Json& value, const std::string& path) {
    return static_cast<float>(NumberAtLeast(value, path, 0));
}

// Reads one curve. "path" and "linear" may be left out, giving the animator's own object and a
// curve that uses the tangents written in the keys.
CurveBinding ReadCurve(const Json& json, const std::string& path) {
    CheckObject(json, path, {"path", "property", "keys", "linear"});
    CurveBinding binding;
    if (const Json* target = Find(json, "path"))
        binding.Path = String(*target, Member(path, "path"));
    binding.Property =
        PropertyNamed(String(Require(json, path, "property"), Member(path, "property")), Member(path, "property"));
    // Find has to come first: indexing a const Json with a key it lacks is undefined.
    const bool linear = Find(json, "linear") && Boolean(json["linear"], Member(path, "linear"));
    const std::string keysPath = Member(path, "keys");
    std::vector<Keyframe> keys;
    for (std::size_t i = 0; const Json& key : Array(Require(json, path, "keys"), keysPath)) {
        // Builds the path of this key, such as $.curves[0].keys[2], and advances the index for the
        // next one.
        const std::string at = Element(keysPath, i++);
        CheckObject(key, at, {"time", "value", "inTangent", "outTangent"});
        Keyframe frame;
        frame.Time = Time(Require(key, at, "time"), Member(at, "time"));
        frame.Value = static_cast<float>(Number(Require(key, at, "value"), Member(at, "value")));
        if (const Json* in = Find(key, "inTangent"))
            frame.InTangent = static_cast<float>(Number(*in, Member(at, "inTangent")));
        if (const Json* out = Find(key, "outTangent"))
            frame.OutTangent = static_cast<float>(Number(*out, Member(at, "outTangent")));
        // Tests whether the tangents are present, not their values, so even an explicit 0 is
        // refused on a linear curve.
        if (linear && (Find(key, "inTangent") || Find(key, "outTangent")))
            Fail(at, "a linear curve computes its tangents; leave them out");
        // Strictly increasing times also keep the divisor in the slope below from being zero.
        if (!keys.empty() && frame.Time <= keys.back().Time)
            Fail(Member(at, "time"), "key times must increase");
        keys.push_back(frame);
    }
    if (keys.empty())
        Fail(keysPath, "a curve needs at least one key");
    // Straight segments: each side's tangent is the slope of its segment.
    if (linear)
        for (std::size_t i = 0; i + 1 < keys.size(); ++i) {
            const float slope = (keys[i + 1].Value - keys[i].Value) / (keys[i + 1].Time - keys[i].Time);
            keys[i].OutTangent = slope;
            keys[i + 1].InTangent = slope;
        }
    binding.Curve = AnimationCurve(std::move(keys));
    return binding;
}

SpriteBinding ReadSpriteKeys(const Json& json, const std::string& path) {
    CheckObject(json, path, {"path", "keys"});
    SpriteBinding binding;
    if (const Json* target = Find(json, "path"))
        binding.Path = String(*target, Member(path, "path"));
    const std::string keysPath = Member(path, "keys");
    for (std::size_t i = 0; const Json& key : Array(Require(json, path, "keys"), keysPath)) {
        const std::string at = Element(keysPath, i++);
        CheckObject(key, at, {"time", "sprite"});
        // Braced initialisers run left to right, so when both members are faulty the time is the
        // one reported.
        SpriteKey frame{Time(Require(key, at, "time"), Member(at, "time")),
                        String(Require(key, at, "sprite"), Member(at, "sprite"))};
        if (!binding.Keys.empty() && frame.Time <= binding.Keys.back().Time)
            Fail(Member(at, "time"), "key times must increase");
        binding.Keys.push_back(std::move(frame));
    }
    if (binding.Keys.empty())
        Fail(keysPath, "sprite keys need at least one key");
    return binding;
}

AnimationEvent ReadEvent(const Json& json, const std::string& path) {
    CheckObject(json, path, {"time", "function", "string", "float", "int"});
    AnimationEvent event;
    event.Time = Time(Require(json, path, "time"), Member(path, "time"));
    event.Function = String(Require(json, path, "function"), Member(path, "function"));
    if (event.Function.empty())
        Fail(Member(path, "function"), "an event needs a method name");
    // Counts the argument members present, since each one found overwrites Argument and a second
    // would silently win. With none, Argument stays as default-constructed. A JSON null counts as
    // present and fails its type check.
    int arguments = 0;
    if (const Json* text = Find(json, "string"))
        event.Argument = String(*text, Member(path, "string")), ++arguments;
    if (const Json* number = Find(json, "float"))
        event.Argument = static_cast<float>(Number(*number, Member(path, "float"))), ++arguments;
    if (const Json* integer = Find(json, "int")) {
        if (!integer->is_number_integer() || *integer < std::numeric_limits<std::int32_t>::min() ||
            *integer > std::numeric_limits<std::int32_t>::max())
            Fail(Member(path, "int"), "expected a 32-bit integer");
        event.Argument = integer->get<std::int32_t>(), ++arguments;
    }
    if (arguments > 1)
        Fail(path, "an event takes at most one argument (\"string\", \"float\" or \"int\")");
    return event;
}

} // namespace

// Parse reports its own JSON errors as AnimationFileError, so this one handler covers both bad
// syntax and bad content. Other exceptions, such as a failed allocation, pass through.
Result<std::unique_ptr<AnimationClip>> AnimationClip::FromJson(std::string_view text, std::string name) {
    try {
        return Result<std::unique_ptr<AnimationClip>>::Success(FromJsonValue(Parse(text), "$", std::move(name)));
    } catch (const AnimationFileError& error) {
        return Result<std::unique_ptr<AnimationClip>>::Failure(error.what());
    }
}

std::unique_ptr<AnimationClip> AnimationClip::FromJsonValue(const Json& json, const std::string& path,
                                                            std::string name) {
    CheckObject(json, path, {"length", "curves", "spriteKeys", "events"});
    // The constructor is private, which rules out make_unique. The unique_ptr owns the clip from
    // here on, so a throw from any reader below frees the half-filled clip.
    std::unique_ptr<AnimationClip> clip(new AnimationClip());
    clip->_name = std::move(name);
    // Read before the events, which are checked against it. A length of 0 is accepted.
    const double length = NumberAtLeast(Require(json, path, "length"), Member(path, "length"), 0);
    if (length > Forever)
        Fail(Member(path, "length"), "too long");
    clip->_length = static_cast<float>(length);
    // The three lists are optional; one that is absent leaves its vector empty.
    if (const Json* curves = Find(json, "curves"))
        for (std::size_t i = 0; const Json& curve : Array(*curves, Member(path, "curves")))
            clip->_curves.push_back(ReadCurve(curve, Element(Member(path, "curves"), i++)));
    if (const Json* sprites = Find(json, "spriteKeys"))
        for (std::size_t i = 0; const Json& keys : Array(*sprites, Member(path, "spriteKeys")))
            clip->_sprites.push_back(ReadSpriteKeys(keys, Element(Member(path, "spriteKeys"), i++)));
    if (const Json* events = Find(json, "events"))
        for (std::size_t i = 0; const Json& event : Array(*events, Member(path, "events"))) {
            const std::string at = Element(Member(path, "events"), i++);
            AnimationEvent read = ReadEvent(event, at);
            // An event exactly at the end is allowed. Key times of curves and sprites are not
            // compared with the length here.
            if (read.Time > clip->_length)
                Fail(Member(at, "time"), "the event lies after the clip's end");
            clip->_events.push_back(std::move(read));
        }
    // Events may stand in any order in the file: A at 0.5, B at 0.2 and C at 0.5 become B, A, C.
    std::stable_sort(clip->_events.begin(), clip->_events.end(),
                     [](const AnimationEvent& a, const AnimationEvent& b) { return a.Time < b.Time; });
    return clip;
}

// The returned view refers to a string literal, so it stays valid for the whole run.
std::string_view ToString(AnimatedProperty property) {
    for (const auto& [text, value] : PropertyNames)
        if (value == property)
            return text;
    return "unknown";
}

} // namespace engine
