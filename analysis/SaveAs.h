#pragma once
// "Save as...": a copy of the open data file under a name the user chooses. The copy is
// byte for byte, so its seal still verifies.

#include <string>
#include <string_view>

namespace qv7 {

class Prompt;

inline constexpr char kSaveAsNameFormat[] = "%s_1";
inline constexpr char kSaveAsDefaultExtension[] = "dlg";
inline constexpr char kSaveAsFilter[] = "Quorvana7 files (*.dlg;)|*.dlg||";
inline constexpr char kErrBadFileExtension[] = "ERROR: Bad File Extension";
inline constexpr char kErrFileNotSaved[] = "Error : File not saved.";

// The name offered: the model name without blanks and "_1" ("KX420 -2" gives "KX420-2_1").
std::string DefaultSaveAsName(std::string_view modelName);

// Whether the chosen name ends in "txt" or "dlg" (in any case: the names come from a
// file dialog of a system that does not tell case apart).
bool HasDataFileExtension(std::string_view path);

enum class SaveAsStatus { Saved, BadExtension, NotSaved };

// Copies source to target, replacing target: the copy is written beside target and
// renamed over it only when complete, so a failed copy never leaves target half
// written. A bad extension and a failed copy are told; target is then unchanged.
SaveAsStatus SaveDataFileAs(const std::string& source, const std::string& target, Prompt& prompt);

} // namespace qv7
