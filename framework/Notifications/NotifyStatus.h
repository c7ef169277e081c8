#pragma once

namespace BrightloomLib {

// An optional notice counts towards the one optional popup a showing sequence allows; a required one does not.
enum class NotifyStatus { Optional = 0, Required = 1 };

} // namespace BrightloomLib
