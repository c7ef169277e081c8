/*
 * Builds scene objects from JSON text in a private staging scene and moves the finished roots to
 * their target. Load hands the text to Build::File, which makes objects recursively through
 * BuildObject and includes prefabs by calling File again. Fields that name objects are held back
 * until the whole file is built, then set by SetPending. An error travels up as a LoadError to
 * Load, which logs it and returns before anything has been moved. Deferred children stay behind as
 * DeferredEntries on their object; its Build later runs a second Build over the same KeptLoad.
 */
#include "engine/serialization/SceneLoader.h"

#include "engine/core/Log.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Lifecycle.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/serialization/BoundedJson.h"
#include "engine/serialization/ObjectProperties.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <unordered_map>
#include <utility>

namespace engine {
namespace {

using Json = nlohmann::json;

// Carries the one message of a failed load up through every level.
struct LoadError {
    // The finished text, with the file name already in it, because whoever catches the error logs
    // it unchanged. Include adds the including place to it on the way up.
    std::string Message;
};

// A reference that names an object of deferred content not built yet: the field waits for it.
struct NotBuiltYet {};

// A field whose value names objects of deferred content, kept until they exist.
struct WaitingField {
    // A Ref rather than a pointer, because the component may be destroyed while the field waits.
    // SetWaiting and SetAssetField then skip it.
    Ref<Component> Target;
    const FieldInfo* Field;
    // An own copy, since the parsed document is gone by the time the field is set.
    Json Value;
    std::string Pointer;
    // For a deferred object's asset field: what the field held when the file left it, so a value that code set
    // meanwhile is kept.
    std::optional<FieldValue> Left;
};

// One file of a load: its roots, where references are looked up from, outlive the load while it has deferred
// content, and so do the fields waiting for that content.
struct FileContext {
    // Used at the front of messages, and by Where to tell whether an object comes from the same
    // file.
    std::string Name;
    // Runs parallel to RootNames, so both have to grow together. An entry may turn null later when
    // its object is destroyed, and stays in place so that the indexes still agree.
    std::vector<Ref<SceneObject>> Roots;
    // The roots' names as the file gives them: paths start with these even once an including entry renamed the
    // prefab's root.
    std::vector<std::string> RootNames;
    // Filled by SetPending when a path leads into unbuilt children; SetWaiting empties it and puts
    // back what still cannot be resolved.
    std::vector<WaitingField> Waiting;
};

// What a load keeps for its deferred entries: where prefabs and assets come from, and every file of the load
// whose fields may wait for them.
struct KeptLoad {
    // The kept source and resolver come from Keep(), so later builds do not use the ones the
    // loader was given. Assets stays null when the loader has no resolver.
    std::unique_ptr<SceneSource> Source;
    std::unique_ptr<AssetResolver> Assets;
    std::vector<std::shared_ptr<FileContext>> Files;
};

// A field whose value names objects of the file, set once the whole file (or deferred part) is built.
struct PendingField {
    // Plain pointers are enough because such a field is used up by SetPending before the File call
    // or the deferred build that made it ends.
    Component* Target;
    const FieldInfo* Field;
    // Points into the parsed document, or into a Group's Children for a deferred build. That JSON
    // has to stay alive and unmoved until SetPending has run.
    const Json* Value;
    std::string Pointer;
};

// Looks inside lists and records, so a list of records with one asset member counts too. The field
// is then left as a whole, not member by member.
bool NamesAssets(const FieldType& type) {
    if (type.IsSequence())
        return NamesAssets(*type.Element);
    if (type.Kind == FieldKind::Record)
        return std::any_of(type.Target->RecordFields().begin(), type.Target->RecordFields().end(),
                           [](const RecordField& field) { return NamesAssets(field.Type); });
    return type.Kind == FieldKind::AssetRef;
}

// Gives false for a value that is not a boolean; BuildObject has already rejected such an entry by
// the time it asks.
bool IsDeferred(const Json& entry) {
    const auto deferred = entry.find("deferred");
    return deferred != entry.end() && deferred->is_boolean() && deferred->get<bool>();
}

// One object reference anywhere inside a list or record is enough to hold back the whole field
// until the objects exist.
bool NamesSceneObjects(const FieldType& type) {
    if (type.IsSequence())
        return NamesSceneObjects(*type.Element);
    if (type.Kind == FieldKind::Record)
        return std::any_of(type.Target->RecordFields().begin(), type.Target->RecordFields().end(),
                           [](const RecordField& field) { return NamesSceneObjects(field.Type); });
    return type.Kind == FieldKind::ObjectRef || type.Kind == FieldKind::TransformRef ||
           type.Kind == FieldKind::ComponentRef;
}

// Keeps quoted values to 40 characters in messages: a longer dump is cut to 37 and gets three
// dots.
std::string Shown(const Json& value) {
    std::string text = value.dump();
    if (text.size() > 40)
        text = text.substr(0, 37) + "...";
    return text;
}

// The children entries of one "deferred" object, built when SceneObject asks for them: in a staging scene as a
// load builds, attached to the object, and then the fields that name them (here or anywhere else in the load) are
// set. A failure is logged with the file and JSON path and leaves the object without those children.
class DeferredEntries final : public DeferredChildren {
public:
    DeferredEntries(const TypeRegistry& registry, std::shared_ptr<KeptLoad> kept)
        : _registry(registry), _kept(std::move(kept)) {}

