/*
 * Turns live scene objects into indented JSON text. The Write overloads end in one Writer, which
 * goes down each root depth first and converts property and field values through Value, the single
 * place that maps a value's type to JSON. References become paths from the roots given, so the
 * same object can have a path in one dump and be null in another. The forms chosen here, such as
 * Euler angles and "Path#Type[1]", are the ones SceneLoader reads, so a change on either side
 * needs the other.
 */
#include "engine/serialization/SceneDump.h"

#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialization/AssetResolver.h"
#include "engine/serialization/ObjectProperties.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

// The shortest decimal that reads back as the same float, so dumps stay readable ("0.1", not 0.100000001).
Json Number(float value) {
    // The shortest text of a float fits easily in 32 characters, so to_chars cannot run out of
    // room.
    char text[32];
    const auto written = std::to_chars(std::begin(text), std::end(text), value);
    // Reading the text back as a double is what keeps it short: 0.1f becomes "0.1" and then the
    // double 0.1, whereas widening the float directly would bring its extra digits into the dump.
    double shortest = 0;
    std::from_chars(text, written.ptr, shortest);
    return shortest;
}

Json Angles(const Quaternion& rotation) {
    const Vector3 degrees = rotation.EulerAngles();
    Json angles = Json::array();
    for (float angle : {degrees.x, degrees.y, degrees.z}) {
        // Rounding can reach a full turn: 359.99996 becomes 360, which is written as 0 so that one
        // rotation does not have two spellings.
        float rounded = static_cast<float>(std::round(angle * 1e4) / 1e4);
        if (rounded >= 360.f)
            rounded -= 360.f;
        // Adding 0.f turns a negative zero into plain zero: -0.00001 rounds to -0 and would
        // otherwise be written as "-0.0".
        angles.push_back(Number(rounded + 0.f));
    }
    return angles;
}

class Writer {
public:
    Writer(const std::vector<const SceneObject*>& roots, const AssetResolver* assets, const TypeRegistry& registry)
        : _roots(roots), _assets(assets), _registry(registry) {}

    Json Objects() {
        Json objects = Json::array();
        for (const SceneObject* root : _roots)
            objects.push_back(ObjectEntry(*root));
        return Json{{"objects", std::move(objects)}};
    }

private:
    Json ObjectEntry(const SceneObject& object) {
        // The JSON type keeps keys in the order they are added, so the order of the steps below is
        // the order in the text.
        Json entry = Json::object();
        // Compared as written, so a value that only rounds to the default is left out as the default would be.
        for (const ObjectProperty& property : ObjectProperties())
            if (Json value = Value(property.Get(object)); !property.Default || value != Value(*property.Default))
                entry[std::string(property.Key)] = std::move(value);
        if (object.ComponentCount() > 0) {
            // This reference points into entry's own storage, which adding another key may move.
            // It is therefore used up before "children" is added.
            Json& components = entry["components"] = Json::array();
            for (std::size_t i = 0; i < object.ComponentCount(); ++i)
                components.push_back(ComponentEntry(object.ComponentAt(i)));
        }
        if (object.ChildCount() > 0) {
            Json& children = entry["children"] = Json::array();
            for (std::size_t i = 0; i < object.ChildCount(); ++i)
                children.push_back(ObjectEntry(object.Child(i)));
        }
        return entry;
    }

    Json ComponentEntry(const Component& component) {
        // A component whose type is not registered has no known fields, so just its type name and
        // enabled flag are written.
        const TypeInfo* type = _registry.TypeOf(component);
        Json entry{{"type", component.TypeName()}};
        // Written only when false; the loader leaves the flag of a new component alone when the
        // key is absent.
        if (!component.Enabled())
            entry["enabled"] = false;
        if (type) {
            Json fields = Json::object();
            for (const FieldInfo* field : type->Settings())
                fields[field->Name] = Value(field->Get(component));
            if (!fields.empty())
                entry["fields"] = std::move(fields);
        }
        return entry;
    }

    static Json Vector(Vector3 v) { return Json::array({Number(v.x), Number(v.y), Number(v.z)}); }

