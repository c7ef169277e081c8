#pragma once

#include "engine/routines/Routine.h"
#include "framework/Notifications/NotificationBase.h"
#include "framework/Notifications/NotifyHelperBase.h"

#include <memory>
#include <string>

namespace BrightloomLib {

class EntryPointBase;

// The news from the maker's server, queued in the root's PromoNotifyManager. FetchNotification downloads the
// news document on a worker thread and takes over the first notification the user has not accepted yet between
// frames; an image notification waits for its picture. A failed download, a document that does not read or a
// picture that does not decode is one log line, and then there is nothing to show. Main thread only.
class NewsHelper : public NotifyHelperBase, public std::enable_shared_from_this<NewsHelper> {
public:
    static constexpr std::size_t MaxDocumentBytes = 256 * 1024;
    static constexpr long TimeoutMilliseconds = 5000;

    // The news server's base address from outside the scene (the parent config file); when set, it replaces the
    // root's NewsUrl.
    static std::string ConfiguredNewsUrl;

    static const std::shared_ptr<NewsHelper>& Instance();
    // A fresh instance in place of the old one, for each start of the app's root (a process may start it again).
    static void ResetInstance();

    bool IsShowed = false;
    bool IsFetched = false;
    std::shared_ptr<NotificationBase> Notification;

    void Init() override {}
    bool ShowPopUp() override;
    bool NeedShowPopUp() override { return IsFetched && !IsShowed && Notification; }
    void UnloadResoursesIfNotShowed() override {}

    // Started by the root as one of its routines; stopping it (the root going away) cancels the download.
    engine::Routine FetchNotification(std::string url, EntryPointBase& applicationBase);
    void FetchBackgroundImage(const std::shared_ptr<NotificationBase>& notification, EntryPointBase& applicationBase);
    bool ShowNotification(NavigationControl* page);
    // While the document or the picture is on its way.
    bool IsFetching() const { return _fetching; }

private:
    NewsHelper() = default;
    void TakeOver(const std::string& document, EntryPointBase& applicationBase);

    bool _fetching = false;
};

} // namespace BrightloomLib
