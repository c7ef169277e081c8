#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class TypeRegistry;
}

namespace gridgami::testing {

// Catches a data member that a class forgot to reflect. For each registered component type it reads the class's
// header and checks that every non-static data member there is a field or a lookup of the type (registered under
// the member's own name) or is marked NotReflected. Meant for each layer's tests, not for the running game.
//
// The header parser is line-agnostic but knows only our style of headers: comments and preprocessor lines are
// dropped; in the body of `class Name` / `struct Name`, a declaration ending in ';' at the body's level is a data
// member unless it is a function (a '(' outside template brackets before any initializer), starts with using,
// friend, static, typedef, template, enum, class, struct, union, virtual, explicit, constexpr or ~, or names an
// operator. Nested types and function bodies are skipped; '= value' and '{value}' initializers are allowed.
class ReflectedFieldAudit {
public:
    // The non-static data members of `className` declared in `headerText`, in order; empty when it declares none
    // or the class is not there (see ClassFound).
    static std::vector<std::string> DataMembers(std::string_view headerText, std::string_view className);
    static bool ClassFound(std::string_view headerText, std::string_view className);

    // One line per problem ("DrawingSheet: game/.../DrawingSheet.h: member '_cells' is not reflected ..."); empty
    // when all is well. Types whose Reflect recorded no file are looked up as <ClassName>.h below `searchRoots`.
    static std::vector<std::string> Check(const engine::TypeRegistry& registry,
                                          const std::vector<std::filesystem::path>& searchRoots = {});
};

} // namespace gridgami::testing
