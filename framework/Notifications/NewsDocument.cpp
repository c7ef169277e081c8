/*
 * Turns the news JSON into notification objects. Read parses the text, finds the list and passes
 * each element to ReadNotification, which picks ReadText or ReadImage by type and then fills in
 * the common fields. The accessors below throw BadNotification with the path of the offending key,
 * and Read catches it per element, so one bad entry costs only itself. A document without a usable
 * list gives an empty result.
 */
#include "framework/Notifications/NewsDocument.h"

#include "engine/core/Log.h"
#include "engine/serialization/BoundedJson.h"
#include "framework/Notifications/ImageNotification.h"
#include "framework/Notifications/TextNotification.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace BrightloomLib {
namespace {

using Json = nlohmann::json;

// A key that is missing or of the wrong type ends the notification it belongs to, named by its path.
class BadNotification : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The reference points into the parsed document and must not outlive it. Types have to match
// exactly: a number is not turned into a string, and a null counts as the wrong type, not as
// missing.
const Json& Member(const Json& object, const char* key, Json::value_t type, const std::string& where) {
    const auto found = object.find(key);
    if (found == object.end())
        throw BadNotification(where + "." + key + " is missing");
    if (found->type() != type)
        throw BadNotification(where + "." + key + " is not " +
                              (type == Json::value_t::string ? "a string" : "an object"));
    return *found;
}

std::string Text(const Json& object, const char* key, const std::string& where) {
    return Member(object, key, Json::value_t::string, where).get<std::string>();
}

const Json& Object(const Json& object, const char* key, const std::string& where) {
    return Member(object, key, Json::value_t::object, where);
}

// `where` grows with the nesting, so a missing key is reported as, for example,
// "notifications[2].data.ok_button.action is missing". The half-filled notification is then
// dropped by the exception.
std::shared_ptr<NotificationBase> ReadText(const Json& data, const std::string& where) {
    auto notification = std::make_shared<TextNotification>();
    notification->Title = Text(data, "title", where);
    notification->Text = Text(data, "text", where);
    const Json& ok = Object(data, "ok_button", where);
    notification->OkText = Text(ok, "text", where + ".ok_button");
    notification->OkAction = Text(ok, "action", where + ".ok_button");
    notification->CancelText = Text(Object(data, "cancel_button", where), "text", where + ".cancel_button");
    return notification;
}

std::shared_ptr<NotificationBase> ReadImage(const Json& data, const std::string& id, const std::string& where) {
    engine::Log::Info("News: Creating image notification id = " + id);
    auto notification = std::make_shared<ImageNotification>();
    // The only optional key: without it the id is used, but a prefix of the wrong type still
    // rejects the item.
    notification->Prefix = data.contains("prefix") ? Text(data, "prefix", where) : id;
    notification->FreePackage = Text(data, "free_package", where);
    notification->PaidPackage = Text(data, "paid_package", where);
    // Only the address is stored. Background stays unset, and Show returns false until it has been
    // filled.
    notification->BackgroundUrl = Text(data, "background_x", where);
    return notification;
}

std::shared_ptr<NotificationBase> ReadNotification(const Json& object, const std::string& where) {
    // Tested first so that, say, a number in the list is named as such rather than reported as
    // lacking an id.
    if (!object.is_object())
        throw BadNotification(where + " is not an object");
    const std::string id = Text(object, "id", where);
    const std::string type = Text(object, "type", where);
    const Json& data = Object(object, "data", where);
    std::shared_ptr<NotificationBase> notification;
    if (type == "text")
        notification = ReadText(data, where + ".data");
    else if (type == "image")
        notification = ReadImage(data, id, where + ".data");
    else
        throw BadNotification(where + " has the unknown type '" + type + "'");
    // Set here for both kinds, since the type-specific readers leave them alone.
    notification->Id = id;
    notification->Type = type;
    return notification;
}

} // namespace

std::vector<std::shared_ptr<NotificationBase>> NewsDocument::Read(std::string_view json) {
    Json document;
    try {
        document = engine::ParseBoundedJson(json);
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("News: the document is not JSON: ") + error.what());
        return {};
    }
    // The end iterator stands in for a root that is not an object, so the next test covers a wrong
    // root and a missing key alike.
    const auto list = document.is_object() ? document.find("notifications") : document.end();
    if (list == document.end() || !list->is_array()) {
        engine::Log::Warning("News: the document has no \"notifications\" list");
        return {};
    }
    std::vector<std::shared_ptr<NotificationBase>> notifications;
    for (std::size_t i = 0; i < list->size(); ++i) {
        // The try is inside the loop so that reading goes on with the next element. Only
        // BadNotification is handled; other exceptions leave Read.
        try {
            // The index is the position in the document, so the names in the log stay right after
            // entries have been left out.
            notifications.push_back(ReadNotification((*list)[i], "notifications[" + std::to_string(i) + "]"));
        } catch (const BadNotification& bad) {
            engine::Log::Warning(std::string("News: left out: ") + bad.what());
        }
    }
    return notifications;
}

} // namespace BrightloomLib
