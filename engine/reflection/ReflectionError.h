#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace engine {

// Base of the errors of by-name access: a caller that only wants to know "that did not work" catches this.
class ReflectionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The type has no field (setting or lookup) of that name, nor has any of its bases.
class FieldNotFound : public ReflectionError {
public:
    FieldNotFound(std::string_view typeName, std::string_view fieldName);
};

// The value cannot be written to the field: wrong kind, an enum name or number the enum lacks, a number out of
// range, a reference to an object of another type, or a list of the wrong length for an array.
class FieldTypeMismatch : public ReflectionError {
public:
    FieldTypeMismatch(std::string_view typeName, std::string_view fieldName, std::string_view fieldType,
                      std::string_view valueType);
};

class MethodNotFound : public ReflectionError {
public:
    MethodNotFound(std::string_view typeName, std::string_view methodName);
};

} // namespace engine
