#pragma once

namespace BrightloomLib {

class TasksManagerBase;

// A page a module host can drive: the host hands it the task manager that answers its questions and hears when
// the exercise is complete. The manager must be set before the page is navigated to.
class IModule {
public:
    virtual ~IModule() = default;
    // Null takes the manager away. Held weakly (as a Ref): the resource store or the host owns it.
    virtual void SetTasksManager(TasksManagerBase* tasksManager) = 0;
};

} // namespace BrightloomLib
