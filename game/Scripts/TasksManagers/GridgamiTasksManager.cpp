/*
 * Reads what to draw out of a drawing page's argument and leaves the page when the game is
 * finished. The three getters each turn the argument into text and pick one word by its index, 0
 * for the mode, 1 for the theme and 2 for the task, and keep nothing between calls. They are
 * virtual, so a derived manager can answer without looking at the argument.
 */
#include "game/Scripts/TasksManagers/GridgamiTasksManager.h"

#include "engine/core/Log.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/Pages/NavigationControllerBase.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <vector>

namespace gridgami {
namespace {

// A page argument as text: texts as they are, integers in decimal, none as nothing.
std::string TextOf(const engine::Boxed& arg) {
    // The integer 0 becomes "0", which has a first word only, so its mode can be read while asking
    // for its theme or task throws.
    switch (arg.Kind()) {
    case engine::BoxedKind::None:
        return {};
    case engine::BoxedKind::String:
        return arg.As<std::string>();
    case engine::BoxedKind::Int16:
        return std::to_string(arg.As<std::int16_t>());
    case engine::BoxedKind::Int32:
        return std::to_string(arg.As<std::int32_t>());
    case engine::BoxedKind::Int64:
        return std::to_string(arg.As<std::int64_t>());
    default:
        throw std::invalid_argument("the drawing page's argument " + arg.ToDebugString() + " is not a text");
    }
}

// For "1 Birds 3" and index 1 the loop moves start past the space at 1 to 2, the next space is at
// 7, and the 5 characters between are "Birds".
std::string Word(const engine::Boxed& arg, std::size_t index) {
    const std::string text = TextOf(arg);
    std::size_t start = 0;
    for (std::size_t i = 0; i < index; ++i) {
        const std::size_t space = text.find(' ', start);
        if (space == std::string::npos)
            throw std::invalid_argument("the drawing page's argument '" + text + "' has no word " +
                                        std::to_string(index + 1));
        start = space + 1;
    }
    // After the last word find gives npos, and npos - start is still at least the length left, so
    // substr stops at the end of the text.
    return text.substr(start, text.find(' ', start) - start);
}

std::int32_t IntegerWord(const engine::Boxed& arg, std::size_t index) {
    const std::string word = Word(arg, index);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops at the first character it cannot use, so "12a" gives 12 without an error
    // and the end check is what refuses it.
    if (word.empty() || error != std::errc() || end != word.data() + word.size())
        throw std::invalid_argument("the drawing page's argument " + arg.ToDebugString() + ": word " +
                                    std::to_string(index + 1) + " '" + word + "' is not an integer");
    return value;
}

} // namespace

std::int32_t GridgamiTasksManager::GetDrawingMode(const engine::Boxed& arg) {
    return IntegerWord(arg, 0);
}

GameTheme GridgamiTasksManager::GetDrawingTheme(const engine::Boxed& arg) {
    const std::string word = Word(arg, 1);
    if (const std::optional<GameTheme> theme = ParseEnum<GameTheme>(word))
        return *theme;
    throw std::invalid_argument("the drawing page's argument " + arg.ToDebugString() + ": '" + word +
                                "' is not a theme");
}

std::int32_t GridgamiTasksManager::GetTaskNumber(const engine::Boxed& arg) {
    return IntegerWord(arg, 2);
}

void GridgamiTasksManager::OnGameFinish() {
    if (!BrightloomLib::EntryPointBase::NavigationController) {
        engine::Log::Error("GridgamiTasksManager: there is no navigation controller to go back with.");
        return;
    }
    BrightloomLib::EntryPointBase::NavigationController->GoBack(engine::Boxed(),
                                                                BrightloomLib::EntryPointBase::LoadPage::LoadingPage);
}

} // namespace gridgami
