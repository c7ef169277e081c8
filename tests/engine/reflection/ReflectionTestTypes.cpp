/*
 * Describes the test components, records and assets to the reflection system. Each Reflect lists
 * the members of one type, and RegisterTestTypes enters the types in whichever registry it is
 * given: the global one for ReflectionFixture, a local one for the audit test. The names given
 * here are the ones that scene files and by-name access use.
 */
#include "tests/engine/reflection/ReflectionTestTypes.h"

#include "engine/reflection/TypeBuilder.h"

namespace engine::testing {

// Shared by all recorders and kept between tests, so ReflectionFixture clears it before each one.
std::vector<std::string> HookRecorder::Lines;

void Marker::Reflect(TypeBuilder<Marker>& type) {
    type.Field("Value", &Marker::Value);
}

// Lists its own member alone; Value belongs to Marker, which is named as the base when this type
// is registered.
void DerivedMarker::Reflect(TypeBuilder<DerivedMarker>& type) {
    type.Field("Extra", &DerivedMarker::Extra);
}

void Single::Reflect(TypeBuilder<Single>& type) {
    type.OnlyOnePerObject();
}

// A new member needs a line here, even if only NotReflected, or the field audit fails. As a
// lookup, _hits is known by name but not copied by Instantiate.
void AllKinds::Reflect(TypeBuilder<AllKinds>& type) {
    type.Field("Flag", &AllKinds::Flag)
        .Field("Small", &AllKinds::Small)
        .Field("Count", &AllKinds::Count)
        .Field("Big", &AllKinds::Big)
        .Field("Speed", &AllKinds::Speed)
        .Field("Precise", &AllKinds::Precise)
        .Field("Title", &AllKinds::Title)
        .Field("Form", &AllKinds::Form)
        .Field("Offset", &AllKinds::Offset)
        .Field("Position", &AllKinds::Position)
        .Field("Weights", &AllKinds::Weights)
        .Field("Turn", &AllKinds::Turn)
        .Field("Tint", &AllKinds::Tint)
        .Field("Area", &AllKinds::Area)
        .Field("Delay", &AllKinds::Delay)
        .Field("Target", &AllKinds::Target)
        .Field("Anchor", &AllKinds::Anchor)
        .Field("Partner", &AllKinds::Partner)
        .Field("Picture", &AllKinds::Picture)
        .Field("Numbers", &AllKinds::Numbers)
        .Field("Forms", &AllKinds::Forms)
        .Field("Targets", &AllKinds::Targets)
        .Field("Partners", &AllKinds::Partners)
        .Field("Sprites", &AllKinds::Sprites)
        .Field("Slots", &AllKinds::Slots)
        .Lookup("_hits", &AllKinds::_hits)
        .NotReflected("_cache");
}

void HookRecorder::Reflect(TypeBuilder<HookRecorder>& type) {
    type.Field("Tag", &HookRecorder::Tag)
        .Field("Peer", &HookRecorder::Peer)
        .Method("Appeared", &HookRecorder::Appeared)
        .Method("Taken", &HookRecorder::Taken);
}

// The order matters: a FieldRecord read from an Attachment lists its names in this sequence, and a
// test addresses Label by index 1.
void Attachment::Reflect(RecordBuilder<Attachment>& type) {
    type.Field("Partner", &Attachment::Partner).Field("Label", &Attachment::Label).Field("Flags", &Attachment::Flags);
}

// Parts is a list of Attachments, which makes this a record that contains records.
void Shipment::Reflect(RecordBuilder<Shipment>& type) {
    type.Field("Parts", &Shipment::Parts).Field("Picture", &Shipment::Picture).Field("Form", &Shipment::Form);
}

void Cargo::Reflect(TypeBuilder<Cargo>& type) {
    type.Field("Shipments", &Cargo::Shipments).Field("Main", &Cargo::Main);
}

void RegisterTestTypes(TypeRegistry& registry) {
    // The strings are the spellings used in scene files, so "Star" there becomes Shape::Star.
    registry.RegisterEnum<Shape>("Shape",
                                 {{"Circle", Shape::Circle}, {"Square", Shape::Square}, {"Star", Shape::Star}});
    registry.RegisterAsset<FakeAsset>("FakeAsset");
    registry.RegisterAsset<FakeTexture, FakeAsset>("FakeTexture");
    registry.RegisterAsset<FakeSprite, FakeAsset>("FakeSprite");
    // A second type argument names the base class, and here each base from this file is registered
    // before the type that derives from it.
    registry.Register<Marker, Component>("Marker");
    registry.Register<DerivedMarker, Marker>("DerivedMarker");
    registry.Register<Single, Component>("Single");
    registry.Register<AllKinds, Component>("AllKinds");
    registry.Register<HookRecorder, Component>("HookRecorder");
    registry.RegisterRecord<Attachment>("Attachment");
    registry.RegisterRecord<Shipment>("Shipment");
    registry.Register<Cargo, Component>("Cargo");
}

} // namespace engine::testing
