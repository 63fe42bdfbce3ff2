/*
 * Runs the installer's two windowless jobs, an unattended installation and an uninstall, and turns
 * their results into exit codes with messages on the given stream. The unattended run first makes
 * sure the target folder is new or empty. It then drives InstallCopier through a PrintedFailures
 * observer, so only failure texts reach the stream. The uninstall run reports each leftover path
 * from Uninstall on a line of its own.
 */
#include "installer/SetupRuns.h"

#include "installer/InstallCopier.h"
#include "installer/InstallNames.h"
#include "installer/UninstallList.h"

#include <cstdio>
#include <string>

namespace qv7::setup {

namespace fs = std::filesystem;

namespace {

// An observer that prints each failure message on a line of its own and ignores the copy progress.
class PrintedFailures : public InstallObserver {
  public:
    explicit PrintedFailures(std::ostream& errors) : errors_(errors) {}
    void copying(const std::string&) override {}
    void advanced() override {}
    void failed(const std::string& message) override { errors_ << message << '\n'; }

  private:
    std::ostream& errors_;
};

// Fills up to two %s in format; each %s takes two characters of the format, so the output never
// outgrows format plus a plus b, and the 16 spare bytes leave room for the terminating NUL. A
// format with one %s ignores b.
std::string Format(const char* format, const std::string& a, const std::string& b = {}) {
    std::string text(std::char_traits<char>::length(format) + a.size() + b.size() + 16, '\0');
    const int n = std::snprintf(text.data(), text.size(), format, a.c_str(), b.c_str());
    // The string shrinks to the printed length, or to empty if snprintf reports an error.
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return text;
}

} // namespace

int RunUnattendedInstall(const SetupOptions& options, const InstallSources& sources,
                         std::ostream& errors) {
    const fs::path folder = options.target;
    std::error_code error;
    switch (CreateInstallFolder(folder)) {
    case FolderCreation::Created:
        break;
    case FolderCreation::Exists:
        // With the error_code overload, a failed check returns false, so a folder that cannot be
        // inspected is refused like a non-empty one.
        if (!fs::is_empty(folder, error)) {
            errors << Format(kUnattendedFolderExists, folder.string()) << '\n';
            return 2;
        }
        break;
    case FolderCreation::Failed:
        errors << kFolderCreateFailed << '\n';
        return 2;
    }
    InstallCopier copier(sources, folder, options.language);
    PrintedFailures printed(errors);
    // Both steps run even when the copy fails, and their failure counts add up.
    const int failures = copier.copy(printed) + copier.finish(options.desktopShortcut, printed);
    if (failures == 0)
        return 0;
    // Three failed steps, for example, print "Installation incomplete: 3 step(s) failed" and exit
    // with 1.
    errors << Format(kUnattendedIncomplete, std::to_string(failures)) << '\n';
    return 1;
}

int RunUninstall(const fs::path& installFolder, std::ostream& errors) {
    const UninstallOutcome outcome = Uninstall(installFolder);
    if (!outcome.listFound) {
        // Without the list nothing is removed, hence exit code 2.
        errors << Format(kNoUninstallList, installFolder.string(), names::kUninstallList) << '\n';
        return 2;
    }
    for (const auto& problem : outcome.problems)
        errors << Format(kNotRemoved, problem.path.string(), problem.reason) << '\n';
    return outcome.problems.empty() ? 0 : 1;
}

} // namespace qv7::setup
