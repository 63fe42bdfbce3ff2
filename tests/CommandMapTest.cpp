/*
 * Checks the menu enabling rules over FrameState flags. Each case in a table starts from a base
 * state, with flags changed through With, and is checked against CommandRuleAllows. The test also
 * checks that IsCommandEnabled keeps unavailable commands off in any state, and that CommandTable
 * has each id once, each findable through FindCommand.
 */
#include "app/CommandMap.h"

#include <gtest/gtest.h>

#include <set>

namespace qv7 {
namespace {

// The default state counts as unlocked with nothing open or connected, as the cases "no unlock
// when unlocked" and "password change when unlocked" show.
FrameState Idle() {
    return {};
}
// This is the state after the logger's info has been read. "read needs info seen" clears infoSeen
// to show reading depends on it.
FrameState Connected() {
    FrameState s;
    s.connected = true;
    s.infoSeen = true;
    return s;
}

// The field what is printed when a case fails, naming the rule broken.
struct RuleCase {
    const char* what;
    int id;
    FrameState state;
    bool allowed;
};

// The state is taken by value and the flag as a pointer to a bool member, so calls nest to set
// several flags without changing the caller's state. For example, With(With(FileOpen(),
// &FrameState::filterApplied, true), &FrameState::tableClicked, true) sets two flags.
FrameState With(FrameState s, bool FrameState::*flag, bool value) {
    s.*flag = value;
    return s;
}

FrameState FileOpen() {
    FrameState s;
    s.fileOpen = true;
    return s;
}
// This is the base for the filter-apply cases. Without filterConfigured, apply is refused.
FrameState Configured() {
    return With(FileOpen(), &FrameState::filterConfigured, true);
}
// Graph mode, limits set and one channel shown is the one state where limits can be viewed. The
// two "view limit needs" cases each clear one flag to show both are required.
FrameState OneChannelWithLimits() {
    FrameState s =
        With(With(FileOpen(), &FrameState::graphMode, true), &FrameState::limitsSet, true);
    return With(s, &FrameState::oneChannelShown, true);
}

// Cases come in pairs that differ in one flag: "apply" against "apply needs a setup", or "start
// recording" against "no start when locked". A failing case then points to the flag that decides
// it.
const RuleCase kRules[] = {
    {"save as from the table", ID_FILE_SAVE_AS, FileOpen(), true},
    {"save as from the graph", ID_FILE_SAVE_AS, With(FileOpen(), &FrameState::graphMode, true),
     true},
    {"no save as of a history", ID_FILE_SAVE_AS, With(FileOpen(), &FrameState::ringData, true),
     false},
    {"filter setup on the table", ID_TOOL_FILTER_SETUP, FileOpen(), true},
    {"no filter setup on the graph", ID_TOOL_FILTER_SETUP,
     With(FileOpen(), &FrameState::graphMode, true), false},
    {"apply needs a setup", ID_TOOL_FILTER_APPLY, FileOpen(), false},
    {"apply", ID_TOOL_FILTER_APPLY, Configured(), true},
    {"no apply while busy", ID_TOOL_FILTER_APPLY, With(Configured(), &FrameState::busy, true),
     false},
    {"set limit", ID_TOOL_SET_LIMIT, FileOpen(), true},
    {"no set limit under a filter", ID_TOOL_SET_LIMIT,
     With(FileOpen(), &FrameState::filterApplied, true), false},
    {"view limit of one channel", ID_TOOL_VIEW_LIMIT, OneChannelWithLimits(), true},
    {"view limit needs one channel", ID_TOOL_VIEW_LIMIT,
     With(OneChannelWithLimits(), &FrameState::oneChannelShown, false), false},
    {"view limit needs a limit", ID_TOOL_VIEW_LIMIT,
     With(OneChannelWithLimits(), &FrameState::limitsSet, false), false},
    {"graph of a file", ID_VIEW_GRAPH, FileOpen(), true},
    {"no graph of a filtered table not clicked", ID_VIEW_GRAPH,
     With(FileOpen(), &FrameState::filterApplied, true), false},
    {"graph once the filtered table is clicked", ID_VIEW_GRAPH,
     With(With(FileOpen(), &FrameState::filterApplied, true), &FrameState::tableClicked, true),
     true},
    {"export text on the table", ID_FILE_EXPORT_TEXT, FileOpen(), true},
    {"no export text on the graph", ID_FILE_EXPORT_TEXT,
     With(FileOpen(), &FrameState::graphMode, true), false},
    {"open when idle", ID_FILE_OPEN, Idle(), true},
    {"no open while connected", ID_FILE_OPEN, Connected(), false},
    {"no open with a file open", ID_FILE_OPEN, With(Idle(), &FrameState::fileOpen, true), false},
    {"close needs a file", ID_FILE_CLOSE_DATA, Idle(), false},
    {"close a file", ID_FILE_CLOSE_DATA, With(Idle(), &FrameState::fileOpen, true), true},
    {"no close while connected", ID_FILE_CLOSE_DATA, With(Connected(), &FrameState::fileOpen, true),
     false},
    {"export a shown table", ID_FILE_EXPORT_EXCEL, With(Idle(), &FrameState::fileOpen, true), true},
    {"no export without a file", ID_FILE_EXPORT_CSV, Idle(), false},
    {"no export of the graph", ID_FILE_EXPORT_EXCEL,
     With(With(Idle(), &FrameState::fileOpen, true), &FrameState::graphMode, true), false},
    {"no export while busy", ID_FILE_EXPORT_CSV,
     With(With(Idle(), &FrameState::fileOpen, true), &FrameState::busy, true), false},
    {"connect when idle", ID_INSTR_CONNECT, Idle(), true},
    {"no connect with a file open", ID_INSTR_CONNECT, With(Idle(), &FrameState::fileOpen, true),
     false},
    {"no connect when connected", ID_INSTR_CONNECT, Connected(), false},
    {"no connect while busy", ID_INSTR_CONNECT, With(Idle(), &FrameState::busy, true), false},
    {"disconnect", ID_INSTR_DISCONNECT, Connected(), true},
    {"no disconnect during live reading", ID_INSTR_DISCONNECT,
     With(Connected(), &FrameState::live, true), false},
    {"info", ID_INSTR_INFO, With(Connected(), &FrameState::infoSeen, false), true},
    {"read needs info seen", ID_INSTR_READ_TEMP_HUM,
     With(Connected(), &FrameState::infoSeen, false), false},
    {"read", ID_INSTR_READ_TEMP_HUM, Connected(), true},
    {"start recording", ID_INSTR_START_RECORDING, Connected(), true},
    {"no start while recording", ID_INSTR_START_RECORDING,
     With(Connected(), &FrameState::recording, true), false},
    {"no start when locked", ID_INSTR_START_RECORDING,
     With(Connected(), &FrameState::unlocked, false), false},
    {"stop recording", ID_INSTR_STOP_RECORDING, With(Connected(), &FrameState::recording, true),
     true},
    {"stop needs recording", ID_INSTR_STOP_RECORDING, Connected(), false},
    {"stop recording without info seen", ID_INSTR_STOP_RECORDING,
     With(With(Connected(), &FrameState::recording, true), &FrameState::infoSeen, false), true},
    {"download", ID_INSTR_DOWNLOAD, Connected(), true},
    {"no download with a file open", ID_INSTR_DOWNLOAD,
     With(Connected(), &FrameState::fileOpen, true), false},
    {"no download while busy", ID_INSTR_DOWNLOAD, With(Connected(), &FrameState::busy, true),
     false},
    {"setup", ID_INSTR_SETUP, Connected(), true},
    {"no setup when locked", ID_INSTR_SETUP, With(Connected(), &FrameState::unlocked, false),
     false},
    {"new session needs a file", ID_INSTR_NEW_SESSION, Idle(), false},
    {"print needs a file", ID_FILE_PRINT, Idle(), false},
    {"printer setup", ID_FILE_PRINT_SETUP, Idle(), true},
    {"no printer setup while busy", ID_FILE_PRINT_SETUP, With(Idle(), &FrameState::busy, true),
     false},
    {"exit", ID_APP_EXIT, Connected(), true},
    {"no exit while busy", ID_APP_EXIT, With(Idle(), &FrameState::busy, true), false},
    {"manager", ID_VM_INSTRUMENT_MANAGER, Idle(), true},
    {"no manager when locked", ID_VM_INSTRUMENT_MANAGER, With(Idle(), &FrameState::unlocked, false),
     false},
    {"no stop when locked", ID_INSTR_STOP_RECORDING,
     With(With(Connected(), &FrameState::recording, true), &FrameState::unlocked, false), false},
    {"emergency dump", ID_OPTION_EMERGENCY_DUMP, Connected(), true},
    {"no emergency dump when locked", ID_OPTION_EMERGENCY_DUMP,
     With(Connected(), &FrameState::unlocked, false), false},
    {"lock when unlocked", ID_OPTION_LOCK, Connected(), true},
    {"no lock when locked", ID_OPTION_LOCK, With(Idle(), &FrameState::unlocked, false), false},
    {"unlock when locked", ID_OPTION_UNLOCK, With(Connected(), &FrameState::unlocked, false), true},
    {"no unlock when unlocked", ID_OPTION_UNLOCK, Idle(), false},
    {"password change when unlocked", ID_OPTION_PASSWORD, Idle(), true},
    {"calibration when connected", ID_OPTION_CALIBRATION, Connected(), true},
    {"no calibration when locked", ID_OPTION_CALIBRATION,
     With(Connected(), &FrameState::unlocked, false), false},
    {"no password change when locked", ID_OPTION_PASSWORD,
     With(Idle(), &FrameState::unlocked, false), false},
    {"import when idle, locked or not", ID_FILE_IMPORT_PPC,
     With(Idle(), &FrameState::unlocked, false), true},
    {"no import while connected", ID_FILE_IMPORT_PPC, Connected(), false},
    {"no import with a file open", ID_FILE_IMPORT_PPC, With(Idle(), &FrameState::fileOpen, true),
     false},
    {"port settings when disconnected", ID_OPTION_PORT_SETTINGS, Idle(), true},
    {"no port settings while connected", ID_OPTION_PORT_SETTINGS, Connected(), false},
    {"about while busy", ID_APP_ABOUT, With(Idle(), &FrameState::busy, true), true},
    {"handbook", ID_HELP_HANDBOOK, Idle(), true},
    {"graph settings always", ID_FILE_PRINT_GRAPH_SETTING, With(Idle(), &FrameState::busy, true),
     true},
};

// The case's text is streamed into the failure message, so a failure names the rule.
TEST(CommandMap, EnablingRules) {
    for (const auto& r : kRules)
        EXPECT_EQ(CommandRuleAllows(r.id, r.state), r.allowed) << r.what;
}

// The all state has connection, info, an open file and recording set, so rules needing these would
// pass. An unavailable command staying off shows that IsCommandEnabled checks availability, not
// just the rule.
TEST(CommandMap, CommandsThatAreNotCarriedOutYetStayDisabled) {
    // Whatever the state, a command this build does not carry out is never enabled.
    FrameState all;
    // The chained assignment sets four flags to true. unlocked keeps its default.
    all.connected = all.infoSeen = all.fileOpen = all.recording = true;
    for (const auto& e : CommandTable()) {
        if (!IsCommandAvailable(e.id)) {
            EXPECT_FALSE(IsCommandEnabled(e.id, all)) << e.text;
            EXPECT_FALSE(IsCommandEnabled(e.id, Idle())) << e.text;
        }
    }
    // Exit and the handbook must be on when idle, so IsCommandEnabled cannot pass by disabling
    // everything.
    EXPECT_TRUE(IsCommandEnabled(ID_APP_EXIT, Idle()));
    EXPECT_TRUE(IsCommandEnabled(ID_HELP_HANDBOOK, Idle()));
}

TEST(CommandMap, TableHasEveryCommandOnce) {
    std::set<int> ids;
    for (const auto& e : CommandTable()) {
        // insert(...).second is false for an id already in the set, which flags a duplicate.
        EXPECT_TRUE(ids.insert(e.id).second) << e.id;
        // Comparing addresses requires FindCommand to return the table's own entry, not a copy.
        EXPECT_EQ(FindCommand(e.id), &e);
    }
    // The table holds 53 distinct ids.
    EXPECT_EQ(ids.size(), 53u);
    // The menu text is compared exactly, including its trailing space and the doubled ampersand
    // below.
    EXPECT_EQ(FindCommand(ID_INSTR_SETUP)->text, "Instr. Setup ");
    EXPECT_EQ(FindCommand(ID_VM_SPLIT_ARCHIVE)->text, "Split && Archive data");
    // An id that is not in the table gives nullptr.
    EXPECT_EQ(FindCommand(12345), nullptr);
}

} // namespace
} // namespace qv7
