#pragma once

#include "engine/core/Boxed.h"
#include "engine/core/EventArgs.h"
#include "engine/core/Ref.h"
#include "framework/Pages/PageBase.h"
#include "game/Scripts/Pages/Drawing/ControllButtons/TaskButton.h"

#include <string>
#include <vector>

namespace engine {
template <class T>
class TypeBuilder;
}

namespace gridgami {

// The five task pictures of the current theme; a tap opens the drawing page copying that task, behind the
// loading page. The clicks are subscribed only while the page is shown. Main thread only.
class MenuTaskPage : public BrightloomLib::PageBase {
public:
    static void Reflect(engine::TypeBuilder<MenuTaskPage>& type);

    engine::Ref<BrightloomLib::PageBase> MainPage;
    std::vector<engine::Ref<TaskButton>> TaskButtonList;

    void OnNavigatedTo(const engine::Boxed& arg) override;
    void OnNavigatedToCompleted() override;
    void OnNavigatedFrom() override;

    // "1 THEME TASK", the drawing page's argument for copying that task.
    static std::string DrawingArgument(GameTheme theme, int taskNumber);

private:
    void OnButtonClick(engine::Object* sender, const engine::EventArgs& args);
};

} // namespace gridgami
