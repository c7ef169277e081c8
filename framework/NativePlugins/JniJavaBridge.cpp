/*
 * Carries typed C++ calls to Java through JNI and turns pending Java exceptions into
 * JavaBridgeError. Each operation gets the thread's environment, finds the class, looks the member
 * up by name and signature, and uses it, with a check after each lookup and each use. Objects that
 * come back are held by global references, while class references are local and dropped early. The
 * JavaVM must be stored before the first operation, and all bridges share it.
 */
#if defined(__ANDROID__)

#include "framework/NativePlugins/JniJavaBridge.h"

#include <string>

namespace BrightloomLib {
namespace {

// Null until SetJavaVM stores one; Env throws while it is.
JavaVM* TheVM = nullptr;

JNIEnv& Env() {
    if (!TheVM)
        throw JavaBridgeError("JniJavaBridge: no JavaVM was handed over");
    JNIEnv* env = nullptr;
    // GetEnv answers JNI_EDETACHED on a thread the VM does not know yet, and only then is the
    // thread attached.
    if (TheVM->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) == JNI_EDETACHED &&
        TheVM->AttachCurrentThread(&env, nullptr) != JNI_OK)
        throw JavaBridgeError("JniJavaBridge: cannot attach the thread to the JavaVM");
    return *env;
}

// A pending Java exception becomes a JavaBridgeError naming what was being done.
void Check(JNIEnv& env, const std::string& what) {
    if (!env.ExceptionCheck())
        return;
    // The stack trace is printed while the exception is still pending. It must be cleared before
    // the C++ throw, because most JNI functions may not be called with one pending.
    env.ExceptionDescribe();
    env.ExceptionClear();
    throw JavaBridgeError("JniJavaBridge: " + what + " raised a Java exception");
}

class GlobalObject : public JavaObject {
public:
    // Takes over the local reference: the global one outlives the current native call, and the
    // caller must not use `local` afterwards.
    GlobalObject(JNIEnv& env, jobject local) : Object(env.NewGlobalRef(local)) { env.DeleteLocalRef(local); }
    ~GlobalObject() override {
        if (TheVM && Object)
            Env().DeleteGlobalRef(Object);
    }
    jobject Object;
};

// Holds a class reference for one scope, so repeated calls do not fill the table of local
// references. FindClass leaves an exception pending when it fails, so Check normally reports a
// missing class before the null test does.
struct LocalClass {
    LocalClass(JNIEnv& env, std::string_view name) : Env(env), Class(env.FindClass(std::string(name).c_str())) {
        Check(env, "finding " + std::string(name));
        if (!Class)
            throw JavaBridgeError("JniJavaBridge: no class " + std::string(name));
    }
    ~LocalClass() { Env.DeleteLocalRef(Class); }
    JNIEnv& Env;
    jclass Class;
};

// JNI's type codes for a method's result. Long is "J", because "L" begins a class name.
std::string Descriptor(JavaBridge::Type type) {
    switch (type) {
    case JavaBridge::Type::Void:
        return "V";
    case JavaBridge::Type::Bool:
        return "Z";
    case JavaBridge::Type::Int:
        return "I";
    case JavaBridge::Type::Long:
        return "J";
    case JavaBridge::Type::String:
        return "Ljava/lang/String;";
    }
    return "V";
}

// The arguments as JNI values and their signature; the strings and arrays made are local references that live
// until the call returns to Java.
std::string Arguments(JNIEnv& env, const std::vector<JavaBridge::Value>& values, std::vector<jvalue>& out) {
    // A string followed by a 64-bit integer gives "(Ljava/lang/String;J)"; the caller appends the
    // result type. The variant's type alone decides the code, so an int never matches a Java
    // method that takes a long.
    std::string signature = "(";
    for (const JavaBridge::Value& value : values) {
        jvalue converted{};
        if (const auto* flag = std::get_if<bool>(&value)) {
            converted.z = *flag ? JNI_TRUE : JNI_FALSE;
            signature += "Z";
        } else if (const auto* number = std::get_if<int>(&value)) {
            converted.i = *number;
            signature += "I";
        } else if (const auto* wide = std::get_if<std::int64_t>(&value)) {
            converted.j = *wide;
            signature += "J";
        } else if (const auto* text = std::get_if<std::string>(&value)) {
            converted.l = env.NewStringUTF(text->c_str());
            signature += "Ljava/lang/String;";
        } else if (const auto* texts = std::get_if<std::vector<std::string>>(&value)) {
            LocalClass stringClass(env, "java/lang/String");
            jobjectArray array = env.NewObjectArray(static_cast<jsize>(texts->size()), stringClass.Class, nullptr);
            for (std::size_t i = 0; i < texts->size(); ++i) {
                jstring item = env.NewStringUTF((*texts)[i].c_str());
                env.SetObjectArrayElement(array, static_cast<jsize>(i), item);
                // The array keeps the string alive, so the local reference can go at once and a
                // long list does not pile them up.
                env.DeleteLocalRef(item);
            }
            converted.l = array;
            signature += "[Ljava/lang/String;";
        } else {
            throw JavaBridgeError("JniJavaBridge: an empty argument");
        }
        // Runs for each value, so a failure to make a string or an array is reported before the
        // next conversion starts.
        Check(env, "converting an argument");
        out.push_back(converted);
    }
    return signature + ")";
}

} // namespace