    void Build(SceneObject& owner) override;
    // Children entries of one file; a prefab entry adds its own after the prefab's, as a load would build them.
    void AddChildren(std::shared_ptr<FileContext> file, Json children, std::string pointer, std::size_t depth,
                     std::vector<std::string> including) {
        _groups.push_back({std::move(file), std::move(children), std::move(pointer), depth, std::move(including)});
    }
    // The asset fields of the object's own components, set before its children are built; a later value of a
    // field (a prefab entry's override) replaces an earlier one.
    void AddAssetFields(const std::shared_ptr<FileContext>& file, std::vector<WaitingField> fields) {
        for (WaitingField& field : fields) {
            std::erase_if(_assetFields, [&](const auto& kept) {
                return kept.second.Target == field.Target && kept.second.Field == field.Field;
            });
            _assetFields.emplace_back(file, std::move(field));
        }
    }

private:
    // One run of children entries with what is needed to go on as if the first load had never
    // stopped: the file for messages and lookups, the JSON pointer, the level and the include
    // chain.
    struct Group {
        std::shared_ptr<FileContext> File;
        Json Children;
        std::string Pointer;
        // The level of the children themselves, already one below their owner, so deferring does
        // not reset the nesting limit.
        std::size_t Depth;
        // The prefabs being included where the entry is, so a prefab that includes itself is still caught.
        std::vector<std::string> Including;
    };

    // Held by reference, so the registry has to live as long as there are objects whose children
    // are still unbuilt.
    const TypeRegistry& _registry;
    // Shared with the other builders of the load, so building one object's children can also
    // complete fields that wait in other files.
    std::shared_ptr<KeptLoad> _kept;
    std::vector<Group> _groups;
    std::vector<std::pair<std::shared_ptr<FileContext>, WaitingField>> _assetFields;
};

// One load: the staging scene, the parsed prefab files and the chain of prefabs being included.
class Build {
public:
    // `kept` is what deferred entries keep for later; null when the source or the resolver cannot be kept, and
    // then deferred entries are built at once.
    Build(const TypeRegistry& registry, SceneSource& source, AssetResolver* assets, std::shared_ptr<KeptLoad> kept)
        : _registry(registry), _source(source), _assets(assets), _kept(std::move(kept)) {}

    Scene& Staging() { return _staging; }

    // `depth` is the object level of the file's roots: a prefab's objects count from where it is included. With
    // `deferRoots` (a prefab included by a deferred entry) the roots' children are deferred.
    std::vector<SceneObject*> File(const std::string& path, const std::string& name, const std::string& text,
                                   std::size_t depth, bool deferRoots = false) {
        // Must live until SetPending below has returned, because the pending fields point into it.
        Json document;
        // parse_error has to be caught before its base Json::exception. Its byte offset is what
        // LineAndColumn turns into a place in the text; the more general exception has none.
        try {
            document = ParseBoundedJson(text);
        } catch (const JsonTooDeep& error) {
            throw LoadError{name + ": " + error.Pointer() + ": " + error.what()};
        } catch (const Json::parse_error& error) {
            throw LoadError{name + ": " + LineAndColumn(text, error.byte) + ": bad JSON: " + Reason(error.what())};
        } catch (const Json::exception& error) {
            // A number too large for a double is reported as out of range rather than as a parse error.
            throw LoadError{name + ": bad JSON: " + Reason(error.what())};
        }
        // Goes on the chain before any entry is built, so that Include can find this file among
        // its own includers. A throw skips the matching pop_back, but a LoadError from here ends
        // the whole build.
        _including.push_back(path);
        const auto shared = std::make_shared<FileContext>(FileContext{name, {}, {}, {}});
        FileContext& file = *shared;
        std::vector<PendingField> pending;
        Expect(document.is_object(), file, "", "a scene file is an object with \"objects\"");
        CheckKeys(document, {"objects"}, file, "");
        const auto objects = document.find("objects");
        // A missing key and a value of the wrong type share one message. After this check objects
        // can be dereferenced.
        Expect(objects != document.end() && objects->is_array(), file, "/objects", "expected an array of objects");
        std::vector<SceneObject*> roots;
        for (std::size_t i = 0; i < objects->size(); ++i) {
            roots.push_back(&BuildObject((*objects)[i], "/objects/" + std::to_string(i), nullptr, depth, shared,
                                         pending, deferRoots));
            file.Roots.emplace_back(roots.back());
            // Read back from the object and not from the entry, because a prefab entry may leave
            // out the name and then has the one its prefab gave.
            file.RootNames.push_back(roots.back()->Name());
        }
        // Runs after the last root is built, so that a field in "/objects/0" can name an object
        // listed in "/objects/1".
        SetPending(pending, file);
        // A file with waiting fields is sure to be kept, since SetPending raises the flag when it
        // adds one. The flag belongs to the whole build, so files finished after a deferral are
        // kept as well.
        if (_kept && _deferredAny)
            _kept->Files.push_back(shared);
        _including.pop_back();
        return roots;
    }

    // The children entries of a deferred object, built in the staging scene: attach them, then SetPending.
    std::vector<SceneObject*> Children(const Json& children, const std::string& pointer, std::size_t depth,
                                       const std::shared_ptr<FileContext>& file, std::vector<std::string> including,
                                       std::vector<PendingField>& pending) {
        // Takes up the include chain from where the entry stood, so a prefab cycle that runs
        // through deferred children is still found.
        _including = std::move(including);
        std::vector<SceneObject*> made;
        // Made without a parent: the caller attaches the objects once the whole group has been
        // built, so a failing group is not left half attached.
        for (std::size_t i = 0; i < children.size(); ++i)
            made.push_back(
                &BuildObject(children[i], pointer + "/" + std::to_string(i), nullptr, depth, file, pending, false));
        return made;
    }

    // Sets the fields that name objects; those naming deferred content not built yet wait in the file for it.
    void SetPending(const std::vector<PendingField>& pending, FileContext& file) {
        // Only NotBuiltYet is handled field by field. A LoadError leaves the loop and fails the
        // whole build.
        for (const PendingField& field : pending) {
            try {
                SetField(*field.Target, *field.Field, *field.Value, field.Pointer, file);
            } catch (const NotBuiltYet&) {
                // The JSON value is copied here, because the field now outlives the document it
                // points into.
                file.Waiting.push_back({Ref<Component>(field.Target), field.Field, *field.Value, field.Pointer, {}});
                _deferredAny = true;
            }
        }
    }

