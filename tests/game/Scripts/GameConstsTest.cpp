/*
 * Runs the placeholder formatter over the game's own name patterns and over edge cases, comparing
 * whole results, then feeds it malformed patterns and checks the exception text. Both tests are
 * tables, so a new pattern needs one more row.
 */
#include "game/Scripts/GameConsts.h"

#include "game/Scripts/Pages/Drawing/GameColor.h"
#include "game/Scripts/Pages/Drawing/GameTheme.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>

namespace gridgami {
namespace {

TEST(GameConsts, FormatFillsPlaceholdersByPosition) {
    struct Case {
        std::string Formatted;
        std::string Expected;
    };
    // Indexes pick arguments by position, so "{1}-{0}" with a and b gives "b-a". Doubled braces
    // stand for literal ones: "{{{0}}}" with -7 is an opening brace, the value and a closing
    // brace. "{10}" has to be read as index ten, not as index one followed by a zero.
    const Case cases[] = {
        {GameConsts::Format(GameConsts::DrawingTaskExp, "aircraft", 3), "task_aircraft_3"},
        {GameConsts::Format(GameConsts::TaskButtonBgAtlasExp, "birds"), "Tasks_birds/Tasks_birds"},
        {GameConsts::Format(GameConsts::DrawingTasksPathExp, GameTheme::Underwater), "Graphics/Tasks/Underwater/"},
        {GameConsts::Format("{1}-{0}", std::string("a"), std::string_view("b")), "b-a"},
        {GameConsts::Format("{{{0}}}", -7), "{-7}"},
        {GameConsts::Format("{10}", 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10), "10"},
        {GameConsts::Format(GameConsts::GalleryBgName), "thumb_bg"},
        {GameConsts::Format(GameConsts::DrawingFigureButtonExp, "color", ToLowerString(GameColor::Salat)),
         "cut_color_salat"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.Formatted, c.Expected);
}

TEST(GameConsts, FormatRejectsBadPatternsNamingThem) {
    struct Case {
        std::string_view Pattern;
        std::string_view Reason;
    };
    // Two arguments are passed, so {2} is the first index without one.
    const Case cases[] = {
        {"cut_{2}", "{2} has no argument (2 given)"},
        {"cut_{0", "must start a placeholder"},
        {"cut_{}", "must start a placeholder"},
        {"cut_{x}", "must start a placeholder"},
        {"cut_}", "stray '}'"},
        {"cut_{", "must start a placeholder"},
    };
    for (const Case& c : cases) {
        try {
            GameConsts::Format(c.Pattern, "a", "b");
            // Without this line a pattern that throws nothing would pass unnoticed.
            ADD_FAILURE() << c.Pattern << " was accepted";
        } catch (const std::invalid_argument& error) {
            const std::string message = error.what();
            // The message has to quote the pattern as well as the reason, so that a bad constant
            // can be found from the log.
            EXPECT_NE(message.find(c.Pattern), std::string::npos) << message;
            EXPECT_NE(message.find(c.Reason), std::string::npos) << message;
        }
    }
}

} // namespace
} // namespace gridgami