void JniJavaBridge::SetJavaVM(JavaVM* vm) {
    TheVM = vm;
}

std::shared_ptr<JavaObject> JniJavaBridge::GetStaticObjectField(std::string_view className, std::string_view field,
                                                                std::string_view fieldClassName) {
    JNIEnv& env = Env();
    LocalClass owner(env, className);
    // A field's type wraps the class name: "android/os/StatFs" becomes "Landroid/os/StatFs;".
    const std::string type = "L" + std::string(fieldClassName) + ";";
    jfieldID id = env.GetStaticFieldID(owner.Class, std::string(field).c_str(), type.c_str());
    // The id is null when the lookup fails, so this has to throw before the id is used.
    Check(env, "finding the field " + std::string(field));
    jobject value = env.GetStaticObjectField(owner.Class, id);
    Check(env, "reading the field " + std::string(field));
    return value ? std::make_shared<GlobalObject>(env, value) : nullptr;
}

int JniJavaBridge::GetStaticIntField(std::string_view className, std::string_view field) {
    JNIEnv& env = Env();
    LocalClass owner(env, className);
    jfieldID id = env.GetStaticFieldID(owner.Class, std::string(field).c_str(), "I");
    Check(env, "finding the field " + std::string(field));
    const int value = env.GetStaticIntField(owner.Class, id);
    Check(env, "reading the field " + std::string(field));
    return value;
}

std::shared_ptr<JavaObject> JniJavaBridge::NewObject(std::string_view className, const std::vector<Value>& arguments) {
    JNIEnv& env = Env();
    LocalClass type(env, className);
    std::vector<jvalue> values;
    // JNI treats a constructor as a method named "<init>" that returns void, hence the fixed "V".
    const std::string signature = Arguments(env, arguments, values) + "V";
    jmethodID constructor = env.GetMethodID(type.Class, "<init>", signature.c_str());
    Check(env, "finding the constructor of " + std::string(className));
    jobject made = env.NewObjectA(type.Class, constructor, values.data());
    Check(env, "constructing " + std::string(className));
    return made ? std::make_shared<GlobalObject>(env, made) : nullptr;
}

JavaBridge::Value JniJavaBridge::CallMethod(JavaObject& target, std::string_view method, Type result,
                                            const std::vector<Value>& arguments) {
    JNIEnv& env = Env();
    // The cast is unchecked: `target` must be an object that this kind of bridge made.
    jobject object = static_cast<GlobalObject&>(target).Object;
    jclass type = env.GetObjectClass(object);
    std::vector<jvalue> values;
    const std::string signature = Arguments(env, arguments, values) + Descriptor(result);
    jmethodID id = env.GetMethodID(type, std::string(method).c_str(), signature.c_str());
    // Released before the check so that it also goes when the lookup failed. The id stays valid,
    // since the object itself keeps its class loaded.
    env.DeleteLocalRef(type);
    Check(env, "finding the method " + std::string(method));
    const std::string what = "calling " + std::string(method);
    // JNI has a separate call for each result type. The value is returned only after Check,
    // because it means nothing while an exception is pending.
    switch (result) {
    case Type::Void:
        env.CallVoidMethodA(object, id, values.data());
        Check(env, what);
        return std::monostate{};
    case Type::Bool: {
        const bool value = env.CallBooleanMethodA(object, id, values.data()) == JNI_TRUE;
        Check(env, what);
        return value;
    }
    case Type::Int: {
        const int value = env.CallIntMethodA(object, id, values.data());
        Check(env, what);
        return value;
    }
    case Type::Long: {
        const std::int64_t value = env.CallLongMethodA(object, id, values.data());
        Check(env, what);
        return value;
    }
    case Type::String: {
        auto* text = static_cast<jstring>(env.CallObjectMethodA(object, id, values.data()));
        Check(env, what);
        // A null Java string becomes an empty one, so callers cannot tell the two apart.
        if (!text)
            return std::string();
        // The characters belong to the VM and are valid only until the release, so they are copied
        // first.
        const char* chars = env.GetStringUTFChars(text, nullptr);
        std::string value = chars ? chars : "";
        env.ReleaseStringUTFChars(text, chars);
        env.DeleteLocalRef(text);
        return value;
    }
    }
    return std::monostate{};
}

} // namespace BrightloomLib

#endif
