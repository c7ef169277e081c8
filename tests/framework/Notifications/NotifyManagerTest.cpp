/*
 * Runs the notification queue against fake helpers, with no engine and no real popups. Each fake
 * writes its name and the call it received into one shared journal, so the manager's choices can
 * be compared as an ordered list. A popup's end is played by raising the helper's closed event,
 * which makes the manager go on to the next helper or release those left.
 */
#include "framework/Notifications/NotifyManager.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace BrightloomLib {
namespace {

// A helper that says whether it would show, and records what the manager asks of it.
class FakeHelper : public NotifyHelperBase {
public:
    // The journal is kept by reference and has to outlive the helper. Priority and Status belong
    // to the base class, so they are assigned in the body.
    FakeHelper(std::string name, int priority, NotifyStatus status, std::vector<std::string>& journal)
        : Name(std::move(name)), Journal(journal) {
        Priority = priority;
        Status = status;
    }
    void Init() override { Journal.push_back(Name + ".Init"); }
    // The attempt is recorded even when Opens is false, which is how a failed showing becomes
    // visible in the journal.
    bool ShowPopUp() override {
        Journal.push_back(Name + ".Show");
        return Opens;
    }
    bool NeedShowPopUp() override { return Wants; }
    void UnloadResoursesIfNotShowed() override { Journal.push_back(Name + ".Unload"); }

    std::string Name;
    std::vector<std::string>& Journal;
    bool Wants = true;
    bool Opens = true;
};

struct Entry {
    const char* Name;
    int Priority;
    NotifyStatus Status = NotifyStatus::Optional;
    bool Wants = true;
    bool Opens = true;
};

class NotifyManagerTest : public ::testing::Test {
protected:
    // Helpers are kept in the order given, so the index passed to Close is the place in this list
    // and not the rank by priority.
    void Queue(std::initializer_list<Entry> entries) {
        for (const Entry& entry : entries) {
            auto helper = std::make_shared<FakeHelper>(entry.Name, entry.Priority, entry.Status, journal);
            helper->Wants = entry.Wants;
            helper->Opens = entry.Opens;
            helpers.push_back(helper);
            manager->Notifies.push_back(helper);
        }
        manager->Init();
        // Drops the lines written by Init, so the tests compare only what showing and closing
        // cause.
        journal.clear();
    }
    // The helper's popup has gone.
    void Close(std::size_t index) { helpers[index]->OnPopUpClosedEvent(); }

    // Members are destroyed in reverse order: the manager goes first, then the helpers, and last
    // the journal they refer to.
    std::vector<std::string> journal;
    std::vector<std::shared_ptr<FakeHelper>> helpers;
    std::unique_ptr<NotifyManager> manager = std::make_unique<NotifyManager>();
};

TEST_F(NotifyManagerTest, ShowsInPriorityOrderAndOneOptionalPopupPerSequence) {
    struct Case {
        const char* What;
        std::initializer_list<Entry> Queue;
        std::vector<std::string> AfterShow;
        std::vector<std::string> AfterClose;
    };
    // In the third case news is tried first, fails, and rate opens in its place; when rate closes,
    // news is neither tried again nor released. In the fourth nothing opens, so there is no
    // closing to check.
    const Case cases[] = {
        {"the higher priority first; the next optional one is released, not shown",
         {{"rate", 10}, {"news", 20}},
         {"news.Show"},
         {"rate.Unload"}},
        {"of equal priorities, the later in the queue",
         {{"first", 10}, {"second", 10}},
         {"second.Show"},
         {"first.Unload"}},
        {"a failing showing tries the next at once",
         {{"rate", 10}, {"news", 20, NotifyStatus::Optional, true, false}},
         {"news.Show", "rate.Show"},
         {}},
        {"nothing to show releases everyone",
         {{"rate", 10, NotifyStatus::Optional, false}, {"news", 20, NotifyStatus::Optional, false}},
         {"rate.Unload", "news.Unload"},
         {}},
        {"a required popup does not count; the optional one after it still shows",
         {{"rate", 10}, {"law", 30, NotifyStatus::Required}},
         {"law.Show"},
         {"rate.Show"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        journal.clear();
        helpers.clear();
        // A used manager would ignore the argument-less ShowPopUps below, so each case gets a new
        // one.
        manager = std::make_unique<NotifyManager>();
        Queue(c.Queue);
        manager->ShowPopUps();
        EXPECT_EQ(journal, c.AfterShow);
        journal.clear();
        if (NotifyManager::PopUpIsShowing()) {
            // The last line of AfterShow names the helper that opened, since failed attempts are
            // written before it.
            for (std::size_t i = 0; i < helpers.size(); ++i)
                if (c.AfterShow.back() == helpers[i]->Name + ".Show")
                    Close(i);
            EXPECT_EQ(journal, c.AfterClose);
        }
    }
}

TEST_F(NotifyManagerTest, PopUpIsShowingFromTheShowingUntilTheClosingReachesTheManager) {
    Queue({{"news", 20}});
    manager->ShowPopUps();
    EXPECT_TRUE(NotifyManager::PopUpIsShowing());
    Close(0);
    EXPECT_FALSE(NotifyManager::PopUpIsShowing());
}

TEST_F(NotifyManagerTest, ShowPopUpsWithoutArgumentRunsOncePerManagerUntilAskedAgainExplicitly) {
    // Both are required, so the limit of one optional popup cannot be what holds back the second
    // showing.
    Queue({{"a", 10, NotifyStatus::Required}, {"b", 20, NotifyStatus::Required}});
    manager->ShowPopUps();
    manager->ShowPopUps();
    EXPECT_EQ(journal, (std::vector<std::string>{"b.Show"}));
    // The explicit false moves on to "a" although the popup of "b" was not closed.
    manager->ShowPopUps(false);
    EXPECT_EQ(journal, (std::vector<std::string>{"b.Show", "a.Show"}));
}

TEST_F(NotifyManagerTest, ResetShowsCounterAllowsAnotherOptionalPopup) {
    Queue({{"a", 10}, {"b", 20}});
    manager->ShowPopUps();
    manager->ResetShowsCounter();
    // Index 1 is "b", which opened first by priority 20. The counter was reset while it was open,
    // so its closing shows "a" where it would otherwise be released.
    Close(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"b.Show", "a.Show"}));
}

TEST_F(NotifyManagerTest, AManagerGoneBeforeItsHelpersLeavesThemNoHandler) {
    auto helper = std::make_shared<FakeHelper>("news", 20, NotifyStatus::Optional, journal);
    {
        // The inner scope ends the manager's life while the helper lives on through the outer
        // pointer, so the closed event below is raised with no manager behind it.
        NotifyManager shortLived;
        shortLived.Notifies.push_back(helper);
        shortLived.Init();
    }
    journal.clear();
    // Under the address sanitizer, a handler left behind would read the manager that is gone.
    helper->OnPopUpClosedEvent();
    EXPECT_TRUE(journal.empty());
}

} // namespace
} // namespace BrightloomLib
