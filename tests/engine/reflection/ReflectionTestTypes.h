/*
 * Gives the reflection tests something to reflect: components, plain records, an enum and small
 * asset classes. Components describe themselves in a static Reflect that takes a TypeBuilder,
 * while records held by value take a RecordBuilder. The types refer to one another, so a registry
 * that learns AllKinds alone still lacks Marker, Shape and both asset classes. HookRecorder turns
 * its hooks and by-name calls into lines of text that a test can compare.
 */
#pragma once

#include "engine/core/Boxed.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TimeSpan.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/resources/AssetRef.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TransformRef.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Declarations are enough here because these types appear only in reference parameters; the
// definition of a Reflect needs the full builder.
class TypeRegistry;
template <class T>
class TypeBuilder;
template <class T>
class RecordBuilder;

namespace testing {

// The values are 0, 5 and 6. The gap matters: a number such as 3 names no enumerator and must be
// refused.
enum class Shape { Circle, Square = 5, Star };

// Stand-ins for asset types, which the engine does not have yet.
class FakeAsset : public Object {
public:
    explicit FakeAsset(std::string path) : Path(std::move(path)) {}
    std::string Path;
};
class FakeTexture : public FakeAsset {
public:
    using FakeAsset::FakeAsset;
};
// A sibling of FakeTexture, so a slot for one must refuse the other although both are FakeAssets.
class FakeSprite : public FakeAsset {
public:
    using FakeAsset::FakeAsset;
};

class Marker : public Component {
public:
    int Value = 0;

    static void Reflect(TypeBuilder<Marker>& type);
};

class DerivedMarker : public Marker {
public:
    std::string Extra = "extra";

    static void Reflect(TypeBuilder<DerivedMarker>& type);
};

class Single : public Component {
public:
    static void Reflect(TypeBuilder<Single>& type);
};

// A field of every kind, and the two ways of being reachable without being a setting.
class AllKinds : public Component {
public:
    bool Flag = false;
    std::int16_t Small = 0;
    std::int32_t Count = 0;
    std::int64_t Big = 0;
    float Speed = 0;
    double Precise = 0;
    std::string Title = "untitled";
    Shape Form = Shape::Circle;
    Vector2 Offset;
    Vector3 Position;
    Vector4 Weights;
    Quaternion Turn = Quaternion::Identity();
    Color Tint = Color::White();
    Rect Area;
    TimeSpan Delay;
    Ref<SceneObject> Target;
    TransformRef Anchor;
    Ref<Marker> Partner;
    AssetRef<FakeTexture> Picture;
    std::vector<std::int32_t> Numbers;
    std::vector<Shape> Forms;
    std::vector<Ref<SceneObject>> Targets;
    std::vector<Ref<Marker>> Partners;
    std::vector<AssetRef<FakeSprite>> Sprites;
    // Always three slots, so a list of one value is refused here, while the vectors above take
    // lists of differing lengths.
    std::array<AssetRef<FakeSprite>, 3> Slots;

    int Hits() const { return _hits; }
    void SetHits(int hits) { _hits = hits; }

    static void Reflect(TypeBuilder<AllKinds>& type);

private:
    // Read and written through reflection as "_hits", but not marked as a setting.
    int _hits = 0;
    std::string _cache;
};

// Plain records held by value, nested: a list of records inside a record inside a component's list.
struct Attachment {
    Ref<Marker> Partner;
    std::string Label = "part";
    // A vector<bool> packs its elements and hands out proxies, so code that walks lists by element
    // reference does not work on it.
    std::vector<bool> Flags;

    static void Reflect(RecordBuilder<Attachment>& type);
};

struct Shipment {
    std::vector<Attachment> Parts;
    AssetRef<FakeTexture> Picture;
    Shape Form = Shape::Circle;

    static void Reflect(RecordBuilder<Shipment>& type);
};

class Cargo : public Component {
public:
    std::vector<Shipment> Shipments;
    Attachment Main;

    static void Reflect(TypeBuilder<Cargo>& type);
};

// Records its hooks and by-name calls in Lines (shared by every instance) as "<object>.<what>".
class HookRecorder : public Component {
public:
    // Being static, it outlives each test; clear it before the calls whose lines are compared.
    static std::vector<std::string> Lines;

    std::string Tag = "r";
    Ref<SceneObject> Peer;

    void Appeared() { Note("Appeared"); }
    void Taken(const Boxed& argument) { Note("Taken " + argument.ToDebugString()); }

    static void Reflect(TypeBuilder<HookRecorder>& type);

protected:
    // Includes Tag, so the line shows which value the field held when Awake ran.
    void Awake() override { Note("Awake " + Tag); }
    void OnEnable() override { Note("OnEnable"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const std::string& what) { Lines.push_back(GetSceneObject().Name() + "." + what); }
};

void RegisterTestTypes(TypeRegistry& registry);

} // namespace testing
} // namespace engine
