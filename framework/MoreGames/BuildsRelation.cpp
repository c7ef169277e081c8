/*
 * Holds the shared relation table, empty until a catalogue is read.
 */
#include "framework/MoreGames/BuildsRelation.h"

namespace BrightloomLib {

std::map<std::string, BuildsRelation, std::less<>> BuildsRelation::AllBuilds;

} // namespace BrightloomLib
