// quorvana7-cli: Quorvana7's operations for scripts and scheduled work.

#include "cli/CliCommands.h"
#include "cli/CliOptions.h"
#include "common/ConsolePrompt.h"
#include "analysis/AppState.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

using namespace qv7;
using namespace qv7::cli;

int main(int argc, char** argv) {
    // The program name is skipped; only the arguments are parsed.
    const auto parsed = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::fprintf(stderr, "quorvana7-cli: %s (see --help)\n", parsed.error.c_str());
        return kExitUsage;
    }
    const CliOptions& options = *parsed.options;
    // Help is checked before the command, so --help works without one.
    if (options.help) {
        PrintUsage(stdout);
        return kExitSuccess;
    }
    const auto& commands = Commands();
    // Commands are matched by exact name.
    const auto command = std::find_if(commands.begin(), commands.end(), [&](const CliCommand& c) {
        return c.name == options.command;
    });
    if (options.command.empty() || command == commands.end()) {
        if (options.command.empty())
            std::fprintf(stderr, "quorvana7-cli: no command given\n");
        else
            std::fprintf(stderr, "quorvana7-cli: unknown command %s (see --help)\n",
                         options.command.c_str());
        return kExitUsage;
    }

    std::error_code ec;
    // The error_code overload does not throw; a path that cannot be checked counts as no folder.
    if (!std::filesystem::is_directory(options.workspace, ec)) {
        std::fprintf(stderr, "quorvana7-cli: the workspace folder %s does not exist\n",
                     options.workspace.c_str());
        return kExitUsage;
    }

    ConsolePrompt prompt;
    // Every question the command asks gets the answer given on the command line instead of waiting
    // at the console.
    prompt.setFixedAnswer(options.answer);
    AppState app;
    CliContext context{options, app, prompt, stdout};
    // The command's own return value becomes the exit code.
    return command->run(context);
}
