/*
 * Holds the fixed messages, questions and labels of the application lock and its two password
 * dialogs, kept letter for letter as users see them, so they are not to be reworded.
 */
#pragma once
// Texts of the application lock, letter for letter as the program shows them.

namespace qv7::texts {

inline constexpr char kConfirmLock[] = "WARNING: Confirm locking Quorvana7 application ?";
inline constexpr char kLockOpenError[] = "ERROR: Unable to open Password file.\t\nLoocked fail";
// Asked when locking with the default password. The text names that password, so a change of the
// default needs this text changed too.
inline constexpr char kDefaultPasswordQuestion[] =
    "WARNING:\nYou are locking the software with default password (trivolka).\nTo have higher "
    "security level please change default password with your own password.\nDo you want to "
    "change password now?";
inline constexpr char kPasswordFileCreateError[] = "ERROR: Unable to create Password file";
inline constexpr char kUnlockOpenError[] = "ERROR: Unable to open password file.\nUnlocked denied.";
inline constexpr char kPasswordIncorrect[] =
    "ERROR: Password Incorrect.Check if CAPS LOCK is activated";
// Shown by the password-change dialog when the two entries differ; the dialog then stays open.
inline constexpr char kPasswordsDiffer[] =
    "Error: Password and Retype Password are different.Please retype password";
inline constexpr char kPasswordFileOpenError[] = "ERROR: Unable to open password file";

// The two dialogs.
inline constexpr char kPasswordDlgTitle[] = "Password";
inline constexpr char kPasswordDlgLabel[] = "Insert Current Password";
inline constexpr char kModPswDlgTitle[] = "Mod. Progr. Password";
// The label states a cap of eight characters, while the entry limit comes from kMaxPasswordLength;
// the two must agree.
inline constexpr char kModPswNewLabel[] = "New Password ( Max 8 characters)";
inline constexpr char kModPswRetypeLabel[] = "Retype Password";

} // namespace qv7::texts
