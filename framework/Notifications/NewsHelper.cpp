/*
 * Brings one news notification from a URL to a popup. FetchNotification checks a worker's download
 * once per frame and passes the text to TakeOver, which keeps the first notification still wanted.
 * A text is ready at once, an image only when the callback of FetchBackgroundImage has run.
 * IsFetched then lets the queue call ShowPopUp, which opens the notification on the active page,
 * and the closing travels back through the notification's PopUpClosed to this helper's
 * PopUpClosedEvent.
 */
#include "framework/Notifications/NewsHelper.h"

#include "engine/core/Log.h"
#include "engine/core/WorkerPool.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/Notifications/HttpDownload.h"
#include "framework/Notifications/ImageNotification.h"
#include "framework/Notifications/NewsDocument.h"
#include "framework/Pages/NavigationControllerBase.h"

#include <atomic>
#include <chrono>
#include <future>

namespace BrightloomLib {
namespace {

std::shared_ptr<NewsHelper>& TheInstance() {
    static std::shared_ptr<NewsHelper> instance;
    return instance;
}

// Ends the download when the routine ends early (its component went away) and clears the fetching state.
struct FetchScope {
    std::shared_ptr<std::atomic<bool>> Cancel = std::make_shared<std::atomic<bool>>(false);
    bool* Fetching;
    explicit FetchScope(bool& fetching) : Fetching(&fetching) { fetching = true; }
    // Runs on every way out of the block, including co_return and the destruction of a suspended
    // routine. Cancel is shared with the worker, so the flag stays valid after this scope has
    // gone.
    ~FetchScope() {
        Cancel->store(true);
        *Fetching = false;
    }
    FetchScope(const FetchScope&) = delete;
    FetchScope& operator=(const FetchScope&) = delete;
};

} // namespace

std::string NewsHelper::ConfiguredNewsUrl;

// Returns a reference to the one shared slot, filled on first use. ResetInstance puts another
// helper into that slot, so copy the pointer to keep hold of a particular helper.
const std::shared_ptr<NewsHelper>& NewsHelper::Instance() {
    if (!TheInstance())
        ResetInstance();
    return TheInstance();
}

void NewsHelper::ResetInstance() {
    TheInstance() = std::shared_ptr<NewsHelper>(new NewsHelper());
}

bool NewsHelper::ShowPopUp() {
    NavigationControllerBase* controller = EntryPointBase::NavigationController.get();
    return ShowNotification(controller ? controller->ActivPage() : nullptr);
}

// A notification that cannot open its popup (an image notification without its picture) reports false, so the
// queue goes on to the next notice instead of waiting for a closing that never comes.
bool NewsHelper::ShowNotification(NavigationControl* page) {
    if (!Notification || !page)
        return false;
    // Set before the attempt, so a notification that fails to open is not offered again by
    // NeedShowPopUp.
    IsShowed = true;
    if (!Notification->Show(*page))
        return false;
    Notification->PopUpClosed.Add(this, &NewsHelper::OnPopUpClosedEvent);
    return true;
}

engine::Routine NewsHelper::FetchNotification(std::string url, EntryPointBase& applicationBase) {
    // Keeps the helper alive across the suspensions. It is declared before scope and so released
    // after it, because scope writes to _fetching as it ends.
    const std::shared_ptr<NewsHelper> self = shared_from_this();
    std::string document;
    {
        // Fetching from the moment the routine is started, though the download waits for the first frame.
        FetchScope scope(_fetching);
        co_await engine::NextFrame{};
        HttpDownload::Prepare();
        std::future<HttpDownload::Result> download = engine::WorkerPool::Shared().Submit([url, cancel = scope.Cancel] {
            return HttpDownload::Get(url, {TimeoutMilliseconds, MaxDocumentBytes}, cancel);
        });
        // A zero timeout only asks for the state, so the main thread never blocks on the download.
        while (download.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            co_await engine::NextFrame{};
        HttpDownload::Result result = download.get();
        if (!result.Ok()) {
            engine::Log::Warning("News: " + url + " is not fetched: " + result.Error);
            co_return;
        }
        document.assign(result.Body.begin(), result.Body.end());
    }
    // Must come after scope has ended: its destructor clears _fetching and would wipe out the true
    // that FetchBackgroundImage sets.
    TakeOver(document, applicationBase);
}

void NewsHelper::TakeOver(const std::string& document, EntryPointBase& applicationBase) {
    for (const std::shared_ptr<NotificationBase>& notification : NewsDocument::Read(document)) {
        if (!notification->NeedShowLater())
            continue;
        Notification = notification;
        if (std::dynamic_pointer_cast<ImageNotification>(notification))
            FetchBackgroundImage(notification, applicationBase);
        else
            IsFetched = true;
        return;
    }
}

void NewsHelper::FetchBackgroundImage(const std::shared_ptr<NotificationBase>& notification,
                                      EntryPointBase& applicationBase) {
    auto image = std::dynamic_pointer_cast<ImageNotification>(notification);
    if (!image)
        return;
    engine::Log::Info("News: Starting fetching background image...");
    _fetching = true;
    applicationBase.BackgroundLoadImage(
        image->BackgroundUrl, [weak = weak_from_this(), image](engine::Texture* texture) {
            // The helper is held weakly, so a picture arriving after it has gone is dropped.
            const std::shared_ptr<NewsHelper> self = weak.lock();
            if (!self)
                return;
            self->_fetching = false;
            engine::Log::Info("News: Background is fetched. Image = " +
                              (texture ? texture->Name() + " (" + std::to_string(texture->Width()) + "x" +
                                             std::to_string(texture->Height()) + ")"
                                       : std::string("null")));
            if (texture)
                image->Background = texture;
            // Set without a texture too, so the queue still tries this notification and can move
            // on.
            self->IsFetched = true;
        });
}

} // namespace BrightloomLib
