/*
 * Checks that the writer runs submitted functions on its own thread, replaces a waiting one by a
 * newer one, and has the last on disk after Flush or destruction.
 */
#include "engine/storage/CoalescingFileWriter.h"

#include "tests/engine/storage/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <latch>

namespace engine {
namespace {

using test::ReadRaw;
using test::TemporaryFolder;

TEST(CoalescingFileWriter, SnapshotsQueuedDuringAWriteCollapseToTheNewest) {
    TemporaryFolder folder;
    CoalescingFileWriter writer(folder / "new" / "options.json");
    std::latch started(1);
    std::latch release(1);
    // Only the writer thread appends, and the test reads after Flush, which orders the two.
    std::vector<int> produced;
    writer.Submit([&] {
        started.count_down();
        release.wait();
        produced.push_back(0);
        return std::string("first");
    });
    // The first function must be running before more are submitted; one still waiting could be
    // replaced, and 0 would be missing from the list.
    started.wait();
    for (int i = 1; i <= 50; ++i)
        writer.Submit([&produced, i] {
            produced.push_back(i);
            return "snapshot " + std::to_string(i);
        });
    // Released only now, so all 50 snapshots were queued during one write and just the last is
    // produced.
    release.count_down();
    EXPECT_TRUE(writer.Flush());
    EXPECT_EQ(produced, (std::vector<int>{0, 50}));
    EXPECT_EQ(ReadRaw(folder / "new" / "options.json"), "snapshot 50");
}

TEST(CoalescingFileWriter, FlushWithNothingSubmittedReturnsAtOnceAndDestructorWritesThePending) {
    TemporaryFolder folder;
    {
        CoalescingFileWriter writer(folder / "options.json");
        EXPECT_TRUE(writer.Flush());
        writer.Submit([] { return std::string("last words"); });
    }
    EXPECT_EQ(ReadRaw(folder / "options.json"), "last words");
}

} // namespace
} // namespace engine