    // Recurses for records and lists. The float test has to come before the arithmetic one, which
    // float would also satisfy and so lose its short form.
    Json Value(const FieldValue& value) {
        return std::visit(
            [this](const auto& v) -> Json {
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, float>)
                    return Number(v);
                else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>)
                    return v;
                else if constexpr (std::is_same_v<T, EnumValue>)
                    return EnumName(v);
                else if constexpr (std::is_same_v<T, Vector2>)
                    return Json::array({Number(v.x), Number(v.y)});
                else if constexpr (std::is_same_v<T, Vector3>)
                    return Vector(v);
                else if constexpr (std::is_same_v<T, Vector4>)
                    return Json::array({Number(v.x), Number(v.y), Number(v.z), Number(v.w)});
                else if constexpr (std::is_same_v<T, Quaternion>)
                    return Angles(v);
                else if constexpr (std::is_same_v<T, Color>)
                    return Json::array({Number(v.r), Number(v.g), Number(v.b), Number(v.a)});
                else if constexpr (std::is_same_v<T, Rect>)
                    return Json::array({Number(v.x), Number(v.y), Number(v.width), Number(v.height)});
                else if constexpr (std::is_same_v<T, TimeSpan>)
                    return v.ToString();
                else if constexpr (std::is_same_v<T, Ref<SceneObject>>)
                    return ObjectPath(v.Get());
                else if constexpr (std::is_same_v<T, TransformRef>)
                    return ObjectPath(v.Object().Get());
                else if constexpr (std::is_same_v<T, Ref<Component>>)
                    return ComponentPath(v.Get());
                else if constexpr (std::is_same_v<T, AssetReference>)
                    return AssetPath(v.Target.Get());
                else if constexpr (std::is_same_v<T, FieldRecord>) {
                    Json fields = Json::object();
                    // Stops at the shorter of the two lists, so a name without a value, or a value
                    // without a name, is left out.
                    for (std::size_t i = 0; i < v.Names.size() && i < v.Values.size(); ++i)
                        fields[v.Names[i]] = Value(v.Values[i]);
                    return fields;
                } else {
                    // Reached by whatever type was not named above, so a new kind of value needs
                    // its own branch unless it can be iterated as FieldValues.
                    Json items = Json::array();
                    for (const FieldValue& item : v)
                        items.push_back(Value(item));
                    return items;
                }
            },
            value.Get());
    }

    // Falls back to the bare number when the type is not registered or no member has that value.
    Json EnumName(const EnumValue& value) const {
        const TypeInfo* type = _registry.Find(value.TypeName);
        const std::string* name = type ? type->EnumNameOf(value.Value) : nullptr;
        return name ? Json(*name) : Json(value.Value);
    }

    // The path from a dumped root, or empty when the object is outside them.
    std::string PathOf(const SceneObject* object) const {
        // Built from the object upwards: "C", then "B/C", then "A/B/C" if A is the dumped root.
        // The walk stops at the nearest dumped root, even if that root has parents itself.
        std::string path;
        for (const SceneObject* at = object; at; at = at->Parent()) {
            path = path.empty() ? at->Name() : at->Name() + "/" + path;
            if (std::find(_roots.begin(), _roots.end(), at) != _roots.end())
                return path;
        }
        return {};
    }

    Json ObjectPath(const SceneObject* object) const {
        const std::string path = object ? PathOf(object) : std::string();
        return path.empty() ? Json(nullptr) : Json(path);
    }

    Json ComponentPath(const Component* component) const {
        if (!component)
            return nullptr;
        const SceneObject& object = component->GetSceneObject();
        const std::string path = PathOf(&object);
        const TypeInfo* type = _registry.TypeOf(*component);
        if (path.empty() || !type)
            return nullptr;
        // Counts the earlier components that the loader would also match against this type name,
        // derived types included. With a Derived followed by a Base, the Base is "#Base[1]",
        // because the Derived matches "Base" first.
        std::size_t index = 0;
        for (std::size_t i = 0; i < object.ComponentCount() && &object.ComponentAt(i) != component; ++i)
            if (const TypeInfo* other = _registry.TypeOf(object.ComponentAt(i)); other && other->IsA(*type))
                ++index;
        std::string reference = path;
        reference.append("#").append(type->Name());
        // Index 0 is left off, since a reference without brackets means the first match.
        if (index > 0)
            reference.append("[").append(std::to_string(index)).append("]");
        return reference;
    }

    Json AssetPath(const Object* asset) const {
        const std::string path = asset && _assets ? _assets->PathOf(*asset) : std::string();
        return path.empty() ? Json(nullptr) : Json(path);
    }

    // Borrowed, not copied: the vector has to outlive the Writer, which holds here because a
    // Writer lives only within one Write call.
    const std::vector<const SceneObject*>& _roots;
    const AssetResolver* _assets;
    const TypeRegistry& _registry;
};

} // namespace

std::string SceneDump::Write(const std::vector<const SceneObject*>& roots, const AssetResolver* assets,
                             const TypeRegistry& registry) {
    return Writer(roots, assets, registry).Objects().dump(2) + "\n";
}

std::string SceneDump::Write(const SceneObject& root, const AssetResolver* assets, const TypeRegistry& registry) {
    // The temporary vector lives until the inner Write has returned, so the Writer's reference to
    // it stays valid.
    return Write(std::vector<const SceneObject*>{&root}, assets, registry);
}

std::string SceneDump::Write(const Scene& scene, const AssetResolver* assets, const TypeRegistry& registry) {
    std::vector<const SceneObject*> roots;
    for (std::size_t i = 0; i < scene.RootCount(); ++i)
        roots.push_back(&scene.Root(i));
    return Write(roots, assets, registry);
}

} // namespace engine
