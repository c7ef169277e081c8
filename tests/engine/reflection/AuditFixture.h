/*
 * Declares a component that mixes member kinds a header scan has to tell apart: statics, a nested
 * struct, brace initialisers, callbacks and private fields.
 */
#pragma once

#include "engine/core/Event.h"
#include "engine/scene/Component.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace engine::testing {

// A component whose Reflect forgets one member (_forgotten), for the field audit's own test.
class AuditFixture : public Component {
public:
    struct Cell {
        int Row = 0;
        int Column = 0;
    };
    static constexpr int Limit = 4;
    static int Instances;

    float Size = 1.0f; // reflected
    std::function<void(AuditFixture&)> OnChange;
    Event<int> Changed;

    AuditFixture() = default;
    int Count() const { return _count; }
    void Resize(float size) {
        Size = size;
        OnChange(*this);
    }
    bool operator==(const AuditFixture& other) const = default;

    static void Reflect(TypeBuilder<AuditFixture>& type);

private:
    int _count{0};
    std::vector<Cell> _forgotten{Cell{}, Cell{1, 2}};
    // The semicolon and braces inside the string would end the member or the class early for a
    // scan that did not skip string contents.
    std::string _label = "a;b{c}";
};

} // namespace engine::testing
