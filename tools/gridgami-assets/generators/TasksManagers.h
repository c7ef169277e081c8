#pragma once

#include "tools/gridgami-assets/generators/BuildContext.h"

namespace gridgami::pipeline {

// Every task manager asset (.asset) under assets/TasksManagers goes into the pack unchanged at
// "TasksManagers/<the same relative path>". Checks that each is a JSON object naming its "type"; the game's loader
// checks the type and the fields. Throws PipelineError naming the file.
void AddTasksManagers(BuildContext& context);

} // namespace gridgami::pipeline
