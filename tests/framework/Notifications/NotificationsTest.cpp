/*
 * Drives notification popups through a launched app. A notification is hung on the shared news
 * helper, that helper becomes the sole entry of a queue, and showing the queue opens a popup on
 * the page. The tests then click the popup's own buttons, let two frames pass and look at what is
 * left: the popup, the manager's showing flag, the show-later flag stored as "notification_" plus
 * the Id, and the list of opened addresses. The app is started first in each test, before a queue
 * is built.
 */
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "framework/MoreGames/AppData.h"
#include "framework/Notifications/ImageNotification.h"
#include "framework/Notifications/NewsHelper.h"
#include "framework/Notifications/NotifyManager.h"
#include "framework/Notifications/TextNotification.h"
#include "framework/Pages/NavigationControllerBase.h"
#include "framework/Pages/UIButtonLockableBase.h"
#include "tests/framework/support/NoticeScene.h"

#include <gtest/gtest.h>

namespace BrightloomLib::testing {
namespace {

constexpr const char* Catalogue = R"({
  "buldsRelations": [{"full": "desktop", "free": "desktopFree", "platform": "linux", "storeName": "desktop"}],
  "storeAddresses": {"desktop": "https://store.example.org/app/{id}"},
  "apps": [{"shortName": "gridgami", "desktop": {"id": "org.gridgami.Gridgami"}}]
})";

class NotificationsTest : public NoticeScene {
protected:
    // The build and short names match entries of the catalogue and are set before it is read. The
    // 1.1 seconds give start-up time to run before a test queues a popup.
    ApplicationBase& Start() {
        ApplicationBase& app = LaunchWithTemplates();
        app.BuildName = "desktop";
        app.ShortName = "gridgami";
        AppData::ReadCatalogue(Catalogue);
        RunSeconds(1.1);
        return app;
    }
    std::shared_ptr<TextNotification> Text(const std::string& action = "https://example.org/news") {
        auto text = std::make_shared<TextNotification>();
        text->Id = "42";
        text->Type = "text";
        text->Title = "Hello";
        text->Text = "News";
        text->OkText = "Read";
        text->OkAction = action;
        text->CancelText = "No";
        return text;
    }
    // The news helper, fetched, with `notification`, as the only notice of a fresh queue.
    NotifyManager& Queue(const std::shared_ptr<NotificationBase>& notification) {
        // The helper is one shared instance, so it is changed in place. Setting IsFetched by hand
        // takes the place of a fetch, and Init runs only once the helper is in the list.
        const std::shared_ptr<NewsHelper>& news = NewsHelper::Instance();
        news->Notification = notification;
        news->IsFetched = true;
        manager.Notifies = {news};
        manager.Init();
        return manager;
    }
    // As a member of the derived fixture it is destroyed before the NoticeScene base.
    NotifyManager manager;
};

TEST_F(NotificationsTest, ATextNotificationFillsThePopupAndCancelClosesItKeepingTheFlag) {
    Start();
    NotifyManager& queue = Queue(Text());
    queue.ShowPopUps();
    ASSERT_TRUE(NotifyManager::PopUpIsShowing());
    NoticeTextPopUp* popup = OpenPopUp<NoticeTextPopUp>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Title, "Hello");
    EXPECT_EQ(popup->Message, "News");
    EXPECT_EQ(popup->OkLabel, "Read");
    EXPECT_EQ(popup->CancelLabel, "No");
    EXPECT_EQ(popup->Buttons, 2);
    Click(popup->CancelButton.Get());
    // The checks wait two frames so that the closing can travel from the popup through the helper
    // to the manager.
    Frames(2);
    EXPECT_EQ(OpenPopUp<NoticeTextPopUp>(), nullptr);
    EXPECT_FALSE(NotifyManager::PopUpIsShowing()) << "the closing chain did not reach the manager";
    EXPECT_TRUE(options->IsShowNotificationLater("notification_42"));
    EXPECT_TRUE(opened.empty());
}

