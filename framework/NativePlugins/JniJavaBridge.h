#pragma once

#if defined(__ANDROID__)

#include "framework/NativePlugins/JavaBridge.h"

#include <jni.h>

namespace BrightloomLib {

// The Java bridge over JNI, for the Android port only. The port hands over its JavaVM once (from JNI_OnLoad);
// calls attach the main thread when needed. Each JavaObject holds a global reference.
class JniJavaBridge : public JavaBridge {
public:
    static void SetJavaVM(JavaVM* vm);

    std::shared_ptr<JavaObject> GetStaticObjectField(std::string_view className, std::string_view field,
                                                     std::string_view fieldClassName) override;
    int GetStaticIntField(std::string_view className, std::string_view field) override;
    std::shared_ptr<JavaObject> NewObject(std::string_view className, const std::vector<Value>& arguments) override;
    Value CallMethod(JavaObject& target, std::string_view method, Type result,
                     const std::vector<Value>& arguments) override;
};

} // namespace BrightloomLib

#endif
