#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace BrightloomLib {

// A Java object held across calls (a global reference on Android); released when the last owner lets go.
class JavaObject {
public:
    virtual ~JavaObject() = default;
};

// A missing class, method or field, or a Java exception, as it reaches the caller.
class JavaBridgeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The few ways the Android plugin talks to Java: read a static field, make an object, call a method by name with
// typed arguments. The argument and result types decide the method's signature. Class names are written with
// slashes ("android/os/StatFs"). The real one (JniJavaBridge) is compiled for Android only; tests record. Every
// failure throws JavaBridgeError. Main thread only.
class JavaBridge {
public:
    enum class Type { Void, Bool, Int, Long, String };
    using Value = std::variant<std::monostate, bool, int, std::int64_t, std::string, std::vector<std::string>>;

    virtual ~JavaBridge() = default;

    // Null when the field holds null.
    virtual std::shared_ptr<JavaObject> GetStaticObjectField(std::string_view className, std::string_view field,
                                                             std::string_view fieldClassName) = 0;
    virtual int GetStaticIntField(std::string_view className, std::string_view field) = 0;
    virtual std::shared_ptr<JavaObject> NewObject(std::string_view className, const std::vector<Value>& arguments) = 0;
    // Returns monostate for Type::Void, otherwise a value of the type asked for.
    virtual Value CallMethod(JavaObject& target, std::string_view method, Type result,
                             const std::vector<Value>& arguments) = 0;
};

} // namespace BrightloomLib
