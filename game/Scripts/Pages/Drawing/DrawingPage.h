#pragma once

#include "engine/core/Boxed.h"
#include "engine/core/EventArgs.h"
#include "engine/core/Ref.h"
#include "engine/resources/AssetRef.h"
#include "engine/scene/SceneObject.h"
#include "framework/HandHint/TapHandHint.h"
#include "framework/Kitbox/IModule.h"
#include "framework/Pages/PageBase.h"
#include "framework/Timer/DispatcherTimer.h"
#include "game/Scripts/Pages/Drawing/GameColor.h"
#include "game/Scripts/Pages/Drawing/GameTheme.h"
#include "game/Scripts/TasksManagers/GridgamiTasksManager.h"

#include <optional>
#include <utility>
#include <vector>

namespace engine {
class Texture;
template <class T>
class TypeBuilder;
} // namespace engine

namespace gridgami {

class ColorButtonSet;
class CopyCelebration;
class DrawingPageController;
class DrawingPageLayout;
class DrawingSheet;
class MouseController;

// The page where the child draws: free drawing, or copying a task with its picture beside the board. Its task
// manager says which; an answer outside what the game offers (a mode other than 0 and 1, a task number outside 1
// to 5, a missing picture) is logged once and opens free drawing. Ten seconds without a touch on the board bring
// the hand pointing at Done, never while a question or notice is up. The back key acts as Done. Main thread only.
class DrawingPage : public BrightloomLib::PageBase, public BrightloomLib::IModule {
public:
    static constexpr double HintIntervalSeconds = 10;
    static constexpr double HintMovingSeconds = 1;

    static void Reflect(engine::TypeBuilder<DrawingPage>& type);

    engine::Ref<engine::SceneObject> TaskToDraw;
    engine::Ref<gridgami::DrawingSheet> DrawingSheet;
    engine::Ref<gridgami::DrawingPageController> DrawingPageController;
    engine::Ref<gridgami::ColorButtonSet> ColorButtonSet;
    engine::Ref<BrightloomLib::TapHandHint> HandHint;
    engine::Ref<gridgami::MouseController> MouseController;
    engine::Ref<DrawingPageLayout> Layout;
    // Told the task to cheer a finished copy of.
    engine::Ref<gridgami::CopyCelebration> CopyCelebration;
    engine::AssetRef<gridgami::GridgamiTasksManager> GridgamiTasksManager;

    // A module host's manager; it must be a GridgamiTasksManager (or derived), else std::bad_cast. Null takes it
    // away.
    void SetTasksManager(BrightloomLib::TasksManagerBase* tasksManager) override;

    void OnNavigatedTo(const engine::Boxed& arg) override;
    void OnNavigatedToCompleted() override;
    void OnNavigatedFrom() override;

protected:
    void Awake() override;
    // The back key is Done here, never a plain going back.
    void Update() override;

private:
    // The colours of the task, and its picture; none (logged) when the manager's answers are not a task the game
    // has, so the page draws freely instead.
    struct Task {
        engine::Texture* Picture = nullptr;
        std::vector<GameColor> Colors;
        GameTheme Theme = GameTheme::Aircraft;
        int Number = 0;
    };
    std::optional<Task> AskForTask(const engine::Boxed& arg);
    std::pair<engine::Texture*, std::vector<GameColor>> LoadTaskImage(GameTheme theme, int taskNumber);
    void OnHintTimerTick(engine::Object* sender, const engine::EventArgs& args);
    void OnBoardTouched();
    void OnDoneClicked(engine::Object* sender, const engine::EventArgs& args);
    void StopHint();

    engine::Ref<BrightloomLib::DispatcherTimer> _hintTimer;
};

} // namespace gridgami
