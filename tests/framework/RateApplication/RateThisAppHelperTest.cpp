/*
 * Checks when the prompt to rate the app opens and what each of its buttons leaves behind. Launch
 * starts an app root at a chosen launch number and builds a queue with the rate helper as its only
 * notice; ShowPopUps then runs that queue. The tests set the "was shown" option before launching,
 * and the looping ones restart the app and clear the catalogue after each row so that nothing
 * carries over.
 */
#include "framework/RateApplication/RateThisAppHelper.h"

#include "framework/MoreGames/AppData.h"
#include "framework/Notifications/NotifyManager.h"
#include "framework/Pages/UIButtonLockableBase.h"
#include "tests/framework/support/NoticeScene.h"

#include <gtest/gtest.h>

namespace BrightloomLib::testing {
namespace {

constexpr const char* Catalogue = R"({
  "buldsRelations": [{"full": "desktop", "platform": "linux", "storeName": "desktop"}],
  "storeAddresses": {"desktop": "https://store.example.org/app/{id}"},
  "apps": [{"shortName": "gridgami", "desktop": {"id": "org.gridgami.Gridgami"}}]
})";

class RateThisAppHelperTest : public NoticeScene {
protected:
    // A root of the given launch whose queue holds only the rate helper, as FillNotifies makes it.
    std::shared_ptr<RateThisAppHelper> Launch(int launch, bool storeAddress = true) {
        // Starting the app counts one launch itself: for launch 4 the stored count is 3, and
        // LaunchCount reads 4 afterwards.
        options->SetLaunchCount(launch - 1);
        ApplicationBase& app = LaunchWithTemplates();
        app.ShortName = "gridgami";
        app.BuildName = "desktop";
        // Without the catalogue no store address can be found, which is how the "no address" row
        // is made.
        if (storeAddress)
            AppData::ReadCatalogue(Catalogue);
        RunSeconds(1.1);
        manager = std::make_unique<NotifyManager>();
        auto helper = std::make_shared<RateThisAppHelper>(options);
        helper->Priority = 10;
        // The queue shares ownership of the helper, so callers may ignore the returned pointer.
        // The list is filled before Init runs.
        manager->Notifies = {helper};
        manager->Init();
        return helper;
    }
    std::unique_ptr<NotifyManager> manager;
};

TEST_F(RateThisAppHelperTest, ThePromptComesFromTheFourthLaunchOnceAndOnlyWithAStoreAddress) {
    struct Case {
        int Launch;
        bool WasShown;
        bool StoreAddress;
        bool Shows;
    };
    // Launches 1 to 3 stay silent. Launch 5 shows the prompt as launch 4 does, so four is a lower
    // bound and not an exact match. The last two rows each remove one other condition: not shown
    // before, and an address to open.
    const Case cases[] = {{1, false, true, false}, {2, false, true, false}, {3, false, true, false},
                          {4, false, true, true},  {5, false, true, true},  {5, true, true, false},
                          {4, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("launch " + std::to_string(c.Launch));
        options->SetMbRateWasShowed(c.WasShown);
        Launch(c.Launch, c.StoreAddress);
        EXPECT_EQ(options->LaunchCount(), c.Launch);
        manager->ShowPopUps();
        EXPECT_EQ(OpenPopUp<NoticeSimpleImagePopUp>() != nullptr, c.Shows);
        // Opening the prompt sets the option by itself, before any button is clicked; a launch
        // that shows nothing leaves it as it was.
        EXPECT_EQ(options->MbRateWasShowed(), c.WasShown || c.Shows);
        Restart();
        // The catalogue would otherwise still be there for the row that must run without a store
        // address.
        AppData::Clear();
    }
}

TEST_F(RateThisAppHelperTest, EachButtonClosesThePromptAndDecidesWhetherItComesAgain) {
    struct Case {
        const char* Button;
        bool AsksAgain;
        bool Rates;
    };
    // Showing the prompt has already set the option, so Later has to take it back to be asked
    // again, while Yes and Cancel leave it set.
    const Case cases[] = {{"Yes", false, true}, {"Later", true, false}, {"Cancel", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Button);
        // Opened addresses add up over the rows, so the list is emptied to compare each row by
        // itself.
        opened.clear();
        options->SetMbRateWasShowed(false);
        Launch(4);
        manager->ShowPopUps();
        NoticeSimpleImagePopUp* popup = OpenPopUp<NoticeSimpleImagePopUp>();
        ASSERT_NE(popup, nullptr);
        auto* yes = popup->YesButton->GetComponent<UIButtonLockableBase>();
        ASSERT_NE(yes, nullptr) << "Yes must be guarded";
        EXPECT_TRUE(yes->UseChildLock);
        engine::SceneObject* button = std::string(c.Button) == "Yes"     ? popup->YesButton.Get()
                                      : std::string(c.Button) == "Later" ? popup->LaterButton.Get()
                                                                         : popup->CancelButton.Get();
        Click(button);
        // The popup, the queue's showing state and the template are checked only after two frames
        // have followed the click.
        Frames(2);
        EXPECT_EQ(OpenPopUp<NoticeSimpleImagePopUp>(), nullptr);
        EXPECT_FALSE(NotifyManager::PopUpIsShowing());
        EXPECT_EQ(options->MbRateWasShowed(), !c.AsksAgain);
        EXPECT_EQ(opened, c.Rates ? std::vector<std::string>{"https://store.example.org/app/org.gridgami.Gridgami"}
                                  : std::vector<std::string>{});
        EXPECT_FALSE(EntryPointBase::Current->RateUsTemplate) << "the template is let go once the popup has closed";
        Restart();
        AppData::Clear();
    }
}

TEST_F(RateThisAppHelperTest, AQueueThatStopsWithoutThePromptLetsGoOfTheTemplate) {
    // The option alone holds the prompt back here: launch 7 is late enough and the store address
    // is present.
    options->SetMbRateWasShowed(true);
    Launch(7);
    manager->ShowPopUps();
    EXPECT_EQ(OpenPopUp<NoticeSimpleImagePopUp>(), nullptr);
    EXPECT_FALSE(EntryPointBase::Current->RateUsTemplate);
}

TEST_F(RateThisAppHelperTest, WithoutATemplateThePromptReportsFailureInsteadOfStallingTheQueue) {
    options->SetMbRateWasShowed(false);
    Launch(4);
    // The template is removed after Launch and before the queue runs. Launch 4 with the option
    // unset would otherwise show the prompt, so the missing template is the only obstacle.
    EntryPointBase::Current->RateUsTemplate = {};
    manager->ShowPopUps();
    EXPECT_FALSE(NotifyManager::PopUpIsShowing());
}

} // namespace
} // namespace BrightloomLib::testing
