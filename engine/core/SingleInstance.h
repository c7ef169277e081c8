#pragma once

#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <string>

namespace engine {

template <std::size_t N>
struct InstanceName {
    char Text[N];
    constexpr InstanceName(const char (&text)[N]) { std::copy_n(text, N, Text); }
};

// Base of the engine's services of which exactly one exists at a time (the engine, the audio system, the resource
// store): constructing a second one throws, and the live one is reachable as T::Current(). Main thread only.
template <class T, InstanceName Name>
class SingleInstance {
public:
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    static T& Current() {
        if (!Slot())
            throw std::logic_error(std::string("No ") + Name.Text + " exists");
        return *Slot();
    }
    static T* TryCurrent() { return Slot(); }

protected:
    SingleInstance() {
        if (Slot())
            throw std::logic_error(std::string("Only one ") + Name.Text + " may exist at a time");
        Slot() = static_cast<T*>(this);
    }
    ~SingleInstance() { Slot() = nullptr; }

private:
    static T*& Slot() {
        static T* current = nullptr;
        return current;
    }
};

} // namespace engine