TEST_F(NotificationsTest, OkIsGuardedAndClearsTheFlagClosesThePopupAndOpensOnlyAWebAddress) {
    struct Case {
        const char* Action;
        bool Opened;
    };
    // Only the two web schemes expect an opening. The popup closes and the flag clears in all five
    // cases, so a refused address does not keep the notification alive.
    const Case cases[] = {{"https://example.org/news", true},
                          {"http://example.org/news", true},
                          {"file:///etc/passwd", false},
                          {"javascript:alert(1)", false},
                          {"", false}};
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Action);
        opened.clear();
        // The OK click of the previous pass cleared this flag, so it is set again. Without that
        // the check after the click would pass on a leftover value.
        options->ShowNotificationLater("notification_42", true);
        NewsHelper::ResetInstance();
        // The fixture's manager serves all the cases, and a call without argument runs once per
        // manager, hence the explicit false.
        Queue(Text(c.Action)).ShowPopUps(false);
        NoticeTextPopUp* popup = OpenPopUp<NoticeTextPopUp>();
        ASSERT_NE(popup, nullptr);
        auto* ok = popup->OkButton->GetComponent<UIButtonLockableBase>();
        ASSERT_NE(ok, nullptr);
        EXPECT_TRUE(ok->UseChildLock);
        EXPECT_TRUE(ok->ShowBanner);
        // Capturing starts just before the click, so the warning looked for below can only come
        // from handling that click.
        engine::LogCapture log;
        Click(popup->OkButton.Get());
        Frames(2);
        EXPECT_EQ(OpenPopUp<NoticeTextPopUp>(), nullptr);
        EXPECT_FALSE(options->IsShowNotificationLater("notification_42"));
        // Comparing the whole list also catches an address that is opened twice.
        EXPECT_EQ(opened, c.Opened ? std::vector<std::string>{c.Action} : std::vector<std::string>{});
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "OK address is not opened"), !c.Opened);
    }
}

TEST_F(NotificationsTest, AnImageNotificationWithItsPictureOpensTheStorePageOfItsFreePackageOnYes) {
    Start();
    engine::Texture picture(8, 4);
    auto image = std::make_shared<ImageNotification>();
    image->Id = "7";
    image->FreePackage = "org.example.Other";
    image->Background = &picture;
    Queue(image).ShowPopUps();
    NoticeImagePopUp* popup = OpenPopUp<NoticeImagePopUp>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Picture, &picture);
    EXPECT_EQ(popup->Buttons, 1);
    EXPECT_EQ(popup->MarginPercent, 5);
    EXPECT_TRUE(popup->ShowCloseButton);
    Click(popup->YesButton.Get());
    Frames(2);
    EXPECT_EQ(OpenPopUp<NoticeImagePopUp>(), nullptr);
    EXPECT_FALSE(NotifyManager::PopUpIsShowing());
    EXPECT_FALSE(options->IsShowNotificationLater("notification_7"));
    // The package named by the notification fills {id}, not the catalogue's own
    // org.gridgami.Gridgami.
    EXPECT_EQ(opened, std::vector<std::string>{"https://store.example.org/app/org.example.Other"});
    // The shared news helper still holds the image, while the picture is a local that dies with
    // this test, so the pointer is cleared before it can dangle.
    image->Background = nullptr;
}

TEST_F(NotificationsTest, AnImageNotificationWithoutItsPictureReportsFailureAndTheQueueGoesOn) {
    Start();
    auto image = std::make_shared<ImageNotification>();
    image->Id = "7";
    const std::shared_ptr<NewsHelper>& news = NewsHelper::Instance();
    EXPECT_FALSE(news->ShowNotification(EntryPointBase::NavigationController->ActivPage()));
    Queue(image).ShowPopUps();
    EXPECT_EQ(OpenPopUp<NoticeImagePopUp>(), nullptr);
    EXPECT_FALSE(NotifyManager::PopUpIsShowing());
    // A showing that failed leaves the flag set, as Cancel does; in these tests only OK and Yes
    // clear it.
    EXPECT_TRUE(options->IsShowNotificationLater("notification_7"));
}

} // namespace
} // namespace BrightloomLib::testing
