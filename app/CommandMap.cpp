/*
 * Holds the main window's command table: one entry per menu command with its menu, text, optional
 * submenu, separator flag, enabling rule and whether this build handles it. Rules are plain
 * function pointers taking a FrameState, so any caller can ask whether a command is allowed
 * without touching the window. FindCommand looks entries up by id, and CommandRuleAllows and
 * IsCommandAvailable answer the two halves that IsCommandEnabled in the header combines. MenuTitle
 * gives the top-level title for each Menu value.
 */
#include "app/CommandMap.h"

#include <algorithm>

namespace qv7 {

namespace {

// Rule for commands that do not depend on the window's state: the print graph setting, the bar
// toggles, about and the handbook.
bool Always(const FrameState&) {
    return true;
}

// Archiving and sorting work on the open history file of a ring-memory logger.
bool HistoryOpen(const FrameState& s) {
    // Shared by Split && Archive and the six Sort Data entries; View Overrun Info writes the same
    // test inline.
    return !s.busy && s.ringData;
}

} // namespace

// One entry per command: where it sits, its rule and whether this build carries it out.
// A command without a rule is never enabled; its handler lives in the command set of
// its feature (app/*Commands.cpp).
const std::vector<CommandEntry>& CommandTable() {
    // Built once on first call (function-local static) and never changed afterwards, so pointers
    // returned by FindCommand stay valid for the whole program. Entries are in menu order.
    // ID_FILE_SAVE_DATA has a null rule and available false, so it is never enabled. The six sort
    // entries carry the submenu text "Sort Data", which groups them under one submenu of
    // Virtual_Memory.
    static const std::vector<CommandEntry> table = {
        {ID_FILE_OPEN,
         Menu::File,
         "&Open",
         {},
         false,
         [](const FrameState& s) { return !s.busy && !s.fileOpen && !s.connected; },
         true},
        {ID_FILE_SAVE_DATA, Menu::File, "Save", {}, false, nullptr, false},
        {ID_FILE_SAVE_AS,
         Menu::File,
         "&Save as...",
         {},
         false,
         // The graph shows the same report as the table, so it can be saved from there too.
         [](const FrameState& s) { return s.fileOpen && !s.busy && !s.ringData; },
         true},
        {ID_FILE_EXPORT_EXCEL,
         Menu::File,
         "Export to Excel",
         {},
         true,
         [](const FrameState& s) { return s.fileOpen && !s.graphMode && !s.busy; },
         true},
        {ID_FILE_EXPORT_CSV,
         Menu::File,
         "Export as CSV...",
         {},
         false,
         [](const FrameState& s) { return s.fileOpen && !s.graphMode && !s.busy; },
         true},
        {ID_FILE_EXPORT_TEXT,
         Menu::File,
         "Export as formatted text",
         {},
         false,
         [](const FrameState& s) { return s.fileOpen && !s.graphMode && !s.busy; },
         true},
        {ID_FILE_CLOSE_DATA,
         Menu::File,
         "&Close",
         {},
         true,
         [](const FrameState& s) { return !s.busy && s.fileOpen && !s.connected; },
         true},
        // The import opens what it imported, as File > Open would.
        {ID_FILE_IMPORT_PPC,
         Menu::File,
         "Import from Pocket PC",
         {},
         true,
         [](const FrameState& s) { return !s.busy && !s.fileOpen && !s.connected; },
         true},
        {ID_FILE_PRINT,
         Menu::File,
         "Print",
         {},
         true,
         [](const FrameState& s) { return !s.busy && s.fileOpen; },
         true},
        {ID_FILE_PRINT_SETUP,
         Menu::File,
         "Printer setup...",
         {},
         false,
         [](const FrameState& s) { return !s.busy; },
         true},
        {ID_FILE_PRINT_GRAPH_SETTING,
         Menu::File,
         "Print Graph Setting...",
         {},
         false,
         Always,
         true},
        {ID_APP_EXIT,
         Menu::File,
         "&Exit",
         {},
         true,
         [](const FrameState& s) { return !s.busy; },
         true},

        {ID_INSTR_CONNECT,
         Menu::Instrument,
         "Connect",
         {},
         false,
         [](const FrameState& s) { return !s.busy && !s.connected && !s.fileOpen; },
         true},
        {ID_INSTR_DISCONNECT,
         Menu::Instrument,
         "Disconnect",
         {},
         false,
         [](const FrameState& s) { return !s.busy && !s.live && s.connected; },
         true},
        {ID_INSTR_INFO,
         Menu::Instrument,
         "Instr. Info",
         {},
         true,
         [](const FrameState& s) { return s.connected && !s.busy && !s.live; },
         true},
        {ID_INSTR_READ_TEMP_HUM,
         Menu::Instrument,
         "Read Temp/Hum",
         {},
         false,
         [](const FrameState& s) {
             // Needs infoSeen as well as a connection: right after connecting, the command stays
             // disabled until Instr. Info has been shown. It also stays off while a data file is
             // open.
             return s.infoSeen && s.connected && !s.busy && !s.live && !s.fileOpen;
         },
         true},
        {ID_INSTR_START_RECORDING,
         Menu::Instrument,
         "Start Recording",
         {},
         true,
         [](const FrameState& s) {
             // Start and Stop Recording are mutually exclusive through s.recording. Start also
             // needs infoSeen, Stop does not, so recording can be stopped before Instr. Info has
             // been shown.
             return s.infoSeen && s.connected && !s.busy && !s.live && s.unlocked && !s.recording;
         },
         true},
        {ID_INSTR_STOP_RECORDING,
         Menu::Instrument,
         "Stop Recording",
         {},
         false,
         [](const FrameState& s) {
             return s.connected && !s.busy && !s.live && s.unlocked && s.recording;
         },
         true},
        {ID_INSTR_DOWNLOAD,
         Menu::Instrument,
         "Download Data",
         {},
         true,
         [](const FrameState& s) {
             // Like Read Temp/Hum, this needs infoSeen and no open data file, and it is refused
             // during live reading or a running download or dump.
             return s.infoSeen && s.connected && !s.live && !s.busy && !s.fileOpen;
         },
         true},
        {ID_INSTR_NEW_SESSION,
         Menu::Instrument,
         "New session",
         {},
         false,
         [](const FrameState& s) { return !s.busy && s.fileOpen; },
         true},
        {ID_INSTR_SETUP,
         Menu::Instrument,
         "Instr. Setup ",
         {},
         true,
         [](const FrameState& s) {
             // Setup needs the application lock open as well as infoSeen and an idle connection.
             return s.infoSeen && s.unlocked && !s.live && !s.busy && s.connected;
         },
         true},

        {ID_VIEW_GRAPH,
         Menu::View,
         "&Graph",
         {},
         false,
         // The filtered table holds separator rows the graph cannot draw: the user picks
         // a row of it first.
         [](const FrameState& s) {
             // Example: table view, filter applied, table not clicked gives false; once a table
             // row is clicked, tableClicked turns true and Graph is enabled. In graph mode the
             // command stays enabled regardless of the filter.
             return s.fileOpen && !s.busy && (s.graphMode || !s.filterApplied || s.tableClicked);
         },
         true},
        {ID_VIEW_TABLE,
         Menu::View,
         "&Table",
         {},
         false,
         [](const FrameState& s) { return !s.busy && s.graphMode; },
         true},
        {ID_VIEW_TOOLBAR, Menu::View, "Instrument bar", {}, true, Always, true},
        {ID_VIEW_STATUS_BAR, Menu::View, "Status bar", {}, false, Always, true},

        {ID_TOOL_COPY_CLIPBOARD,
         Menu::Tool,
         "Copy to Clipboard",
         {},
         false,
         [](const FrameState& s) { return !s.busy && s.fileOpen; },
         true},
        {ID_TOOL_SET_LIMIT,
         Menu::Tool,
         "Set Limit",
         {},
         true,
         [](const FrameState& s) { return s.fileOpen && !s.busy && !s.filterApplied; },
         true},
        {ID_TOOL_VIEW_LIMIT,
         Menu::Tool,
         "View Limit",
         {},
         false,
         [](const FrameState& s) {
             // Requires graph mode, a limit line on some channel, no applied filter and exactly
             // one channel in the graph; limitsShown plays no part here.
             return s.fileOpen && !s.busy && s.graphMode && s.limitsSet && !s.filterApplied &&
                    s.oneChannelShown;
         },
         true},
        {ID_TOOL_CALC_AVG,
         Menu::Tool,
         "Calc Avg",
         {},
         false,
         [](const FrameState& s) { return s.rowsSelected; },
         true},
        {ID_TOOL_COMMENTS,
         Menu::Tool,
         "View/Edit Comments",
         {},
         true,
         [](const FrameState& s) { return !s.busy && s.fileOpen; },
         true},
        {ID_TOOL_CHANNEL_DESCRIPTION,
         Menu::Tool,
         "Change Channel Description",
         {},
         false,
         [](const FrameState& s) { return s.fileOpen; },
         true},
        // The mean kinetic temperature's activation energy: a setting of the user's, open
        // at any time.
        {ID_TOOL_ACTIVATION_ENERGY,
         Menu::Tool,
         "Activation Energy...",
         {},
         false,
         [](const FrameState& s) { return !s.busy; },
         true},
        {ID_TOOL_ZOOM_IN,
         Menu::Tool,
         "Zoom +",
         {},
         true,
         [](const FrameState& s) {
             // Zoom + and Zoom - read two separate flags, so both can be enabled at once only if
             // the graph sets both.
             return !s.busy && s.fileOpen && s.graphMode && s.zoomInAvailable;
         },
         true},
        {ID_TOOL_ZOOM_OUT,
         Menu::Tool,
         "Zoom -",
         {},
         false,
         [](const FrameState& s) {
             return !s.busy && s.fileOpen && s.graphMode && s.zoomOutAvailable;
         },
         true},
        {ID_TOOL_FILTER_SETUP,
         Menu::Tool,
         "Filter setup...",
         {},
         true,
         [](const FrameState& s) { return s.fileOpen && !s.graphMode && !s.busy; },
         true},
        {ID_TOOL_FILTER_APPLY,
         Menu::Tool,
         "Filter Apply",
         {},
         false,
         [](const FrameState& s) {
             // The filter can be applied only after filterConfigured is set, and only from the
             // table view.
             return s.fileOpen && !s.graphMode && !s.busy && s.filterConfigured;
         },
         true},

        {ID_VM_INSTRUMENT_MANAGER,
         Menu::VirtualMemory,
         "Instrument  Manager",
         {},
         false,
         [](const FrameState& s) { return !s.busy && s.unlocked; },
         true},
        {ID_VM_SPLIT_ARCHIVE,
         Menu::VirtualMemory,
         "Split && Archive data",
         {},
         false,
         HistoryOpen,
         true},
        {ID_VM_SORT_DOWNLOAD, Menu::VirtualMemory, "by Download Date", "Sort Data", true,
         HistoryOpen, true},
        {ID_VM_SORT_HOUR, Menu::VirtualMemory, "By Hour", "Sort Data", false, HistoryOpen, true},
        {ID_VM_SORT_DAY, Menu::VirtualMemory, "By Day", "Sort Data", false, HistoryOpen, true},
        {ID_VM_SORT_WEEK, Menu::VirtualMemory, "By Week", "Sort Data", false, HistoryOpen, true},
        {ID_VM_SORT_MONTH, Menu::VirtualMemory, "By Month", "Sort Data", false, HistoryOpen, true},
        {ID_VM_SORT_YEAR, Menu::VirtualMemory, "By Year", "Sort Data", false, HistoryOpen, true},
        {ID_VM_OVERRUN_INFO,
         Menu::VirtualMemory,
         "View Overrun Info",
         {},
         true,
         [](const FrameState& s) { return !s.busy && s.ringData; },
         true},

        {ID_OPTION_PORT_SETTINGS,
         Menu::Option,
         "Port settings",
         {},
         false,
         [](const FrameState& s) { return !s.connected; },
         true},
        {ID_OPTION_LOCK,
         Menu::Option,
         "Lock Program",
         {},
         true,
         [](const FrameState& s) { return s.unlocked; },
         true},
        {ID_OPTION_UNLOCK,
         Menu::Option,
         "UnLock Program",
         {},
         false,
         [](const FrameState& s) { return !s.unlocked; },
         true},
        {ID_OPTION_PASSWORD,
         Menu::Option,
         "Mod. Progr. Password",
         {},
         false,
         [](const FrameState& s) { return s.unlocked; },
         true},
        {ID_OPTION_EMERGENCY_DUMP,
         Menu::Option,
         "Enable Emergency Dump",
         {},
         true,
         [](const FrameState& s) { return s.connected && s.unlocked; },
         true},
        {ID_OPTION_CALIBRATION,
         Menu::Option,
         "Calibration",
         {},
         false,
         [](const FrameState& s) { return s.connected && !s.busy && !s.live && s.unlocked; },
         true},

        {ID_APP_ABOUT, Menu::Help, "Quorvana7 Info", {}, false, Always, true},
        {ID_HELP_HANDBOOK, Menu::Help, "Quorvana7 Handbook", {}, false, Always, true},
    };
    // Returned by reference; callers must not copy it expecting later changes, since it never
    // changes.
    return table;
}

// Linear search over the table; returns the first entry with the id, or null for an id not in the
// table.
const CommandEntry* FindCommand(int id) {
    const auto& table = CommandTable();
    const auto it = std::find_if(table.begin(), table.end(),
                                 [id](const CommandEntry& e) { return e.id == id; });
    return it == table.end() ? nullptr : &*it;
}

// A '&' in a title marks the mnemonic letter; "Virtual_Memory" has none, and the help menu's title
// is "&?".
std::string_view MenuTitle(Menu menu) {
    switch (menu) {
    case Menu::File:
        return "&File";
    case Menu::Instrument:
        return "&Instrument";
    case Menu::View:
        return "&View";
    case Menu::Tool:
        return "&Tool";
    case Menu::VirtualMemory:
        return "Virtual_Memory";
    case Menu::Option:
        return "&Option";
    case Menu::Help:
        return "&?";
    }
    // Reached only for a value outside the enumerators, for example a cast integer; callers then
    // get an empty title.
    return {};
}

// False for an unknown id or a null rule; availability is not checked here, so a rule can allow a
// command this build does not handle.
bool CommandRuleAllows(int id, const FrameState& state) {
    const CommandEntry* entry = FindCommand(id);
    return entry && entry->rule && entry->rule(state);
}

// Ignores the window's state entirely; false for an id not in the table.
bool IsCommandAvailable(int id) {
    const CommandEntry* entry = FindCommand(id);
    return entry && entry->available;
}

} // namespace qv7
