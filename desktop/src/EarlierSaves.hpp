// Versions before this one kept the saves one folder deeper, in a folder
// "cloudbreaker" inside today's data folder (~/.local/share/cloudbreaker/
// cloudbreaker/). The first start that holds today's folder moves them up,
// losing nothing, and never while a running copy holds the earlier folder.
#pragma once

#include <string>

namespace desktop {

// Where earlier versions saved, for today's data folder.
std::string earlierSavesFolder(const std::string& dataFolder);

enum class EarlierSaves {
    None,   // there is no earlier folder
    Moved,  // its files are in the data folder now, and it is gone
    Kept,   // the data folder holds saves of its own: both are left as they are
    InUse,  // a running copy holds the earlier folder (or it cannot be locked): nothing moved
    Failed, // a file could not be moved: what moved stays moved, the rest where it was
};

// Moves the files of the earlier folder into dataFolder, whose lock
// (DataFolderLock) the caller holds. For InUse and Failed, problem says
// why, as the earlier folder's lock or the failed move put it.
EarlierSaves moveEarlierSaves(const std::string& dataFolder, std::string& problem);

} // namespace desktop
