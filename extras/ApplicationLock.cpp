#include "extras/ApplicationLock.h"

#include "common/AppTexts.h"
#include "common/AtomicFile.h"
#include "common/Prompt.h"
#include "common/Sha1.h"
#include "common/TextStream.h"
#include "common/TextTrim.h"
#include "common/Workspace.h"
#include "common/WorkspaceNames.h"
#include "extras/LockTexts.h"

#include <algorithm>
#include <cstdio>
#include <optional>

namespace qv7 {

namespace {

// The Windows program read both lines into buffers of 128 characters.
constexpr std::size_t kLineLimit = 127;
// The hex digits in a SHA-1 digest; only this prefix of a line is ever compared.
constexpr std::size_t kDigestLength = 40;
constexpr std::size_t kSuffixLength = 24;

// Drops trailing blanks and line ends, so a line read with a CR or trailing spaces still compares
// by its first 40 characters.
std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && IsBlankOrLineEnd(s.back()))
        s.remove_suffix(1);
    return s;
}

struct PasswordFileLines {
    std::string line1;
    std::string line2;
};

// The first two lines of a file, each cut to the length the program reads; nullopt when
// the file cannot be read.
std::optional<PasswordFileLines> ReadTwoLines(const std::string& path) {
    TextFileReader reader;
    if (!reader.open(path))
        return std::nullopt;
    PasswordFileLines lines;
    reader.readLine(lines.line1);
    reader.readLine(lines.line2);
    if (reader.failed())
        return std::nullopt;
    // Lines longer than 127 characters are cut as the fixed buffers cut them; a 64-character line
    // is left untouched.
    lines.line1.resize(std::min(lines.line1.size(), kLineLimit));
    lines.line2.resize(std::min(lines.line2.size(), kLineLimit));
    return lines;
}

std::string FileText(std::string_view line1, std::string_view line2) {
    return std::string(line1) + "\n" + std::string(line2) + "\n";
}

std::string PasswordFilePath(const Workspace& workspace) {
    return workspace.path(names::kPasswordFile);
}

} // namespace

std::string DigestText(std::string_view text) {
    return Sha1Hex(text);
}

std::string DigestSuffix(std::string_view constant) {
    return Sha1Hex(constant).substr(0, kSuffixLength);
}

std::string PasswordLine(std::string_view password) {
    return DigestText(password) + DigestSuffix(lock_suffix::kPassword);
}

std::string StateLine(std::string_view marker, std::string_view suffixConstant) {
    return DigestText(marker) + DigestSuffix(suffixConstant);
}

std::string DefaultPasswordLine() {
    return PasswordLine(kDefaultPassword);
}

std::string DefaultPasswordFileText() {
    return FileText(DefaultPasswordLine(),
                    StateLine(kUnlockedMarker, lock_suffix::kPasswordChange));
}

// A line shorter than 40 characters never matches, because substr then returns the whole short
// line. Whatever follows the first 40 characters is ignored, so the operation that wrote the line
// does not matter.
bool StateLineUnlocks(std::string_view line) {
    return TrimRight(line).substr(0, kDigestLength) == DigestText(kUnlockedMarker);
}

bool PasswordLineMatches(std::string_view line, std::string_view password) {
    return TrimRight(line).substr(0, kDigestLength) == DigestText(password);
}

std::string ConvertedPasswordFileText(std::string_view oldLine1, std::string_view oldLine2) {
    std::string password(TrimRight(oldLine1));
    std::reverse(password.begin(), password.end());
    return FileText(PasswordLine(password),
                    StateLine(TrimRight(oldLine2), lock_suffix::kPasswordChange));
}

void ApplicationLock::start(const Workspace& workspace) {
    const std::string oldPath = workspace.path(kOldPasswordFile);
    if (const auto old = ReadTwoLines(oldPath)) {
        // The old file goes only once its password is safe in the new one.
        if (WriteTextFileAtomically(PasswordFilePath(workspace),
                                    ConvertedPasswordFileText(old->line1, old->line2)))
            std::remove(oldPath.c_str());
    }
    // The file is read after the conversion, so a converted state is the one that counts; an
    // unreadable file means locked.
    const auto lines = ReadTwoLines(PasswordFilePath(workspace));
    unlocked_ = lines && StateLineUnlocks(lines->line2);
}

ApplicationLock::LockResult ApplicationLock::lock(const Workspace& workspace, Prompt& prompt) {
    if (!prompt.askYesNo(texts::kConfirmLock, texts::kProductName, PromptIcon::Question))
        return LockResult::Declined;
    const auto lines = ReadTwoLines(PasswordFilePath(workspace));
    if (!lines) {
        prompt.message(texts::kLockOpenError, PromptIcon::Stop);
        unlocked_ = true;
        return LockResult::OpenFailed;
    }
    const std::string_view line1 = Trim(lines->line1);
    // This is asked before anything is written, so accepting the change leaves the file untouched.
    if (line1 == DefaultPasswordLine() &&
        prompt.askYesNo(texts::kDefaultPasswordQuestion, texts::kProductName,
                        PromptIcon::Exclamation))
        return LockResult::ChangePasswordAccepted;
    if (!WriteTextFileAtomically(
            PasswordFilePath(workspace),
            FileText(line1, StateLine(kLockedMarker, lock_suffix::kPassword)))) {
        prompt.message(texts::kPasswordFileCreateError, PromptIcon::Stop);
        return LockResult::CreateFailed;
    }
    // The state is set only after a successful write, so CreateFailed leaves this run's state as
    // it was.
    unlocked_ = false;
    return LockResult::Locked;
}

ApplicationLock::UnlockResult ApplicationLock::unlock(const Workspace& workspace,
                                                      std::string_view password, Prompt& prompt) {
    const auto lines = ReadTwoLines(PasswordFilePath(workspace));
    if (!lines) {
        prompt.message(texts::kUnlockOpenError, PromptIcon::Stop);
        return UnlockResult::OpenFailed;
    }
    if (!PasswordLineMatches(lines->line1, password)) {
        prompt.message(texts::kPasswordIncorrect, PromptIcon::Stop);
        unlocked_ = false;
        return UnlockResult::Incorrect;
    }
    unlocked_ = true;
    if (!WriteTextFileAtomically(
            PasswordFilePath(workspace),
            FileText(PasswordLine(password), StateLine(kUnlockedMarker, lock_suffix::kUnlock)))) {
        prompt.message(texts::kPasswordFileCreateError, PromptIcon::Stop);
        return UnlockResult::CreateFailed;
    }
    return UnlockResult::Unlocked;
}

ApplicationLock::ChangeResult ApplicationLock::changePassword(const Workspace& workspace,
                                                              std::string_view password,
                                                              std::string_view retyped,
                                                              Prompt& prompt) {
    // The two texts are compared as typed, without trimming; two equal empty texts pass and set an
    // empty password.
    if (password != retyped) {
        prompt.message(texts::kPasswordsDiffer, PromptIcon::Stop);
        return ChangeResult::Mismatch;
    }
    if (!WriteTextFileAtomically(
            PasswordFilePath(workspace),
            FileText(PasswordLine(password),
                     StateLine(kUnlockedMarker, lock_suffix::kPasswordChange)))) {
        prompt.message(texts::kPasswordFileOpenError, PromptIcon::Stop);
        return ChangeResult::OpenFailed;
    }
    return ChangeResult::Changed;
}

bool ApplicationLock::PasswordIsCurrent(const Workspace& workspace, std::string_view password) {
    const auto lines = ReadTwoLines(PasswordFilePath(workspace));
    return lines && PasswordLineMatches(lines->line1, password);
}

} // namespace qv7
