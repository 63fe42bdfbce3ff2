#pragma once
// The application lock: while the program is locked, the commands that change a logger or
// the stored data are disabled. The password and the lock state live in the two-line
// password file of the workspace as SHA-1 digests, never in plain text:
//   line 1: digest of the password, then 24 digits of the digest of a constant;
//   line 2: digest of the state marker ("lock = 574" unlocked, "lock = 86" locked), then
//           24 digits of the digest of a constant that tells which operation wrote it.
// Only the first 40 digits of a line are ever compared; the 24 after them are written as
// the Windows program wrote them, so that files move between the two unchanged.

#include <string>
#include <string_view>

namespace qv7 {

class Prompt;
class Workspace;

// The dialogs take at most this many characters.
inline constexpr std::size_t kMaxPasswordLength = 8;
inline constexpr char kDefaultPassword[] = "trivolka";
// The older plain password file: the password written backwards, then the state marker.
inline constexpr char kOldPasswordFile[] = "user_psw.txt";
inline constexpr char kUnlockedMarker[] = "lock = 574";
inline constexpr char kLockedMarker[] = "lock = 86";

// The constants whose digests give the 24-digit suffixes.
namespace lock_suffix {
inline constexpr char kPassword[] = "mzkqrvnbtlwpfxa";       // line 1; line 2 of Lock
inline constexpr char kPasswordChange[] = "vbqmtrzlkpwsxde"; // line 2 of a change, conversion
inline constexpr char kUnlock[] = "pwlxtqzmrkdvbnc";         // line 2 of Unlock
} // namespace lock_suffix

// The 40 upper-case digits of the SHA-1 digest of text.
std::string DigestText(std::string_view text);
// The first 24 digits of the digest of a suffix constant.
std::string DigestSuffix(std::string_view constant);
// Line 1 for a password, without its line end.
std::string PasswordLine(std::string_view password);
// Line 2 for a state marker written with a suffix constant, without its line end.
std::string StateLine(std::string_view marker, std::string_view suffixConstant);
// The password line of the password file installed with the program.
std::string DefaultPasswordLine();
// The whole password file as it is installed: the default password, unlocked.
std::string DefaultPasswordFileText();

// Whether a state line (as read) says unlocked: its first 40 characters, after its
// trailing blanks are gone, are the digest of the unlocked marker.
bool StateLineUnlocks(std::string_view line);
// Whether a password line (as read) holds the digest of password in its first 40
// characters. Case counts; an empty password is a text like any other.
bool PasswordLineMatches(std::string_view line, std::string_view password);

// The old plain file's two lines turned into the password file's text.
std::string ConvertedPasswordFileText(std::string_view oldLine1, std::string_view oldLine2);

class ApplicationLock {
  public:
    // Start-up: converts an old plain password file if there is one, then reads the state.
    // A password file that cannot be read leaves the program locked.
    void start(const Workspace& workspace);

    bool isUnlocked() const { return unlocked_; }

    enum class LockResult {
        Locked,
        Declined,               // the user said No to the confirmation
        ChangePasswordAccepted, // the default password: the user wants to change it first
        OpenFailed,             // shown; the program stays (or becomes) unlocked
        CreateFailed,           // shown; nothing changed
    };
    // "Lock Program": asks for confirmation and, with the default password, offers to
    // change it first; the caller then opens the password change.
    LockResult lock(const Workspace& workspace, Prompt& prompt);

    enum class UnlockResult {
        Unlocked,
        Incorrect,    // shown; the program stays locked
        OpenFailed,   // shown; nothing changed
        CreateFailed, // shown; unlocked for this run, but the file still says locked
    };
    // "UnLock Program" with the typed password (empty after Cancel).
    UnlockResult unlock(const Workspace& workspace, std::string_view password, Prompt& prompt);

    enum class ChangeResult {
        Changed,
        Mismatch,   // shown; the dialog stays open
        OpenFailed, // shown; nothing changed
    };
    // "Mod. Progr. Password": the new password and its retyped copy. The state in memory
    // is not changed; the file says unlocked afterwards.
    ChangeResult changePassword(const Workspace& workspace, std::string_view password,
                                std::string_view retyped, Prompt& prompt);

    // Whether password is the one of the password file (the command line asks for it
    // before a change); false when the file cannot be read.
    static bool PasswordIsCurrent(const Workspace& workspace, std::string_view password);

  private:
    bool unlocked_ = false;
};

} // namespace qv7