    // Sets an asset field a deferred object's component left for its build, unless code set it meanwhile.
    void SetAssetField(const WaitingField& field, const FileContext& file) {
        // If the field held nothing when the file left it and code has since given it an asset,
        // the comparison fails and the newer asset stays. A LoadError from SetField ends the
        // owner's deferred build before any child is made.
        if (Component* target = field.Target.Get(); target && field.Field->Get(*target) == field.Left)
            SetField(*target, *field.Field, field.Value, field.Pointer, file);
    }

    // Sets every waiting field whose objects now all exist; a field that now fails is reported and dropped.
    void SetWaiting(FileContext& file) {
        // The list is taken out first because the loop may add fields back to file.Waiting, which
        // would upset a loop over that same vector.
        std::vector<WaitingField> waiting = std::move(file.Waiting);
        file.Waiting.clear();
        for (WaitingField& field : waiting) {
            Component* target = field.Target.Get();
            if (!target)
                continue;
            try {
                SetField(*target, *field.Field, field.Value, field.Pointer, file);
            } catch (const NotBuiltYet&) {
                file.Waiting.push_back(std::move(field));
            } catch (const LoadError& error) {
                // Only logged: the load that the field belongs to has already returned its result,
                // so there is no caller left to tell.
                Log::Error(error.Message);
            }
        }
    }

private:
    static std::string LineAndColumn(const std::string& text, std::size_t byte) {
        // The upper bound matters for text that ends too early, where the reported byte can lie
        // past the last character.
        const std::size_t end = std::min(byte == 0 ? 0 : byte - 1, text.size());
        const std::size_t line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n');
        const std::size_t lineStart = text.rfind('\n', end == 0 ? 0 : end - 1);
        const std::size_t column = end - (lineStart == std::string::npos ? 0 : lineStart + 1) + 1;
        return "line " + std::to_string(line) + ", column " + std::to_string(column);
    }

    // Keeps what follows the last ": " or, when there is none, what follows the leading bracketed
    // tag: "[json.exception.out_of_range.406] number overflow" becomes "number overflow". A text
    // that fits neither form is kept whole.
    static std::string Reason(std::string what) {
        if (const std::size_t colon = what.rfind(": "); colon != std::string::npos)
            what.erase(0, colon + 2);
        else if (const std::size_t tag = what.find("] "); what.starts_with('[') && tag != std::string::npos)
            what.erase(0, tag + 2);
        return what;
    }

    [[noreturn]] static void Fail(const FileContext& file, const std::string& pointer, const std::string& reason) {
        // Gives messages of the form "name: /objects/0: reason". An empty pointer stands for the
        // document itself and is shown as "/".
        throw LoadError{file.Name + ": " + (pointer.empty() ? "/" : ShortenedJsonPath(pointer)) + ": " + reason};
    }
    // Takes fixed wording only. Where a message has to be put together, the caller tests the
    // condition itself and calls Fail, so the text is built just when it is needed.
    static void Expect(bool condition, const FileContext& file, const std::string& pointer, const char* reason) {
        if (!condition)
            Fail(file, pointer, reason);
    }

    // An unknown key is an error, so a misspelt "childern" is reported and not silently ignored.
    // Object properties are checked against their table, so a property added there is accepted
    // here without a change.
    static void CheckKeys(const Json& object, std::initializer_list<std::string_view> allowed, const FileContext& file,
                          const std::string& pointer, std::span<const ObjectProperty> properties = {}) {
        for (const auto& item : object.items()) {
            const std::string& key = item.key();
            if (std::find(allowed.begin(), allowed.end(), key) == allowed.end() &&
                std::none_of(properties.begin(), properties.end(),
                             [&key](const ObjectProperty& property) { return property.Key == key; }))
                Fail(file, pointer + "/" + key, "unknown key \"" + key + "\"");
        }
    }

