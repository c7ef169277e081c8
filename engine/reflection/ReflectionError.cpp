/*
 * Builds the messages of the by-name access errors, copying the names into one string so that the
 * exception does not depend on the caller's buffers.
 */
#include "engine/reflection/ReflectionError.h"

namespace engine {

FieldNotFound::FieldNotFound(std::string_view typeName, std::string_view fieldName)
    : ReflectionError(std::string(typeName) + " has no field \"" + std::string(fieldName) + "\"") {}

// For example: field "Speed" of Mover is Float and cannot take String("fast").
FieldTypeMismatch::FieldTypeMismatch(std::string_view typeName, std::string_view fieldName, std::string_view fieldType,
                                     std::string_view valueType)
    : ReflectionError("field \"" + std::string(fieldName) + "\" of " + std::string(typeName) + " is " +
                      std::string(fieldType) + " and cannot take " + std::string(valueType)) {}

MethodNotFound::MethodNotFound(std::string_view typeName, std::string_view methodName)
    : ReflectionError(std::string(typeName) + " has no method \"" + std::string(methodName) + "\"") {}

} // namespace engine
