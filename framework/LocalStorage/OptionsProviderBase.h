#pragma once

#include "engine/core/Boxed.h"
#include "engine/core/DateTime.h"
#include "engine/core/Event.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {
class KeyValueStore;
}

namespace BrightloomLib {

// The values the app keeps between launches, over the key-value store. A property N is kept under two keys:
// N + "Value" holds the value and N + "Type" its type name ("Int", "Float", "String", "Boolean", "Char",
// "DateTime"). Dates are kept as ISO 8601 text, so a value written under one locale reads back under any other.
// Nothing is cached: every read asks the store and every write goes to it at once and is saved.
// The store must outlive the provider. Main thread only.
class OptionsProviderBase {
public:
    explicit OptionsProviderBase(engine::KeyValueStore& store);
    virtual ~OptionsProviderBase() = default;
    OptionsProviderBase(const OptionsProviderBase&) = delete;
    OptionsProviderBase& operator=(const OptionsProviderBase&) = delete;

    int LaunchCount() const;
    void SetLaunchCount(int launchCount);
    bool MbRateWasShowed() const;
    void SetMbRateWasShowed(bool wasShowed);
    // Stores the current local time on the first read, so every later read (and launch) gives that moment.
    engine::DateTime FirstLaunch();

    bool IsShowNotificationLater(std::string_view notificationId) const;
    void ShowNotificationLater(std::string_view notificationId, bool show);
    bool IsPromoShown(std::string_view name) const;
    void MarkPromoAsShown(std::string_view name);

    // Raised only through OnPropertyChanged: storing a value does not raise it.
    engine::Event<OptionsProviderBase*, const std::string&> PropertyChanged;

protected:
    void OnPropertyChanged(const std::string& propertyName);

    // Stores the value under the type its kind maps to: Int16 and Int32 as "Int", Single as "Float", String,
    // Boolean, Char, DateTime. Any other kind (an enumeration that was not converted to an integer, none)
    // stores nothing and logs an error, as does a value the store cannot hold (a float that is not finite,
    // text that is not UTF-8, half a surrogate pair).
    void Save(std::string_view propertyName, const engine::Boxed& value);
    // The stored value boxed as its stored type; `defaultValue` when either key is missing, the type is empty,
    // unknown (logged) or the stored text does not decode as that type (logged).
    engine::Boxed GetValueOrDefault(std::string_view propertyName, const engine::Boxed& defaultValue) const;
    // GetValueOrDefault read as T. A value stored under another type gives `defaultValue` and logs an error,
    // since the store does not convert between types.
    template <class T>
    T GetValueOrDefaultAs(std::string_view propertyName, T defaultValue) const {
        const engine::Boxed defaultBox(defaultValue);
        const engine::Boxed value = GetValueOrDefault(propertyName, defaultBox);
        if (const T* typed = value.TryGet<T>())
            return *typed;
        ReportTypeMismatch(propertyName, value, defaultBox);
        return defaultValue;
    }

    static std::string PropKey(std::string_view propertyName);
    static std::string TypeKey(std::string_view propertyName);
    bool ContainsPref(std::string_view propertyName) const;

private:
    void ReportTypeMismatch(std::string_view propertyName, const engine::Boxed& value,
                            const engine::Boxed& expected) const;

    // Each writer stores the value key only and returns whether it did; Save then writes the type key.
    bool SaveInt(std::string_view propertyName, std::int32_t value);
    bool SaveFloat(std::string_view propertyName, float value);
    bool SaveString(std::string_view propertyName, std::string_view value);
    bool SaveBoolean(std::string_view propertyName, bool value);
    bool SaveChar(std::string_view propertyName, char16_t value);
    bool SaveDateTime(std::string_view propertyName, engine::DateTime value);

    // Each reader gives nothing, and logs why, when the value key holds another JSON kind than its type name
    // says (a string under "Int"), as a hand-edited or damaged file may.
    std::optional<std::int32_t> LoadInt(std::string_view propertyName, std::string_view typeName) const;
    std::optional<float> LoadFloat(std::string_view propertyName) const;
    std::optional<std::string> LoadString(std::string_view propertyName, std::string_view typeName) const;
    std::optional<bool> LoadBoolean(std::string_view propertyName) const;
    std::optional<char16_t> LoadChar(std::string_view propertyName) const;
    std::optional<engine::DateTime> LoadDateTime(std::string_view propertyName) const;
    template <class T>
    std::optional<T> LoadStored(std::string_view propertyName, std::string_view typeName) const;

    engine::KeyValueStore& _store;
};

} // namespace BrightloomLib