    // Recurses once per level, so the depth is bounded before anything else is read of the entry.
    // With `deferChildren` (or "deferred": true in the entry) the children are left to a DeferredEntries.
    SceneObject& BuildObject(const Json& entry, const std::string& pointer, SceneObject* parent, std::size_t depth,
                             const std::shared_ptr<FileContext>& shared, std::vector<PendingField>& pending,
                             bool deferChildren) {
        FileContext& file = *shared;
        // The roots of a scene file are level 1, so an object at exactly MaxObjectDepth is still
        // built and the next level down is refused.
        if (depth > SceneLoader::MaxObjectDepth)
            Fail(file, pointer,
                 "objects nested deeper than " + std::to_string(SceneLoader::MaxObjectDepth) + " levels");
        Expect(entry.is_object(), file, pointer, "expected an object entry");
        CheckKeys(entry, {"components", "children", "prefab", "overrides", "deferred"}, file, pointer,
                  ObjectProperties());
        if (const auto deferred = entry.find("deferred"); deferred != entry.end())
            Expect(deferred->is_boolean(), file, pointer + "/deferred", "expected true or false");
        // Without a KeptLoad there would be nothing to build from later, so "deferred" then has no
        // effect and the children are made at once.
        const bool defer = (deferChildren || IsDeferred(entry)) && _kept;
        SceneObject* object = nullptr;
        const auto prefab = entry.find("prefab");
        if (prefab != entry.end()) {
            Expect(prefab->is_string(), file, pointer + "/prefab", "expected a prefab resource path");
            // The prefab's root takes the entry's place. It comes back without a parent and fully
            // built, apart from what was deferred, and the rest of this method then changes it as
            // the entry says.
            object = &Include(prefab->get<std::string>(), pointer + "/prefab", depth, file, defer);
            if (parent)
                object->SetParent(parent, false);
        } else {
            Expect(!entry.contains("overrides"), file, pointer + "/overrides", "only a prefab entry has overrides");
            // The name given here is a placeholder. The property loop below replaces it, or fails
            // when the entry has no "name".
            object = parent ? &SceneObject::Create("SceneObject", parent) : &SceneObject::CreateIn(_staging);
        }
        _where[object] = {file.Name, pointer};
        // A property missing from a prefab entry keeps the prefab's value, and one missing from a
        // plain entry keeps what a new object has. Only a property without a default, the name,
        // has to be given by a plain entry.
        for (const ObjectProperty& property : ObjectProperties()) {
            const auto value = entry.find(property.Key);
            if (value != entry.end())
                SetProperty(*object, property, *value, pointer + "/" + std::string(property.Key), file);
            else if (!property.Default && prefab == entry.end())
                Fail(file, pointer, "an object needs a \"" + std::string(property.Key) + "\"");
        }
        // A deferred object's own components are made now (others find them), but what they show waits too.
        std::vector<WaitingField> assetFields;
        // From here to the restore below, Fields collects asset fields instead of setting them if
        // this entry is deferred. The window covers only this object's own overrides and
        // components.
        std::vector<WaitingField>* const outerAssetFields = std::exchange(_assetFields, defer ? &assetFields : nullptr);
        // Comes before "components", so an override can only match what the prefab brought and not
        // a component that this entry adds.
        if (const auto overrides = entry.find("overrides"); overrides != entry.end())
            Overrides(*overrides, pointer + "/overrides", *object, file, pending);
        if (const auto components = entry.find("components"); components != entry.end()) {
            Expect(components->is_array(), file, pointer + "/components", "expected an array of components");
            for (std::size_t i = 0; i < components->size(); ++i)
                AddComponent((*components)[i], pointer + "/components/" + std::to_string(i), *object, file, pending);
        }
        // Put back before the children are built, so that an asset field of a child is not stored
        // with its parent.
        _assetFields = outerAssetFields;
        const auto children = entry.find("children");
        if (children != entry.end())
            Expect(children->is_array(), file, pointer + "/children", "expected an array of objects");
        // An empty array leaves nothing to build later, so it does not need a builder of its own.
        const bool deferChildrenHere = defer && children != entry.end() && !children->empty();
        // Asset fields alone are reason enough for a builder: an object without children still
        // needs a later moment at which they are set.
        if (deferChildrenHere || !assetFields.empty()) {
            // An included prefab's root already has the builder of the prefab's own children.
            DeferredEntries*& builder = _builders[object];
            if (!builder) {
                auto made = std::make_unique<DeferredEntries>(_registry, _kept);
                builder = made.get();
                // Ownership passes to the object. The pointer left in _builders serves only to let
                // a later entry for the same object add to this builder.
                object->DeferChildren(std::move(made));
            }
            // The children JSON and the include chain are both copied, because the document ends
            // with its File call and the chain goes on changing.
            if (deferChildrenHere)
                builder->AddChildren(shared, *children, pointer + "/children", depth + 1, _including);
            builder->AddAssetFields(shared, std::move(assetFields));
            _deferredAny = true;
        }
        // The last argument is false because deferral is not inherited: a child built here is
        // deferred only if its own entry says so.
        if (children != entry.end() && !deferChildrenHere)
            for (std::size_t i = 0; i < children->size(); ++i)
                BuildObject((*children)[i], pointer + "/children/" + std::to_string(i), object, depth + 1, shared,
                            pending, false);
        return *object;
    }

    // A property reads as a field of its type does, but a wrong value is reported in the property's own words.
    void SetProperty(SceneObject& object, const ObjectProperty& property, const Json& value, const std::string& pointer,
                     const FileContext& file) {
        // The inner error is dropped in favour of the property's wording. For layer 32, Value
        // succeeds but Set returns false; for layer "x", Value already throws. Both end as
        // "expected a layer number from 0 to 31".
        std::optional<FieldValue> converted;
        try {
            converted = Value(value, property.Type, pointer, file);
        } catch (const LoadError&) {
        }
        if (!converted || !property.Set(object, *converted))
            Fail(file, pointer, "expected " + std::string(property.Expected));
    }

    // Builds a prefab file in the same staging scene and gives back its single root. The file is
    // parsed anew for each inclusion, so two entries for one prefab get separate objects.
    SceneObject& Include(const std::string& path, const std::string& pointer, std::size_t depth,
                         const FileContext& file, bool deferRoot) {
        // The chain lists the files open right now, outermost first. If A includes B and B
        // includes A again, the message reads "A" -> "B" -> "A". Using one prefab twice side by
        // side is fine, because it has left the chain in between.
        if (std::find(_including.begin(), _including.end(), path) != _including.end()) {
            std::string chain;
            for (const std::string& including : _including)
                chain += "\"" + including + "\" -> ";
            Fail(file, pointer, "cyclic prefab: " + chain + "\"" + path + "\"");
        }
        const std::optional<std::string> text = _source.Read(path);
        if (!text)
            Fail(file, pointer, "no prefab \"" + path + "\"");
        try {
            // The depth is passed on without adding one, because the prefab's root stands at the
            // level of the entry that includes it.
            const std::vector<SceneObject*> roots = File(path, _source.DisplayName(path), *text, depth, deferRoot);
            // Thrown inside the try block, so that this message also gets the including place
            // added below.
            if (roots.size() != 1)
                throw LoadError{_source.DisplayName(path) + ": /objects: a prefab has exactly one root object, not " +
                                std::to_string(roots.size())};
            return *roots.front();
        } catch (LoadError& error) {
            // Changes the exception in flight and rethrows that same object, so each level of
            // inclusion adds its own place, innermost first.
            error.Message += " (included from " + file.Name + ": " + ShortenedJsonPath(pointer) + ")";
            throw;
        }
    }

    // Shared by "components" and "overrides". A registered type of another category is reported
    // just like an unknown name.
    const TypeInfo& ComponentType(const Json& name, const std::string& pointer, const FileContext& file) {
        Expect(name.is_string(), file, pointer, "expected a component type name");
        const TypeInfo* type = _registry.Find(name.get<std::string>());
        if (!type || type->Category() != TypeCategory::Component)
            Fail(file, pointer, "unknown component type \"" + name.get<std::string>() + "\"");
        return *type;
    }

