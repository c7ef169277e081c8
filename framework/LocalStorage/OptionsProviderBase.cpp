/*
 * Keeps typed options in a key-value store as two entries per name, one for the value and one for
 * its type name. Save picks a writer by the kind of the boxed value and, only if that writer
 * accepts it, records the type and saves the store. GetValueOrDefault goes the other way: it needs
 * both entries, reads the type name and picks the matching loader, and gives the default when any
 * step fails. The named options, such as the launch count and the promotions, are thin wrappers
 * over these two paths.
 */
#include "framework/LocalStorage/OptionsProviderBase.h"

#include "engine/core/Log.h"
#include "engine/storage/KeyValueFormat.h"
#include "engine/storage/KeyValueStore.h"

#include <cmath>

namespace BrightloomLib {
namespace {

// These texts are part of the stored keys: changing one makes values already saved under it read
// as unset. The last two are prefixes that an id or name is added to.
constexpr std::string_view LaunchCountKey = "LaunchCount";
constexpr std::string_view MbRateWasShowedKey = "MBRateWasShowed";
constexpr std::string_view FirstLaunchKey = "FirstLaunch";
constexpr std::string_view NotificationLaterKey = "NotificationLater";
constexpr std::string_view PromotionKey = "Promotion";

// Written to the store beside each value and compared as exact text on reading, so renaming one
// makes existing entries unreadable.
constexpr std::string_view IntType = "Int";
constexpr std::string_view FloatType = "Float";
constexpr std::string_view StringType = "String";
constexpr std::string_view BooleanType = "Boolean";
constexpr std::string_view CharType = "Char";
constexpr std::string_view DateTimeType = "DateTime";

// This range is reserved for the halves of UTF-16 pairs and has no UTF-8 form of its own.
bool IsSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

std::string EncodeUtf8(char16_t unit) {
    std::string text;
    // Three lengths cover all 16-bit units. U+00E9 takes the second branch and gives the bytes C3
    // A9; U+20AC takes the third and gives E2 82 AC. A zero unit becomes a one-byte string, not an
    // empty one.
    if (unit < 0x80) {
        text += static_cast<char>(unit);
    } else if (unit < 0x800) {
        text += static_cast<char>(0xC0 | (unit >> 6));
        text += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
        text += static_cast<char>(0xE0 | (unit >> 12));
        text += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (unit & 0x3F));
    }
    return text;
}

// The first UTF-16 unit of valid UTF-8 text, as a managed string's first character: a character beyond the
// basic plane gives its high surrogate.
char16_t FirstUtf16Unit(std::string_view text) {
    // The text must not be empty; LoadChar checks that before calling.
    const auto lead = static_cast<unsigned char>(text[0]);
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The shifted mask keeps the lead byte's payload bits. For C3 A9 the length is 2 and the mask
    // 0x1F, leaving 3; the loop then appends 0x29 and gets 0xE9.
    char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
    // The second bound stops a sequence that is cut short from being read past its end.
    for (int i = 1; i < length && i < static_cast<int>(text.size()); ++i)
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    // U+1F600 less 0x10000 is 0xF600; its top bits are 0x3D, so the result is 0xD83D.
    if (codePoint > 0xFFFF)
        return static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10));
    return static_cast<char16_t>(codePoint);
}

void ReportNotStored(std::string_view propertyName, std::string_view reason) {
    engine::Log::Error("Options: nothing stored under '" + std::string(propertyName) + "': " + std::string(reason));
}

} // namespace

OptionsProviderBase::OptionsProviderBase(engine::KeyValueStore& store) : _store(store) {}

int OptionsProviderBase::LaunchCount() const {
    return GetValueOrDefaultAs<std::int32_t>(LaunchCountKey, 0);
}

void OptionsProviderBase::SetLaunchCount(int launchCount) {
    Save(LaunchCountKey, launchCount);
}

bool OptionsProviderBase::MbRateWasShowed() const {
    return GetValueOrDefaultAs<bool>(MbRateWasShowedKey, false);
}

void OptionsProviderBase::SetMbRateWasShowed(bool wasShowed) {
    Save(MbRateWasShowedKey, wasShowed);
}

engine::DateTime OptionsProviderBase::FirstLaunch() {
    // Taken once, so the date saved and the fallback below are the same moment.
    const engine::DateTime now = engine::DateTime::Now();
    if (!ContainsPref(FirstLaunchKey))
        Save(FirstLaunchKey, now);
    // Read back even right after saving, so the first call returns the stored form just as later
    // calls do.
    return GetValueOrDefaultAs<engine::DateTime>(FirstLaunchKey, now);
}

bool OptionsProviderBase::IsShowNotificationLater(std::string_view notificationId) const {
    // An id with nothing stored counts as true, whereas a promotion with nothing stored counts as
    // not shown.
    return GetValueOrDefaultAs<bool>(std::string(NotificationLaterKey) + std::string(notificationId), true);
}

