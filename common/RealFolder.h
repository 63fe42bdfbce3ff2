#pragma once
// Folders of the workspace that the program writes into must be the workspace's own: a
// symbolic link planted in place of one (after the instrument was registered, say) would
// send the user's data, and the program's writes, to wherever it points.

#include "common/Workspace.h"

#include <string_view>

namespace qv7 {

// True when every component of relative (a folder path inside the workspace, "/" between
// components) exists as a directory of its own, none of them a symbolic link.
bool IsRealFolder(const Workspace& workspace, std::string_view relative);

} // namespace qv7