    void AddComponent(const Json& entry, const std::string& pointer, SceneObject& object, FileContext& file,
                      std::vector<PendingField>& pending) {
        // The presence of "type" has to be established here, because entry["type"] on a const JSON
        // object may only be used for a key that exists.
        Expect(entry.is_object() && entry.contains("type"), file, pointer, "expected {\"type\": ..., \"fields\": ...}");
        CheckKeys(entry, {"type", "enabled", "fields"}, file, pointer);
        const TypeInfo& type = ComponentType(entry["type"], pointer + "/type", file);
        // Has to be refused before Create is called further down, as an abstract type has no
        // instance to make.
        if (type.IsAbstract())
            Fail(file, pointer + "/type", "component type " + type.Name() + " is abstract");
        // The clash is judged by the ancestor that allows only one, not by the exact type: if A
        // and B both derive from such a type, an object with an A cannot take a B. It is tested
        // before the new component is added, which would otherwise match itself.
        if (const TypeInfo* onlyOne = type.OnlyOneAncestor())
            for (std::size_t i = 0; i < object.ComponentCount(); ++i)
                if (const TypeInfo* existing = _registry.TypeOf(object.ComponentAt(i));
                    existing && existing->IsA(*onlyOne))
                    Fail(file, pointer,
                         "'" + object.Name() + "' already has a " + existing->Name() + " and takes only one " +
                             onlyOne->Name());
        Component& component = object.AddComponent(type.Create());
        if (const auto enabled = entry.find("enabled"); enabled != entry.end()) {
            Expect(enabled->is_boolean(), file, pointer + "/enabled", "expected true or false");
            component.SetEnabled(enabled->get<bool>());
        }
        if (const auto fields = entry.find("fields"); fields != entry.end())
            Fields(*fields, pointer + "/fields", component, type, file, pending);
    }

    // Each key picks the first component that is of the named type or derived from it. Later
    // components of the same type cannot be reached this way.
    void Overrides(const Json& overrides, const std::string& pointer, SceneObject& object, FileContext& file,
                   std::vector<PendingField>& pending) {
        Expect(overrides.is_object(), file, pointer, "expected {\"ComponentType\": {fields}, ...}");
        for (const auto& [typeName, fields] : overrides.items()) {
            const std::string at = pointer + "/" + typeName;
            const TypeInfo& type = ComponentType(Json(typeName), at, file);
            Component* target = nullptr;
            for (std::size_t i = 0; i < object.ComponentCount() && !target; ++i)
                if (const TypeInfo* existing = _registry.TypeOf(object.ComponentAt(i)); existing && existing->IsA(type))
                    target = &object.ComponentAt(i);
            if (!target)
                Fail(file, at, "the prefab's root has no " + type.Name());
            // Fields are looked up in the component's actual type, so an override written under a
            // base type's name can also set fields of the derived type.
            Fields(fields, at, *target, *_registry.TypeOf(*target), file, pending);
        }
    }

    // Sends each field one of three ways: to pending if it names scene objects, to the deferred
    // object's list if it names assets and such a list is open, or straight to SetField.
    void Fields(const Json& fields, const std::string& pointer, Component& component, const TypeInfo& type,
                const FileContext& file, std::vector<PendingField>& pending) {
        Expect(fields.is_object(), file, pointer, "expected {\"Field\": value, ...}");
        for (const auto& [name, value] : fields.items()) {
            const std::string at = pointer + "/" + name;
            const FieldInfo* field = type.FindField(name);
            // A field that exists but is not marked as a setting is treated as unknown, so files
            // cannot reach it.
            if (!field || !field->Setting)
                Fail(file, at, "unknown field \"" + name + "\" of " + type.Name());
            // Tested before assets, so a record with both an object and an asset waits for the
            // objects and is then set in one piece. The address taken is that of the element in
            // the document, not of a loop copy, and so may be kept.
            if (NamesSceneObjects(field->Type))
                pending.push_back({&component, field, &value, at});
            else if (_assetFields && NamesAssets(field->Type))
                _assetFields->push_back({Ref<Component>(&component), field, value, at, field->Get(component)});
            else
                SetField(component, *field, value, at, file);
        }
    }

    // Value checks the JSON form, and the field's own Set has the last word. Integers of different
    // widths come out of Value alike as 64-bit numbers, so a value the field refuses is only found
    // out here.
    void SetField(Component& component, const FieldInfo& field, const Json& value, const std::string& pointer,
                  const FileContext& file) {
        const FieldValue converted = Value(value, field.Type, pointer, file);
        if (!field.Set(component, converted))
            Fail(file, pointer, "expected " + field.Type.ToString() + ", got " + Shown(value));
    }

    [[noreturn]] static void Mismatch(const FieldType& type, const Json& value, const std::string& pointer,
                                      const FileContext& file) {
        Fail(file, pointer, "expected " + type.ToString() + ", got " + Shown(value));
    }

    // Accepts an array whose length is one of sizes and which holds nothing but numbers. Callers
    // rely on this and index the result without checking again.
    static std::vector<float> Numbers(const Json& value, std::initializer_list<std::size_t> sizes,
                                      const FieldType& type, const std::string& pointer, const FileContext& file) {
        if (!value.is_array() || std::find(sizes.begin(), sizes.end(), value.size()) == sizes.end() ||
            !std::all_of(value.begin(), value.end(), [](const Json& x) { return x.is_number(); }))
            Mismatch(type, value, pointer, file);
        std::vector<float> numbers;
        for (const Json& x : value)
            numbers.push_back(x.get<float>());
        return numbers;
    }

