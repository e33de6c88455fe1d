/*
 * Builds the full paths of the saved game and the tutorial text inside the data folder.
 */
#include "data/GameConfig.h"

#include "platform/storage/DataFolder.h"

namespace Zellory {

std::string GameConfig::path() { return engine::DataFolder::Path() + "/jsonData.txt"; }

std::string GameConfig::tutorial() { return engine::DataFolder::Path() + "/tutorial.txt"; }

}  // namespace Zellory
