#pragma once

#include "app/Exercise.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace BrightloomLib {
class NavigationControl;
}

namespace gridgami {
class GridgamiTasksManager;
}

namespace gridgami::app {

// The desktop as the module host of one exercise (--exercise): the app starts without its splash and loading
// screens (the module starter's PrepareApp) and with the exercise's page as its start page, which gets the
// matching Kitbox task manager before it is navigated to. When the manager reports the exercise complete (the
// drawing page finished, its toast over; the gallery left), "exercise complete" goes to standard output and the
// game quits. Make it before the scene loads and keep it until the scene is gone (the page holds its manager
// weakly). Main thread only; one at a time.
class ExerciseHost {
public:
    static constexpr std::string_view CompleteLine = "exercise complete";

    explicit ExerciseHost(const Exercise& exercise);
    ~ExerciseHost();
    ExerciseHost(const ExerciseHost&) = delete;
    ExerciseHost& operator=(const ExerciseHost&) = delete;

    // Once the scene has loaded, before its first frame: hands the manager to the exercise's page. Returns why it
    // cannot (the scene lacks the page), empty when it will.
    std::string Begin();
    // After each frame, with whether the game asked to quit in it: the gallery has no finish of its own, so
    // leaving its page (going back from it quits) finishes the exercise.
    void AfterFrame(bool quitRequested);
    bool Completed() const { return _completed; }

private:
    void OnCompleted();

    Exercise _exercise;
    std::unique_ptr<GridgamiTasksManager> _manager;
    engine::ScopedSubscription _listening;
    engine::Ref<BrightloomLib::NavigationControl> _page;
    bool _reached = false;
    bool _completed = false;
};

} // namespace gridgami::app