    // Converts JSON to the FieldValue that the type asks for, or throws with the pointer of the
    // exact element at fault: a bad third item of a list is reported at ".../2". Each case below
    // either returns or throws.
    FieldValue Value(const Json& value, const FieldType& type, const std::string& pointer, const FileContext& file) {
        switch (type.Kind) {
        case FieldKind::Bool:
            if (!value.is_boolean())
                Mismatch(type, value, pointer, file);
            return value.get<bool>();
        case FieldKind::Int16:
        case FieldKind::Int32:
        case FieldKind::Int64:
            // A JSON integer can be as large as an unsigned 64-bit number. 9223372036854775808
            // would turn negative as an int64_t, so it is refused. A number written as 1.0 is not
            // an integer here either.
            if (!value.is_number_integer() || (value.is_number_unsigned() && value.get<std::uint64_t>() > INT64_MAX))
                Mismatch(type, value, pointer, file);
            return value.get<std::int64_t>();
        case FieldKind::Float:
        case FieldKind::Double:
            // Integers are accepted as well, so a file may write 3 where 3.0 is meant.
            if (!value.is_number())
                Mismatch(type, value, pointer, file);
            return value.get<double>();
        case FieldKind::String:
            if (!value.is_string())
                Mismatch(type, value, pointer, file);
            return value.get<std::string>();
        case FieldKind::Enum:
            return Enum(value, type, pointer, file);
        case FieldKind::Vector2: {
            const auto n = Numbers(value, {2}, type, pointer, file);
            return Vector2(n[0], n[1]);
        }
        case FieldKind::Vector3: {
            const auto n = Numbers(value, {3}, type, pointer, file);
            return Vector3(n[0], n[1], n[2]);
        }
        case FieldKind::Vector4: {
            const auto n = Numbers(value, {4}, type, pointer, file);
            return Vector4(n[0], n[1], n[2], n[3]);
        }
        case FieldKind::Quaternion: {
            // Three Euler angles, not four components, matching what SceneDump writes for a
            // rotation.
            const auto n = Numbers(value, {3}, type, pointer, file);
            return Quaternion::Euler(n[0], n[1], n[2]);
        }
        case FieldKind::Color:
            if (value.is_string()) {
                const auto color = Color::FromHex(value.get<std::string>());
                if (!color)
                    Fail(file, pointer, "expected a colour \"RRGGBBAA\" or [r, g, b, a], got " + Shown(value));
                return *color;
            } else {
                // With three numbers the alpha is 1, so [1, 0, 0] means the same as [1, 0, 0, 1].
                const auto n = Numbers(value, {3, 4}, type, pointer, file);
                return Color(n[0], n[1], n[2], n.size() == 4 ? n[3] : 1.f);
            }
        case FieldKind::Rect: {
            const auto n = Numbers(value, {4}, type, pointer, file);
            return Rect(n[0], n[1], n[2], n[3]);
        }
        case FieldKind::TimeSpan: {
            // A value that is not a string and a string that does not parse both end as an empty
            // optional, and so share one message.
            const auto span = value.is_string() ? TimeSpan::Parse(value.get<std::string>()) : std::nullopt;
            if (!span)
                Fail(file, pointer, "expected a time span \"[-][d.]hh:mm:ss[.fffffff]\", got " + Shown(value));
            return *span;
        }
        case FieldKind::ObjectRef:
        case FieldKind::TransformRef:
        case FieldKind::ComponentRef:
            return Reference(value, type, pointer, file);
        case FieldKind::AssetRef:
            return Asset(value, type, pointer, file);
        case FieldKind::Record: {
            if (!value.is_object())
                Mismatch(type, value, pointer, file);
            // Holds only the members that the file names, in the order the parsed object gives
            // them.
            FieldRecord record;
            for (const auto& [name, item] : value.items()) {
                const RecordField* field = type.Target->FindRecordField(name);
                if (!field)
                    Fail(file, pointer + "/" + name, "unknown field \"" + name + "\" of " + type.Target->Name());
                record.Names.push_back(name);
                record.Values.push_back(Value(item, field->Type, pointer + "/" + name, file));
            }
            return record;
        }
        case FieldKind::List:
        case FieldKind::Array: {
            // A fixed array needs exactly its declared length, while a list takes any length,
            // including none.
            if (!value.is_array() || (type.Kind == FieldKind::Array && value.size() != type.Length))
                Mismatch(type, value, pointer, file);
            FieldList items;
            items.reserve(value.size());
            for (std::size_t i = 0; i < value.size(); ++i)
                items.push_back(Value(value[i], *type.Element, pointer + "/" + std::to_string(i), file));
            return items;
        }
        }
        // Reached only by a kind that has no case above, which makes a field of a new kind fail
        // with a message until it is added here.
        Mismatch(type, value, pointer, file);
    }

    // Takes a member's name or its number. A number that belongs to no member is refused, so a
    // typing error does not become a value outside the enum.
    static FieldValue Enum(const Json& value, const FieldType& type, const std::string& pointer,
                           const FileContext& file) {
        std::optional<std::int64_t> number;
        if (value.is_string())
            number = type.Target->EnumValueOf(value.get<std::string>());
        else if (value.is_number_integer() && type.Target->EnumNameOf(value.get<std::int64_t>()))
            number = value.get<std::int64_t>();
        if (!number)
            Fail(file, pointer, type.Target->Name() + " has no member " + Shown(value));
        return EnumValue{type.Target->Name(), *number};
    }

    FieldValue Asset(const Json& value, const FieldType& type, const std::string& pointer, const FileContext& file) {
        if (value.is_null())
            return AssetReference{};
        if (!value.is_string())
            Mismatch(type, value, pointer, file);
        const std::string path = value.get<std::string>();
        // Without a resolver no path can be found, so a file that names an asset fails to load
        // while null is still accepted.
        Object* asset = _assets ? _assets->Resolve(path, *type.Target) : nullptr;
        if (!asset)
            Fail(file, pointer, "no " + type.Target->Name() + " asset \"" + path + "\"");
        return AssetReference{Ref<engine::Object>(asset)};
    }

