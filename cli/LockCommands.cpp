// The application lock: lock, unlock and the password change, as the Option menu's
// commands do. Each run of the command line reads the lock's state from the password
// file, so these commands change the file and nothing else.

#include "analysis/AppState.h"
#include "cli/CliArguments.h"
#include "cli/CliCommands.h"
#include "common/Codepage.h"
#include "common/ConsolePrompt.h"
#include "common/Format.h"
#include "extras/ApplicationLock.h"
#include "extras/LockTexts.h"

#include <cstdio>
#include <cstring>

namespace qv7::cli {

namespace {

inline constexpr char kUnlockUsage[] = "unlock takes [--password P]";
inline constexpr char kPasswdUsage[] = "passwd takes --new P [--password OLD]";
inline constexpr char kPasswordTooLong[] = "the new password is longer than 8 characters";
inline constexpr char kNotLocked[] = "unlock: the program is not locked";
inline constexpr char kChangeDefaultFirst[] =
    "The program is not locked: change the default password first (passwd --new P), then "
    "lock it.";
inline constexpr char kAskPassword[] = "Insert Current Password: ";

// A password from standard input, as typed in the password dialog; the end of input is
// the empty text, as the dialog's Cancel gives.
std::string ReadPassword() {
    std::fputs(kAskPassword, stderr);
    char line[256];
    if (!std::fgets(line, sizeof line, stdin))
        return {};
    line[std::strcspn(line, "\r\n")] = '\0';
    return Utf8ToCp1252(line);
}

int RunLock(CliContext& ctx) {
    if (!NoArguments(ctx))
        return kExitUsage;
    if (RefusedWhileLocked(ctx, "lock"))
        return kExitFailed;
    switch (ctx.app.lock.lock(ctx.app.workspace, ctx.prompt)) {
    case ApplicationLock::LockResult::Locked:
        std::fprintf(ctx.out, "Locked\n");
        return kExitSuccess;
    case ApplicationLock::LockResult::ChangePasswordAccepted:
        ctx.prompt.message(kChangeDefaultFirst, PromptIcon::Information);
        return kExitFailed;
    default:
        return kExitFailed;
    }
}

int RunUnlock(CliContext& ctx) {
    const auto parsed = ParseArguments(ctx.options.arguments, {{}, {"--password"}});
    if (!parsed.arguments) {
        Complain(kUnlockUsage);
        return kExitUsage;
    }
    StartWorkspace(ctx);
    if (IsProgramUnlocked(ctx.app)) {
        Complain(kNotLocked);
        return kExitFailed;
    }
    const std::string* given = parsed.arguments->value("--password");
    const std::string password = given ? Utf8ToCp1252(*given) : ReadPassword();
    if (ctx.app.lock.unlock(ctx.app.workspace, password, ctx.prompt) !=
        ApplicationLock::UnlockResult::Unlocked)
        return kExitFailed;
    std::fprintf(ctx.out, "Unlocked\n");
    return kExitSuccess;
}

int RunPasswd(CliContext& ctx) {
    const auto parsed = ParseArguments(ctx.options.arguments, {{}, {"--new", "--password"}});
    const std::string* fresh = parsed.arguments ? parsed.arguments->value("--new") : nullptr;
    if (!fresh) {
        Complain(kPasswdUsage);
        return kExitUsage;
    }
    const std::string password = Utf8ToCp1252(*fresh);
    if (password.size() > kMaxPasswordLength) {
        Complain(kPasswordTooLong);
        return kExitUsage;
    }
    if (RefusedWhileLocked(ctx, "passwd"))
        return kExitFailed;
    // The window lets whoever sits at an unlocked program change the password; a command
    // line may be run by anybody, so it asks for the current one first.
    const std::string* old = parsed.arguments->value("--password");
    const std::string current = old ? Utf8ToCp1252(*old) : ReadPassword();
    if (!ApplicationLock::PasswordIsCurrent(ctx.app.workspace, current)) {
        ctx.prompt.message(texts::kPasswordIncorrect, PromptIcon::Stop);
        return kExitFailed;
    }
    if (ctx.app.lock.changePassword(ctx.app.workspace, password, password, ctx.prompt) !=
        ApplicationLock::ChangeResult::Changed)
        return kExitFailed;
    std::fprintf(ctx.out, "Password changed\n");
    return kExitSuccess;
}

} // namespace

const std::vector<CliCommand>& LockCommands() {
    static const std::vector<CliCommand> commands = {
        {"lock", "", "lock the program, as \"Lock Program\" does", RunLock},
        {"unlock", "[--password P]",
         "unlock the program (the password is read from standard input when not given)", RunUnlock},
        {"passwd", "--new P [--password OLD]",
         "change the program's password (the current one is read from standard input when "
         "not given)",
         RunPasswd},
    };
    return commands;
}

} // namespace qv7::cli
