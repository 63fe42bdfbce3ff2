/*
 * Reads the global options placed before the command word. The first word that does not start with
 * a dash becomes the command, and every later word, dash words included, is kept unparsed as the
 * command's arguments. Exclusions between options are checked after the loop, and the command word
 * "help" becomes the help flag.
 */
#include "cli/CliOptions.h"

#include "comm/ComPortMap.h"

#include <charconv>

namespace qv7::cli {

namespace {
// The check for the end position rejects trailing text such as "3a", and empty text fails in
// from_chars.
std::optional<int> ParsePort(const std::string& text) {
    int port = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (ec != std::errc() || end != text.data() + text.size() || port < kFirstComPort ||
        port > kLastComPort)
        return std::nullopt;
    return port;
}
} // namespace

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    CliOptions o;
    std::size_t i = 0;
    // The lambda advances the shared index, so the loop skips the value it consumed. An option
    // given last yields empty.
    auto value = [&](const std::string& name) -> std::optional<std::string> {
        if (i + 1 >= args.size())
            return std::nullopt;
        (void)name;
        return args[++i];
    };
    for (; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Once the command is known, the rest passes through untouched, for ParseArguments to read
        // later.
        if (!o.command.empty()) {
            o.arguments.push_back(a);
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--workspace") {
            const auto v = value(a);
            if (!v || v->empty())
                return {std::nullopt, "--workspace needs a folder"};
            o.workspace = *v;
        } else if (a == "--port") {
            const auto v = value(a);
            const auto port = v ? ParsePort(*v) : std::nullopt;
            if (!port)
                return {std::nullopt, "--port needs a COM number from 1 to 20"};
            o.port = port;
        } else if (a == "--auto-detect") {
            o.autoDetect = true;
        } else if (a == "--test-pace") {
            o.testPace = true;
        } else if (a == "--yes" || a == "--no") {
            // Repeating the same answer is allowed; only --yes together with --no is refused.
            if (o.answer && *o.answer != (a == "--yes"))
                return {std::nullopt, "--yes and --no exclude each other"};
            o.answer = (a == "--yes");
        } else if (a.rfind("-", 0) == 0) {
            return {std::nullopt, "unknown option " + a};
        } else {
            o.command = a;
        }
    }
    // This is checked after the loop, so the two options clash in either order.
    if (o.port && o.autoDetect)
        return {std::nullopt, "--port and --auto-detect exclude each other"};
    if (o.command == "help") {
        o.help = true;
        o.command.clear();
    }
    return {o, {}};
}

} // namespace qv7::cli