void OptionsProviderBase::ShowNotificationLater(std::string_view notificationId, bool show) {
    Save(std::string(NotificationLaterKey) + std::string(notificationId), show);
}

bool OptionsProviderBase::IsPromoShown(std::string_view name) const {
    return GetValueOrDefaultAs<bool>(std::string(PromotionKey) + std::string(name), false);
}

void OptionsProviderBase::MarkPromoAsShown(std::string_view name) {
    Save(std::string(PromotionKey) + std::string(name), true);
}

void OptionsProviderBase::OnPropertyChanged(const std::string& propertyName) {
    PropertyChanged.Raise(this, propertyName);
}

void OptionsProviderBase::Save(std::string_view propertyName, const engine::Boxed& value) {
    bool stored = false;
    std::string_view typeName;
    switch (value.Kind()) {
    // A 16-bit value is widened and shares the Int type name, so it comes back as a 32-bit
    // integer.
    case engine::BoxedKind::Int16:
        stored = SaveInt(propertyName, value.As<std::int16_t>());
        typeName = IntType;
        break;
    case engine::BoxedKind::Int32:
        stored = SaveInt(propertyName, value.As<std::int32_t>());
        typeName = IntType;
        break;
    case engine::BoxedKind::Single:
        stored = SaveFloat(propertyName, value.As<float>());
        typeName = FloatType;
        break;
    case engine::BoxedKind::String:
        stored = SaveString(propertyName, value.As<std::string>());
        typeName = StringType;
        break;
    case engine::BoxedKind::Boolean:
        stored = SaveBoolean(propertyName, value.As<bool>());
        typeName = BooleanType;
        break;
    case engine::BoxedKind::Char:
        stored = SaveChar(propertyName, value.As<char16_t>());
        typeName = CharType;
        break;
    case engine::BoxedKind::DateTime:
        stored = SaveDateTime(propertyName, value.As<engine::DateTime>());
        typeName = DateTimeType;
        break;
    default:
        ReportNotStored(propertyName, "a value of type " +
                                          (value.IsNone() ? std::string("none") : std::string(value.TypeName())) +
                                          " has no stored form (store an enumeration as its integer)");
        return;
    }
    // A refused value has changed neither entry, so an earlier value and its type remain a
    // matching pair.
    if (!stored)
        return;
    _store.SetString(TypeKey(propertyName), typeName);
    _store.Save();
}

engine::Boxed OptionsProviderBase::GetValueOrDefault(std::string_view propertyName,
                                                     const engine::Boxed& defaultValue) const {
    if (!ContainsPref(propertyName))
        return defaultValue;
    const engine::StoredValue* type = _store.Find(TypeKey(propertyName));
    // get_if gives null for a null pointer as well as for another alternative, so both cases end
    // in the branch below.
    const std::string* typeText = std::get_if<std::string>(type);
    if (!typeText) {
        engine::Log::Error("Options: the type of '" + std::string(propertyName) +
                           "' is stored as a number, not a type name; the default is used");
        return defaultValue;
    }
    const std::string& typeName = *typeText;
    // An empty type name gives the default without a log line.
    if (typeName.empty())
        return defaultValue;
    // A reader that finds nothing has said why; so the default stands.
    const auto orDefault = [&](const auto& value) { return value ? engine::Boxed(*value) : defaultValue; };
    // The stored type decides what comes back, not the default's: a name saved as Int yields an
    // integer even when the default is a string.
    if (typeName == IntType)
        return orDefault(LoadInt(propertyName, typeName));
    if (typeName == FloatType)
        return orDefault(LoadFloat(propertyName));
    if (typeName == StringType)
        return orDefault(LoadString(propertyName, typeName));
    if (typeName == BooleanType)
        return orDefault(LoadBoolean(propertyName));
    if (typeName == CharType)
        return orDefault(LoadChar(propertyName));
    if (typeName == DateTimeType)
        return orDefault(LoadDateTime(propertyName));
    engine::Log::Error("GetValueOrDefault: typeName " + typeName + " is not suported.");
    return defaultValue;
}

std::string OptionsProviderBase::PropKey(std::string_view propertyName) {
    // A launch count of 3 is stored as "LaunchCountValue" = 3 and "LaunchCountType" = "Int".
    // Changing either suffix cuts off everything already stored.
    return std::string(propertyName) + "Value";
}

std::string OptionsProviderBase::TypeKey(std::string_view propertyName) {
    return std::string(propertyName) + "Type";
}

bool OptionsProviderBase::ContainsPref(std::string_view propertyName) const {
    // A value without its type, or a type without its value, counts as not set.
    return _store.HasKey(PropKey(propertyName)) && _store.HasKey(TypeKey(propertyName));
}

void OptionsProviderBase::ReportTypeMismatch(std::string_view propertyName, const engine::Boxed& value,
                                             const engine::Boxed& expected) const {
    engine::Log::Error("Options: '" + std::string(propertyName) + "' holds a value of type " +
                       std::string(value.TypeName()) + " where " + std::string(expected.TypeName()) +
                       " is read; the default is used");
}

