/*
 * Turns the command line into a SetupOptions. The loop reads each argument and its value, and the
 * mode checks then decide between uninstall, wizard and unattended. Any usage outside these
 * returns with error set and the other fields as far as they were read.
 */
#include "installer/SetupOptions.h"

#include "installer/InstallNames.h"

namespace qv7::setup {

SetupOptions ParseSetupOptions(const std::vector<std::string>& arguments) {
    SetupOptions options;
    bool languageGiven = false;
    auto fail = [&options](std::string message) {
        options.error = std::move(message);
        return options;
    };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool hasValue = i + 1 < arguments.size();
        // --help counts only as the sole argument; alongside others it is an unknown argument.
        if (argument == "--help" && arguments.size() == 1) {
            options.help = true;
        } else if (argument == "--unattended") {
            options.unattended = true;
        } else if (argument == "--desktop-shortcut") {
            options.desktopShortcut = true;
        } else if (argument == "--lang" || argument == "--target" ||
                   argument == names::kUninstallOption) {
            if (!hasValue || arguments[i + 1].empty())
                return fail(argument + " needs a value");
            const std::string& value = arguments[++i];
            if (argument == "--lang") {
                if (value != "en" && value != "it")
                    return fail("--lang is en or it, not " + value);
                options.language = value == "en" ? Language::English : Language::Italian;
                languageGiven = true;
            } else {
                // --target and --uninstall share the target field, so only one of them may appear,
                // and only once.
                if (!options.target.empty())
                    return fail("one installation folder only");
                options.target = value;
                if (argument == names::kUninstallOption)
                    options.mode = SetupOptions::Mode::Uninstall;
            }
        } else {
            return fail("unknown argument " + argument);
        }
    }
    // An uninstall accepts --lang and --unattended but no desktop shortcut; for example,
    // --uninstall /home/u/Quorvana7 --lang it gives Uninstall in Italian.
    if (options.mode == SetupOptions::Mode::Uninstall) {
        if (options.desktopShortcut)
            return fail("--desktop-shortcut is for an installation");
        return options;
    }
    // Without --unattended only --help is allowed, and the wizard asks for the rest.
    if (!options.unattended) {
        if (!options.target.empty() || languageGiven || options.desktopShortcut)
            return fail("--lang, --target and --desktop-shortcut need --unattended");
        return options;
    }
    if (!languageGiven || options.target.empty())
        return fail("--unattended needs --lang and --target");
    options.mode = SetupOptions::Mode::Unattended;
    return options;
}

} // namespace qv7::setup
