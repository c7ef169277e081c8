/*
 * Opens and closes a drawing visit and runs the idle hint. On arrival it asks the task manager for
 * a task, hands the result to the picture, the colour buttons and the celebration, and then gives
 * the controller the callback that ends the game. An empty task stands for free drawing all the
 * way through. Awake sets up one looping timer that later visits start again, and board touches
 * restart it. Handlers added on arrival are taken off on leaving, so visits don't pile them up.
 */
#include "game/Scripts/Pages/Drawing/DrawingPage.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/reflection/TypeBuilder.h"
#include "engine/render/Texture.h"
#include "engine/scene/Transform.h"
#include "framework/Application/EntryPointBase.h"
#include "framework/ResourcesLoader/ResourcesLoaderBase.h"
#include "game/Scripts/Application.h"
#include "game/Scripts/GameConsts.h"
#include "game/Scripts/MediaPlayer.h"
#include "game/Scripts/Pages/Drawing/ControllButtons/ColorButtonSet.h"
#include "game/Scripts/Pages/Drawing/CopyCelebration.h"
#include "game/Scripts/Pages/Drawing/DataManager.h"
#include "game/Scripts/Pages/Drawing/DrawingPageController.h"
#include "game/Scripts/Pages/Drawing/DrawingPageLayout.h"
#include "game/Scripts/Pages/Drawing/DrawingSheet.h"
#include "game/Scripts/Pages/Drawing/MouseController.h"
#include "widgets/core/TextureWidget.h"

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace gridgami {
namespace {

// The two answers of GetDrawingMode that AskForTask accepts; any other number is logged and
// treated as free drawing.
constexpr int FreeDrawingMode = 0;
constexpr int CopyTaskMode = 1;

// Does nothing when there is no player or when EnableBackgroundMusic answers false, so callers
// need not check either.
void PlayMusic(std::string_view name) {
    MediaPlayer* player = Application::AppMediaPlayer.get();
    if (player && player->EnableBackgroundMusic())
        player->PlaySound(name, true, true);
}

} // namespace

void DrawingPage::Reflect(engine::TypeBuilder<DrawingPage>& type) {
    type.Field("TaskToDraw", &DrawingPage::TaskToDraw)
        .Field("DrawingSheet", &DrawingPage::DrawingSheet)
        .Field("DrawingPageController", &DrawingPage::DrawingPageController)
        .Field("ColorButtonSet", &DrawingPage::ColorButtonSet)
        .Field("HandHint", &DrawingPage::HandHint)
        .Field("MouseController", &DrawingPage::MouseController)
        .Field("Layout", &DrawingPage::Layout)
        .Field("CopyCelebration", &DrawingPage::CopyCelebration)
        .Field("GridgamiTasksManager", &DrawingPage::GridgamiTasksManager)
        .Lookup("_hintTimer", &DrawingPage::_hintTimer);
}

// A dynamic_cast of null gives null, so null passes the check and clears the manager. A manager of
// another type throws before the assignment, which leaves the earlier one in place.
void DrawingPage::SetTasksManager(BrightloomLib::TasksManagerBase* tasksManager) {
    auto* manager = dynamic_cast<gridgami::GridgamiTasksManager*>(tasksManager);
    if (tasksManager && !manager)
        throw std::bad_cast();
    GridgamiTasksManager = manager;
}

void DrawingPage::Awake() {
    PageBase::Awake();
    // A timer already on the object is used again instead of adding a second one.
    BrightloomLib::DispatcherTimer* timer = GetSceneObject().GetComponent<BrightloomLib::DispatcherTimer>();
    if (!timer)
        timer = &GetSceneObject().AddComponent<BrightloomLib::DispatcherTimer>();
    _hintTimer = timer;
    timer->Interval = engine::TimeSpan::FromSeconds(HintIntervalSeconds);
    // Only Awake sets the timer up, and OnNavigatedTo merely calls Begin on it again, so it has to
    // outlast the object being disabled.
    timer->DestroyOnDisable = false;
    timer->IsLooped = true;
    timer->Tick.Add(this, &DrawingPage::OnHintTimerTick);
    timer->Begin();
    if (gridgami::MouseController* board = MouseController.Get())
        board->OnDrawAction.Add(this, &DrawingPage::OnBoardTouched);
}

// Begin is called again so that the ten seconds count from this touch: after a touch at second 9
// the hand is due at second 19.
void DrawingPage::OnBoardTouched() {
    StopHint();
    if (BrightloomLib::DispatcherTimer* timer = _hintTimer.Get())
        timer->Begin();
}

void DrawingPage::StopHint() {
    if (BrightloomLib::TapHandHint* hint = HandHint.Get())
        hint->Stop();
}

void DrawingPage::OnHintTimerTick(engine::Object*, const engine::EventArgs&) {
    const gridgami::MouseController* board = MouseController.Get();
    BrightloomLib::TapHandHint* hint = HandHint.Get();
    const gridgami::DrawingPageController* controller = DrawingPageController.Get();
    // A tick that falls while the board is restricted is dropped, not put off; the timer loops, so
    // the next chance comes one interval later.
    if (!board || board->RestrictToDraw || !hint || !controller || !controller->ButtonDone)
        return;
    // Read at each tick, so the hand goes to where the button stands at that moment. Only x and y
    // are used.
    const engine::Vector3 done = controller->ButtonDone->GetTransform().Position();
    hint->Init({0, 0}, {done.x, done.y}, engine::TimeSpan::FromSeconds(HintMovingSeconds), false);
    hint->Play();
}

// Only puts the hand away. The controller has its own handler on the same button, and that one
// does the work of Done.
void DrawingPage::OnDoneClicked(engine::Object*, const engine::EventArgs&) {
    StopHint();
}

void DrawingPage::Update() {
    if (!engine::Input::GetKeyDown(engine::Key::Escape))
        return;
    // No click is raised on this path, so OnDoneClicked does not run and the hand must be put away
    // here.
    StopHint();
    if (gridgami::DrawingPageController* controller = DrawingPageController.Get())
        controller->OnDoneButtonClick(this, engine::EventArgs::Empty);
}

void DrawingPage::OnNavigatedTo(const engine::Boxed& arg) {
    PageBase::OnNavigatedTo(arg);
    if (DrawingPageLayout* layout = Layout.Get())
        layout->Fit();
    // From here on an empty task means free drawing, whether it was asked for or is the fallback
    // after an error.
    const std::optional<Task> task = AskForTask(arg);
    if (engine::SceneObject* picture = TaskToDraw.Get()) {
        picture->SetActive(task.has_value());
        // The texture is set to null for free drawing as well, so the picture of an earlier task
        // does not stay on the widget.
        if (auto* widget = picture->GetComponent<widgets::TextureWidget>())
            widget->Texture = task ? task->Picture : nullptr;
    }
    if (gridgami::ColorButtonSet* colors = ColorButtonSet.Get())
        colors->Init(task ? std::optional(task->Colors) : std::nullopt);
    if (gridgami::CopyCelebration* celebration = CopyCelebration.Get()) {
        if (task)
            celebration->SetTask(task->Theme, task->Number);
        else
            celebration->ClearTask();
    }
    PlayMusic(MediaPlayer::MainMenuSound);
    gridgami::DrawingPageController* controller = DrawingPageController.Get();
    if (!controller) {
        engine::Log::Error("The drawing page '" + GetSceneObject().Path() + "' has no DrawingPageController.");
        return;
    }
    // The callback holds its own reference to the manager instead of the page, and tests it when
    // it runs, since that may be much later.
    engine::AssetRef<gridgami::GridgamiTasksManager> manager = GridgamiTasksManager;
    controller->Init([manager] {
        if (manager)
            manager->OnGameFinish();
    });
    if (controller->ButtonDone)
        controller->ButtonDone->Click.Add(this, &DrawingPage::OnDoneClicked);
    // Besides choosing the square, this puts the sheet into drawing mode and refreshes both button
    // sets, so an eraser left on from an earlier visit is switched off.
    controller->OnFigureChanged(GameFigure::SmallSquare);
    if (BrightloomLib::DispatcherTimer* timer = _hintTimer.Get())
        timer->Begin();
}

// Free mode returns empty without a log line. Bad answers are thrown as std::invalid_argument, so
// that one handler logs them together with the argument; an invalid_argument thrown by the manager
// itself ends the same way, while other exception types pass through to the caller.
std::optional<DrawingPage::Task> DrawingPage::AskForTask(const engine::Boxed& arg) {
    gridgami::GridgamiTasksManager* manager = GridgamiTasksManager.Get();
    if (!manager) {
        engine::Log::Error("The drawing page '" + GetSceneObject().Path() +
                           "' has no task manager; it opens free drawing.");
        return std::nullopt;
    }
    manager->SetPageBase(this);
    try {
        const int mode = manager->GetDrawingMode(arg);
        if (mode == FreeDrawingMode)
            return std::nullopt;
        if (mode != CopyTaskMode)
            throw std::invalid_argument("drawing mode " + std::to_string(mode) + " is neither 0 nor 1");
        const GameTheme theme = manager->GetDrawingTheme(arg);
        const int taskNumber = manager->GetTaskNumber(arg);
        // Checked before the number is used for a path or a key: 0 would give the key -1, and 6
        // the key 5, which no row has.
        if (taskNumber < 1 || taskNumber > TasksPerTheme)
            throw std::invalid_argument("task number " + std::to_string(taskNumber) + " is not from 1 to 5");
        auto [picture, colors] = LoadTaskImage(theme, taskNumber);
        if (!picture)
            throw std::invalid_argument("the task picture of " + ToString(theme) + " " + std::to_string(taskNumber) +
                                        " is missing");
        return Task{picture, std::move(colors), theme, taskNumber};
    } catch (const std::invalid_argument& error) {
        engine::Log::Error("The drawing page cannot open " + arg.ToDebugString() + " (" + error.what() +
                           "); it opens free drawing.");
        return std::nullopt;
    }
}

// The file name takes the task number as it is, while the colour table wants it less one: task 3
// loads the picture numbered 3 and looks up key 2. A null picture is the one sign of failure,
// whether the loader, the texture or the colour row is lacking, and AskForTask turns it into free
// drawing.
std::pair<engine::Texture*, std::vector<GameColor>> DrawingPage::LoadTaskImage(GameTheme theme, int taskNumber) {
    const std::string lower = ToLowerString(theme);
    const std::string path = GameConsts::Format(GameConsts::DrawingTasksPathExp, lower) +
                             GameConsts::Format(GameConsts::DrawingTaskExp, lower, taskNumber);
    BrightloomLib::ResourcesLoaderBase* loader = BrightloomLib::EntryPointBase::ResourcesLoader.get();
    engine::Texture* texture = loader ? loader->Load<engine::Texture>(path) : nullptr;
    const auto colors = DataManager::GamesColorsData.find({static_cast<std::int32_t>(theme), taskNumber - 1});
    if (colors == DataManager::GamesColorsData.end())
        return {nullptr, {}};
    return {texture, colors->second};
}

void DrawingPage::OnNavigatedToCompleted() {
    PageBase::OnNavigatedToCompleted();
    if (gridgami::MouseController* board = MouseController.Get())
        board->InitController();
    // This only starts a routine whose first step is a wait, so nothing of the question is built
    // during this call.
    if (gridgami::DrawingPageController* controller = DrawingPageController.Get())
        controller->PrepareSavePopUp();
}

void DrawingPage::OnNavigatedFrom() {
    StopHint();
    gridgami::DrawingPageController* controller = DrawingPageController.Get();
    // Matches the Add in OnNavigatedTo; without it a second visit would leave two handlers on the
    // button. The controller takes off its own handler in OnDisable.
    if (controller && controller->ButtonDone)
        controller->ButtonDone->Click.Remove(this, &DrawingPage::OnDoneClicked);
    PlayMusic(MediaPlayer::MenuModeSound);
    PageBase::OnNavigatedFrom();
}

} // namespace gridgami