bool OptionsProviderBase::SaveInt(std::string_view propertyName, std::int32_t value) {
    _store.SetInt(PropKey(propertyName), value);
    return true;
}

bool OptionsProviderBase::SaveFloat(std::string_view propertyName, float value) {
    // Checked before the store is touched, so NaN or an infinity leaves the last finite value in
    // place.
    if (!std::isfinite(value)) {
        ReportNotStored(propertyName, "the float is not finite");
        return false;
    }
    _store.SetFloat(PropKey(propertyName), value);
    return true;
}

bool OptionsProviderBase::SaveString(std::string_view propertyName, std::string_view value) {
    // Char and DateTime values pass this check too, since both are stored through here.
    if (!engine::KeyValueFormat::IsValidUtf8(value)) {
        ReportNotStored(propertyName, "the text is not valid UTF-8");
        return false;
    }
    _store.SetString(PropKey(propertyName), value);
    return true;
}

bool OptionsProviderBase::SaveBoolean(std::string_view propertyName, bool value) {
    // Only the type name that Save adds tells a stored true from the integer 1.
    return SaveInt(propertyName, value ? 1 : 0);
}

bool OptionsProviderBase::SaveChar(std::string_view propertyName, char16_t value) {
    // Has to come before encoding: EncodeUtf8 would turn 0xD800 into ED A0 80, which is not valid
    // UTF-8.
    if (IsSurrogate(value)) {
        ReportNotStored(propertyName, "half a surrogate pair is not a character");
        return false;
    }
    return SaveString(propertyName, EncodeUtf8(value));
}

bool OptionsProviderBase::SaveDateTime(std::string_view propertyName, engine::DateTime value) {
    return SaveString(propertyName, value.ToIso8601());
}

template <class T>
std::optional<T> OptionsProviderBase::LoadStored(std::string_view propertyName, std::string_view typeName) const {
    const engine::StoredValue* stored = _store.Find(PropKey(propertyName));
    // The value must already be held as T; nothing is converted. An entry typed Float whose value
    // is the integer 2 is refused, not read as 2.0.
    if (const T* value = stored ? std::get_if<T>(stored) : nullptr)
        return *value;
    // The null test comes first because the later ones dereference the entry.
    const std::string_view held = !stored                                         ? "nothing"
                                  : std::holds_alternative<std::int32_t>(*stored) ? "an integer"
                                  : std::holds_alternative<float>(*stored)        ? "a float"
                                                                                  : "a string";
    engine::Log::Error("Options: '" + std::string(propertyName) + "' is stored as " + std::string(typeName) +
                       " but its value is " + std::string(held) + "; the default is used");
    return std::nullopt;
}

std::optional<std::int32_t> OptionsProviderBase::LoadInt(std::string_view propertyName,
                                                         std::string_view typeName) const {
    return LoadStored<std::int32_t>(propertyName, typeName);
}

std::optional<float> OptionsProviderBase::LoadFloat(std::string_view propertyName) const {
    return LoadStored<float>(propertyName, FloatType);
}

std::optional<std::string> OptionsProviderBase::LoadString(std::string_view propertyName,
                                                           std::string_view typeName) const {
    return LoadStored<std::string>(propertyName, typeName);
}

std::optional<bool> OptionsProviderBase::LoadBoolean(std::string_view propertyName) const {
    // Reads the integer that SaveBoolean wrote, but passes the Boolean name so that a mismatch is
    // logged under the type the option was saved as.
    const std::optional<std::int32_t> value = LoadInt(propertyName, BooleanType);
    // Only 1 is true; 0 and any other integer, such as 2, read as false.
    return value ? std::optional<bool>(*value == 1) : std::nullopt;
}

std::optional<char16_t> OptionsProviderBase::LoadChar(std::string_view propertyName) const {
    const std::optional<std::string> text = LoadString(propertyName, CharType);
    if (!text)
        return std::nullopt;
    // SaveChar writes at least one byte, so an empty text did not come from it; FirstUtf16Unit
    // could not read a first byte from it.
    if (text->empty()) {
        engine::Log::Error("Options: '" + std::string(propertyName) + "' holds an empty Char; the default is used");
        return std::nullopt;
    }
    // Longer text is accepted, but only its start counts: "Yes" gives 'Y'.
    return FirstUtf16Unit(*text);
}

std::optional<engine::DateTime> OptionsProviderBase::LoadDateTime(std::string_view propertyName) const {
    const std::optional<std::string> text = LoadString(propertyName, DateTimeType);
    if (!text)
        return std::nullopt;
    // Text that does not parse ends in the default, with the offending text in the log.
    if (std::optional<engine::DateTime> value = engine::DateTime::ParseIso8601(*text))
        return value;
    engine::Log::Error("Options: '" + std::string(propertyName) + "' holds the date text '" + *text +
                       "', which is not ISO 8601; the default is used");
    return std::nullopt;
}

} // namespace BrightloomLib
