/*
 * Tests Boxed, a value holder that remembers which kind of value it was given and hands it back
 * only as that type. One table boxes a sample of each kind and tries to read it as every type in a
 * list, counting the reads that succeed. Further tests fix the error text for wrong reads, the
 * kind each C++ type maps to, and the rules of equality. The small enums and structs at the top
 * exist to reach the different paths for enums and for arbitrary objects.
 */
#include "engine/core/Boxed.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <type_traits>

namespace engine {
namespace {

enum class Shape { Circle, Square, Star };
// Only the parameter's type matters, as it selects the overload. Having such a function is what
// lets an enum be boxed directly, and its result becomes the box's type name.
constexpr std::string_view BoxedEnumTypeName(Shape) {
    return "Shape";
}

enum class Colour { Red, Blue };
constexpr std::string_view BoxedEnumTypeName(Colour) {
    return "Colour";
}

// Has no name function, so it cannot be boxed directly and needs FromEnum with an explicit name.
enum class Unnamed { First, Second };

// Having == makes boxed copies compare by value, in contrast to Handle below.
struct Sticker {
    std::string Name;
    friend bool operator==(const Sticker&, const Sticker&) = default;
};

// Deliberately has no ==, so two separately boxed handles are unequal even when their pointers
// match.
struct Handle {
    int* Target = nullptr;
};

// An empty carrier for a list of types, passed by value so that a function template can deduce the
// pack.
template <class... T>
struct Types {};
using EveryReadableType =
    Types<bool, char16_t, std::int16_t, std::int32_t, std::int64_t, float, double, std::string, Vector2, Vector3,
          Vector4, Quaternion, DateTime, TimeSpan, Shape, Colour, BoxedEnum, Sticker>;

// Sticker has no direct conversion to Boxed and must go through FromObject; the other listed types
// use the constructor.
template <class T>
Boxed Rebox(const T& value) {
    if constexpr (std::is_same_v<T, Sticker>)
        return Boxed::FromObject(value);
    else
        return Boxed(value);
}

// Reads the box as T: a match must give back an equal value, a mismatch must throw and TryGet must say null.
template <class T>
void ReadAs(const Boxed& box, int& matches) {
    if (box.Is<T>()) {
        ++matches;
        // Boxing the value again and comparing checks both the value and the kind.
        EXPECT_EQ(Rebox(box.As<T>()), box);
        if constexpr (!std::is_enum_v<T>) {
            // Compares addresses: TryGet must point at the same stored value that As refers to.
            // Enum types are left out of the pointer checks.
            EXPECT_EQ(box.TryGet<T>(), &box.As<T>());
        }
    } else {
        EXPECT_THROW(box.As<T>(), BadBoxedCast);
        if constexpr (!std::is_enum_v<T>) {
            EXPECT_EQ(box.TryGet<T>(), nullptr);
        }
    }
}

// Tries the types one after another through a fold over the comma operator, with the shared
// counter collecting the matches.
template <class... T>
int CountReadableTypes(const Boxed& box, Types<T...>) {
    int matches = 0;
    (ReadAs<T>(box, matches), ...);
    return matches;
}

TEST(Boxed, EveryKindReadsBackOnlyAsItsOwnType) {
    struct Case {
        Boxed Box;
        BoxedKind Kind;
        std::string_view TypeName;
        std::string Debug;
        int Readers;
    };
    // The last column is the number of listed types that can read the box. Shape::Star gives 2, as
    // Shape and as the general BoxedEnum; the Unnamed value gives 1, as BoxedEnum only; an empty
    // box gives 0. Debug text carries the underlying number, so Star prints as Shape(2), and seven
    // decimals of a second, so 10 ms prints as .0100000.
    const Case cases[] = {
        {Boxed(), BoxedKind::None, "", "none", 0},
        {true, BoxedKind::Boolean, "Boolean", "Boolean(true)", 1},
        {u'A', BoxedKind::Char, "Char", "Char('A')", 1},
        {u'\u00e9', BoxedKind::Char, "Char", "Char(U+00E9)", 1},
        {std::int16_t{-7}, BoxedKind::Int16, "Int16", "Int16(-7)", 1},
        {42, BoxedKind::Int32, "Int32", "Int32(42)", 1},
        {std::int64_t{1} << 40, BoxedKind::Int64, "Int64", "Int64(1099511627776)", 1},
        {1.5f, BoxedKind::Single, "Single", "Single(1.5)", 1},
        {0.1, BoxedKind::Double, "Double", "Double(0.1)", 1},
        {"chalk", BoxedKind::String, "String", "String(\"chalk\")", 1},
        {Vector2{1, 2}, BoxedKind::Vector2, "Vector2", "Vector2(1, 2)", 1},
        {Vector3{1, 2, 3}, BoxedKind::Vector3, "Vector3", "Vector3(1, 2, 3)", 1},
        {Vector4{1, 2, 3, 4}, BoxedKind::Vector4, "Vector4", "Vector4(1, 2, 3, 4)", 1},
        {Quaternion{0, 0, 0, 1}, BoxedKind::Quaternion, "Quaternion", "Quaternion(0, 0, 0, 1)", 1},
        {DateTime(2024, 5, 6, 7, 8, 9, 10, DateTimeKind::Utc), BoxedKind::DateTime, "DateTime",
         "DateTime(2024-05-06T07:08:09.0100000Z)", 1},
        {TimeSpan::FromSeconds(1.5), BoxedKind::TimeSpan, "TimeSpan", "TimeSpan(00:00:01.5000000)", 1},
        {Shape::Star, BoxedKind::Enum, "Shape", "Shape(2)", 2},
        {Boxed::FromEnum(Unnamed::Second, "Unnamed"), BoxedKind::Enum, "Unnamed", "Unnamed(1)", 1},
        {Boxed::FromObject(Sticker{"cat"}), BoxedKind::Object, "Object",
         "Object(engine::(anonymous namespace)::Sticker)", 1},
    };
    for (const Case& c : cases) {
        // Adds the row's debug text to failures, including those raised inside the nested template
        // calls.
        SCOPED_TRACE(c.Debug);
        EXPECT_EQ(c.Box.Kind(), c.Kind);
        EXPECT_EQ(c.Box.IsNone(), c.Kind == BoxedKind::None);
        EXPECT_EQ(c.Box.TypeName(), c.TypeName);
        EXPECT_EQ(c.Box.ToDebugString(), c.Debug);
        EXPECT_EQ(CountReadableTypes(c.Box, EveryReadableType{}), c.Readers);
    }
}

TEST(Boxed, AWrongTypeNamesBothTypes) {
    struct Case {
        // Wrapped in a function so that the throwing read happens inside the try block below, not
        // while the table is built.
        std::function<void()> Read;
        const char* Message;
    };
    // Even widening reads fail, such as Int32 as Int64. For a boxed object the message also names
    // the type held inside.
    const Case cases[] = {
        {[] { Boxed(5).As<std::int64_t>(); }, "cannot read a boxed Int32 as Int64"},
        {[] { Boxed(std::int16_t{5}).As<int>(); }, "cannot read a boxed Int16 as Int32"},
        {[] { Boxed(1.0).As<float>(); }, "cannot read a boxed Double as Single"},
        {[] { Boxed(Shape::Star).As<Colour>(); }, "cannot read a boxed Shape as Colour"},
        {[] { Boxed("x").As<Sticker>(); }, "cannot read a boxed String as engine::(anonymous namespace)::Sticker"},
        {[] { Boxed::FromObject(Sticker{}).As<Handle>(); },
         "cannot read a boxed Object (engine::(anonymous namespace)::Sticker) as "
         "engine::(anonymous namespace)::Handle"},
        {[] { Boxed().As<bool>(); }, "cannot read a boxed none as Boolean"},
    };
    for (const Case& c : cases) {
        try {
            c.Read();
            // Reached only when the read did not throw.
            ADD_FAILURE() << "no throw: " << c.Message;
        } catch (const std::logic_error& error) {
            // The catch takes the standard base class, which proves callers can do so too; the
            // cast then checks the exact error type.
            EXPECT_NE(dynamic_cast<const BadBoxedCast*>(&error), nullptr);
            // Searches for the text, so the message may have more around it.
            EXPECT_NE(std::string(error.what()).find(c.Message), std::string::npos) << error.what();
        }
    }
}

TEST(Boxed, EachCppTypeHasOneKind) {
    // Written with = on purpose, so these lines also require the conversions to be implicit.
    const Boxed literal = 5;
    const Boxed narrow = std::int16_t{5};
    const Boxed wide = std::int64_t{5};
    EXPECT_EQ(literal.Kind(), BoxedKind::Int32);
    EXPECT_EQ(narrow.Kind(), BoxedKind::Int16);
    EXPECT_EQ(wide.Kind(), BoxedKind::Int64);
    EXPECT_NE(literal, narrow);
    EXPECT_NE(literal, wide);
    EXPECT_NE(narrow, wide);
    EXPECT_EQ(literal, Boxed::From(5));

    EXPECT_EQ(Boxed("text").Kind(), BoxedKind::String);
    EXPECT_EQ(Boxed(std::string_view("text")), Boxed(std::string("text")));
    // A null character pointer becomes an empty box, not an empty string.
    EXPECT_TRUE(Boxed(static_cast<const char*>(nullptr)).IsNone());
    EXPECT_TRUE(Boxed(nullptr).IsNone());

    // Checked at compile time: these types must be refused outright, not quietly converted to a
    // supported one, such as char to Int32.
    static_assert(!std::is_constructible_v<Boxed, unsigned>);
    static_assert(!std::is_constructible_v<Boxed, std::size_t>);
    static_assert(!std::is_constructible_v<Boxed, char>);
    static_assert(!std::is_constructible_v<Boxed, Unnamed>);
    static_assert(!std::is_constructible_v<Boxed, Sticker>);
}

TEST(Boxed, EqualityIsSameKindAndSameValue) {
    int target = 0;
    const Boxed handle = Boxed::FromObject(Handle{&target});
    const Boxed handleCopy = handle;
    const double nan = std::nan("");
    struct Case {
        const char* Name;
        Boxed A, B;
        bool Equal;
    };
    // NaN equals NaN here, unlike with plain ==, yet 0.0 equals -0.0, so the comparison is neither
    // the built-in one nor bit by bit. Enums need the same name and number: Star as "Shape" and
    // Star as "Other" both hold 2 but differ. Dates with equal fields match whether marked Utc or
    // Local.
    const Case cases[] = {
        {"none", Boxed(), Boxed(), true},
        {"none is not false", Boxed(), false, false},
        {"Single is not Double", 1.5f, 1.5, false},
        {"NaN equals NaN", nan, nan, true},
        {"zero equals negative zero", 0.0, -0.0, true},
        {"vector components", Vector2{static_cast<float>(nan), 1}, Vector2{static_cast<float>(nan), 1}, true},
        {"vector differs", Vector3{1, 2, 3}, Vector3{1, 2, 4}, false},
        {"text", "a", std::string("a"), true},
        {"enum by name", Shape::Star, Boxed::FromEnum(Shape::Star, "Shape"), true},
        {"enum of another name", Shape::Star, Boxed::FromEnum(Shape::Star, "Other"), false},
        {"enum value", Shape::Star, Shape::Circle, false},
        {"date ignores kind", DateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc),
         DateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Local), true},
        {"objects with == compare values", Boxed::FromObject(Sticker{"a"}), Boxed::FromObject(Sticker{"a"}), true},
        {"objects of other types", Boxed::FromObject(Sticker{"a"}), handle, false},
        {"objects without == compare identity", handle, Boxed::FromObject(Handle{&target}), false},
        {"a copy is the same object", handle, handleCopy, true},
    };
    for (const Case& c : cases) {
        // Both directions are compared, as equality must be symmetric for each pair.
        EXPECT_EQ(c.A == c.B, c.Equal) << c.Name;
        EXPECT_EQ(c.B == c.A, c.Equal) << c.Name;
    }
    // Copying a box shares the held object and does not clone it, which is why the copy counts as
    // equal although Handle has no ==.
    EXPECT_EQ(&handle.As<Handle>(), &handleCopy.As<Handle>());
}

} // namespace
} // namespace engine