    // "Root/Child#Type" or "Root/Child#Type[1]" from the file's top; the type defaults to the field's target.
    FieldValue Reference(const Json& value, const FieldType& type, const std::string& pointer,
                         const FileContext& file) {
        // Null gives an empty reference of the kind the field holds, since the kinds are separate
        // types in a FieldValue.
        if (value.is_null()) {
            if (type.Kind == FieldKind::ObjectRef)
                return Ref<SceneObject>();
            if (type.Kind == FieldKind::TransformRef)
                return TransformRef();
            return Ref<Component>();
        }
        if (!value.is_string())
            Mismatch(type, value, pointer, file);
        const std::string text = value.get<std::string>();
        // For "Root/Child#Type[1]" the hash is at 10, the path is "Root/Child" and the type part
        // "Type[1]". Without a hash, find gives npos and substr takes the whole text as the path.
        const std::size_t hash = text.find('#');
        const std::string path = text.substr(0, hash);
        SceneObject* object = FindObject(path, pointer, file);
        if (!object)
            Fail(file, pointer, "no object \"" + path + "\"");
        if (type.Kind != FieldKind::ComponentRef) {
            if (hash != std::string::npos)
                Fail(file, pointer, "an object reference names no component: \"" + text + "\"");
            return type.Kind == FieldKind::ObjectRef ? FieldValue(Ref<SceneObject>(object))
                                                     : FieldValue(TransformRef(Ref<SceneObject>(object)));
        }
        const TypeInfo* wanted = type.Target;
        std::size_t index = 0;
        if (hash != std::string::npos) {
            std::string typeName = text.substr(hash + 1);
            if (const std::size_t open = typeName.find('['); open != std::string::npos && typeName.ends_with(']')) {
                // In "Type[1]" the bracket is at 4 and the length is 7, so one character is taken
                // from position 5, and the resize below leaves "Type".
                const std::string digits = typeName.substr(open + 1, typeName.size() - open - 2);
                // The limit of four digits keeps stoul from overflowing, and the digit test keeps
                // it from meeting a sign or a letter.
                if (digits.empty() || digits.size() > 4 || !std::all_of(digits.begin(), digits.end(), ::isdigit))
                    Fail(file, pointer, "bad component index in \"" + text + "\"");
                index = std::stoul(digits);
                typeName.resize(open);
            }
            wanted = _registry.Find(typeName);
            if (!wanted || wanted->Category() != TypeCategory::Component)
                Fail(file, pointer, "unknown component type \"" + typeName + "\"");
        }
        for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
            Component& component = object->ComponentAt(i);
            const TypeInfo* actual = _registry.TypeOf(component);
            // The index is only counted down on a matching component, because && stops earlier
            // otherwise. For "Type[1]" the first match lowers 1 to 0 and the second is the one
            // taken.
            if (actual && actual->IsA(*wanted) && index-- == 0) {
                // The type after the hash may be broader than the field's target, so the component
                // found has to be tested against the target too. A misfit is an error; the search
                // does not go on to a later match.
                if (!actual->IsA(*type.Target))
                    Fail(file, pointer, "\"" + text + "\" is not a " + type.Target->Name());
                return Ref<Component>(&component);
            }
        }
        Fail(file, pointer, "no component \"" + text + "\"");
    }

    // Walks the names from the file's roots. A step that two siblings match is an error naming both: taking the
    // first would bind whichever the file happens to list first.
    SceneObject* FindObject(const std::string& path, const std::string& pointer, const FileContext& file) const {
        SceneObject* current = nullptr;
        std::string_view rest = path;
        // Takes one name per turn. For "A/B" the first turn looks for "A" among the file's roots
        // and leaves "B"; the second looks among A's children and leaves nothing, which ends the
        // loop.
        do {
            const std::size_t slash = rest.find('/');
            const std::string_view name = rest.substr(0, slash);
            rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
            const std::size_t count = current ? current->ChildCount() : file.Roots.size();
            SceneObject* found = nullptr;
            for (std::size_t i = 0; i < count; ++i) {
                SceneObject* at = current ? &current->Child(i) : file.Roots[i].Get();
                // Roots are compared by the name the file gave them, children by the name they
                // have now. A root that has been destroyed is passed over.
                if (!at || (current ? at->Name() : file.RootNames[i]) != name)
                    continue;
                SceneObject& candidate = *at;
                if (found)
                    Fail(file, pointer,
                         "\"" + path + "\" matches two objects, " + Where(*found, file) + " and " +
                             Where(candidate, file));
                found = &candidate;
            }
            // The missing name may still turn up once these children are built, so the field has
            // to wait. If it is still missing afterwards, the loop ends with null and the caller
            // reports an unknown object.
            if (!found && current && current->HasDeferredChildren())
                throw NotBuiltYet{};
            current = found;
        } while (current && !rest.empty());
        return current;
    }

    // Where an object's entry is, in the referring file's terms when it comes from that file.
    std::string Where(const SceneObject& object, const FileContext& file) const {
        const auto found = _where.find(&object);
        if (found == _where.end()) {
            // An object built by another load (deferred content looks up what was built before it).
            std::string path = object.Path();
            path.insert(path.begin(), '\'');
            path.push_back('\'');
            return path;
        }
        const Location& location = found->second;
        const std::string pointer = ShortenedJsonPath(location.Pointer);
        // The file name is only added for an object from another file; for the same file it
        // already stands at the front of the message.
        return location.File == file.Name ? pointer : location.File + ": " + pointer;
    }

    const TypeRegistry& _registry;
    SceneSource& _source;
    AssetResolver* _assets;
    std::shared_ptr<KeptLoad> _kept;
    // Whether this build left anything for later (deferred children or waiting fields).
    bool _deferredAny = false;
    // Where the components of a deferred entry being built leave their asset fields; null elsewhere.
    std::vector<WaitingField>* _assetFields = nullptr;
    // The builders this build gave objects, so a deferred prefab entry adds to its root's.
    std::unordered_map<SceneObject*, DeferredEntries*> _builders;
    struct Location {
        std::string File;
        std::string Pointer;
    };

    // Objects are made here first, so the target scene sees nothing of a load that fails halfway.
    Scene _staging{"Staging", false};
    // Paths of the files being built, outermost first; Include searches it for cycles.
    std::vector<std::string> _including;
    // Every built object's entry, for messages; a prefab's root is where it is included.
    std::unordered_map<const SceneObject*, Location> _where;
};

void DeferredEntries::Build(SceneObject& owner) {
    // The word class is needed because inside this method the plain name Build means the method
    // itself. Passing _kept on lets entries nested in these children be deferred in turn.
    class Build build(_registry, *_kept->Source, _kept->Assets.get(), _kept);
    std::vector<Ref<SceneObject>> made;
    try {
        // The owner's own assets come first; if one fails, no child has been made yet and the
        // catch block has nothing to destroy.
        for (const auto& [file, field] : _assetFields)
            build.SetAssetField(field, *file);
        for (const Group& group : _groups) {
            std::vector<PendingField> pending;
            const std::size_t first = made.size();
            for (SceneObject* child :
                 build.Children(group.Children, group.Pointer, group.Depth, group.File, group.Including, pending))
                made.emplace_back(child);
            // Attached before the fields are set: the paths they name run through the owner. The owner is not
            // active yet (SceneObject's promise), so nothing wakes here.
            for (std::size_t i = first; i < made.size(); ++i) {
                // made goes on across groups: after a group of two, the next group's first child
                // gets index 2. The prefab's children thus stand before those its entry adds, and
                // both before children that code gave the owner meanwhile.
                made[i]->SetParent(&owner, false);
                made[i]->SetSiblingIndex(i);
            }
            // Fields that name other children still unbuilt are put on the file's waiting list
            // rather than failing.
            build.SetPending(pending, *group.File);
            // The search keeps a file from being listed twice, which would send its waiting fields
            // through SetWaiting twice.
            if (!group.File->Waiting.empty() && std::ranges::find(_kept->Files, group.File) == _kept->Files.end())
                _kept->Files.push_back(group.File);
        }
    } catch (const LoadError& error) {
        Log::Error(error.Message);
        // Children from groups that had already succeeded are destroyed as well, so the owner ends
        // up with the complete set or with none of it.
        for (const Ref<SceneObject>& child : made)
            DestroyImmediate(child.Get());
        return;
    }
    // Goes through the kept files of the whole load, since a field in any of them may have been
    // waiting for the children just attached.
    for (const std::shared_ptr<FileContext>& file : _kept->Files)
        build.SetWaiting(*file);
}

} // namespace

// Keeps references to the source and registry and the bare resolver pointer, so these have to
// outlive the loader.
SceneLoader::SceneLoader(SceneSource& source, AssetResolver* assets, const TypeRegistry& registry)
    : _source(source), _assets(assets), _registry(registry) {}

SceneLoadResult SceneLoader::LoadInto(std::string_view path, Scene& scene) {
    return Load(path, nullptr, &scene, nullptr);
}

SceneLoadResult SceneLoader::LoadUnder(std::string_view path, SceneObject& parent) {
    return Load(path, nullptr, nullptr, &parent);
}

SceneLoadResult SceneLoader::LoadText(std::string_view name, std::string_view text, Scene& scene) {
    // Load takes a pointer to a std::string, with null meaning that the source is to be read, so
    // the view's text needs a string that lasts through the call.
    const std::string copy(text);
    return Load(name, &copy, &scene, nullptr);
}

SceneLoadResult SceneLoader::LoadPrefab(std::string_view path) {
    const std::string key(path);
    // The stored reference is tested as well as the key: once the prefab's root has been destroyed
    // it is empty, and the prefab is loaded afresh.
    if (const auto found = _prefabs.find(key); found != _prefabs.end() && found->second)
        return {{found->second}, {}};
    SceneLoadResult result = Load(path, nullptr, &Engine::Current().PrefabStore(), nullptr);
    // Load itself accepts any number of roots, so the rule for prefabs is enforced here, after the
    // roots have already reached the prefab store and have to be taken out again.
    if (result.Ok() && result.Roots.size() != 1) {
        for (const Ref<SceneObject>& root : result.Roots)
            DestroyImmediate(root.Get());
        // The number of roots is read while the new result is being put together, before the
        // assignment clears the old list.
        result = {{},
                  _source.DisplayName(path) + ": /objects: a prefab has exactly one root object, not " +
                      std::to_string(result.Roots.size())};
        Log::Error(result.Error);
    }
    // Only a successful load is remembered, so a prefab that failed is tried again on the next
    // call.
    if (result.Ok())
        _prefabs[key] = result.Roots.front();
    return result;
}

// Exactly one of scene and parent has to be given. A null text means the path is read from the
// source; otherwise the path only serves as the name in messages.
SceneLoadResult SceneLoader::Load(std::string_view path, const std::string* text, Scene* scene, SceneObject* parent) {
    const std::string key(path);
    std::shared_ptr<KeptLoad> kept;
    if (std::unique_ptr<SceneSource> source = _source.Keep()) {
        std::unique_ptr<AssetResolver> assets = _assets ? _assets->Keep() : nullptr;
        // Both parts are needed for later: if there is a resolver but it cannot be kept, kept
        // stays null and deferred entries are built at once. A loader without a resolver needs
        // only the source.
        if (!_assets || assets)
            kept = std::make_shared<KeptLoad>(KeptLoad{std::move(source), std::move(assets), {}});
    }
    Build build(_registry, _source, _assets, std::move(kept));
    std::vector<SceneObject*> roots;
    try {
        // Declared outside the if, because File below still uses the text it holds.
        std::optional<std::string> read;
        if (!text) {
            read = _source.Read(key);
            if (!read)
                throw LoadError{_source.DisplayName(key) + ": no such scene file"};
        }
        roots = build.File(key, read ? _source.DisplayName(key) : key, read ? *read : *text, 1);
    } catch (const LoadError& error) {
        // Nothing has been moved yet at this point, so the caller's scene or parent is as it was
        // before the call.
        Log::Error(error.Message);
        return {{}, error.Message};
    }
    SceneLoadResult result;
    // Refs are taken before the first move and tested one by one, so a root that is destroyed
    // while an earlier one is being moved is left out of the result rather than followed.
    std::vector<Ref<SceneObject>> moving(roots.begin(), roots.end());
    for (const Ref<SceneObject>& root : moving) {
        if (!root)
            continue;
        if (parent)
            root->SetParent(parent, false);
        else
            root->MoveToScene(*scene);
        result.Roots.push_back(root);
    }
    return result;
}

} // namespace engine
