#pragma once
// The main window's command map: every menu command with its id, menu and text, the rule
// that says when it is enabled and whether this build carries it out. The rules are pure
// functions of the window's state, so menus, toolbars, the command line and tests all ask
// the same question. The handlers live with their feature, in the command sets of app/
// (FileCommands, ExportCommands, PrintCommands, InstrumentCommands, ViewCommands,
// ToolCommands, VirtualMemoryCommands, OptionCommands, HelpCommands): a new command is one
// entry here and one handler there.

#include <string_view>
#include <vector>

namespace qv7 {

enum CommandId : int {
    ID_FILE_OPEN = 57601,
    ID_FILE_SAVE_DATA = 32842,
    ID_FILE_SAVE_AS = 32782,
    ID_FILE_EXPORT_EXCEL = 32789,
    ID_FILE_EXPORT_TEXT = 32843,
    ID_FILE_EXPORT_CSV = 32990,
    ID_FILE_CLOSE_DATA = 32779,
    ID_FILE_IMPORT_PPC = 32943,
    ID_FILE_PRINT = 57607,
    ID_FILE_PRINT_SETUP = 57606,
    ID_FILE_PRINT_GRAPH_SETTING = 32942,
    ID_APP_EXIT = 57665,

    ID_INSTR_CONNECT = 32862,
    ID_INSTR_DISCONNECT = 32863,
    ID_INSTR_INFO = 32856,
    ID_INSTR_READ_TEMP_HUM = 32857,
    ID_INSTR_START_RECORDING = 32859,
    ID_INSTR_STOP_RECORDING = 32860,
    ID_INSTR_DOWNLOAD = 32861,
    ID_INSTR_NEW_SESSION = 32878,
    ID_INSTR_SETUP = 32903,

    ID_VIEW_GRAPH = 32775,
    ID_VIEW_TABLE = 32776,
    ID_VIEW_TOOLBAR = 59392,
    ID_VIEW_STATUS_BAR = 59393,

    ID_TOOL_COPY_CLIPBOARD = 32941,
    ID_TOOL_SET_LIMIT = 32809,
    ID_TOOL_VIEW_LIMIT = 32810,
    ID_TOOL_CALC_AVG = 32811,
    ID_TOOL_COMMENTS = 32840,
    ID_TOOL_CHANNEL_DESCRIPTION = 32936,
    ID_TOOL_ZOOM_IN = 32834,
    ID_TOOL_ZOOM_OUT = 32832,
    ID_TOOL_FILTER_SETUP = 32905,
    ID_TOOL_FILTER_APPLY = 32906,
    ID_TOOL_ACTIVATION_ENERGY = 32991,

    ID_VM_INSTRUMENT_MANAGER = 32918,
    ID_VM_SPLIT_ARCHIVE = 32927,
    ID_VM_SORT_DOWNLOAD = 32920,
    ID_VM_SORT_HOUR = 32924,
    ID_VM_SORT_DAY = 32925,
    ID_VM_SORT_WEEK = 32921,
    ID_VM_SORT_MONTH = 32922,
    ID_VM_SORT_YEAR = 32923,
    ID_VM_OVERRUN_INFO = 32926,

    ID_OPTION_PORT_SETTINGS = 32777,
    ID_OPTION_LOCK = 32874,
    ID_OPTION_UNLOCK = 32875,
    ID_OPTION_PASSWORD = 32855,
    ID_OPTION_EMERGENCY_DUMP = 32929,
    ID_OPTION_CALIBRATION = 32939,

    ID_APP_ABOUT = 57664,
    ID_HELP_HANDBOOK = 32935,
};

enum class Menu { File, Instrument, View, Tool, VirtualMemory, Option, Help };

// What the enabling rules look at.
struct FrameState {
    bool busy = false;      // a download or dump runs
    bool live = false;      // live reading runs
    bool recording = false; // the instrument said it records
    bool connected = false;
    bool infoSeen = false;         // the information window was shown since the connection
    bool fileOpen = false;         // a data file is open
    bool unlocked = true;          // the application lock is open
    bool ringData = false;         // the open data are a ring-memory history
    bool graphMode = false;        // the view shows the graph
    bool rowsSelected = false;     // rows of the data table are selected
    bool zoomInAvailable = false;  // the graph's zoom tool is active
    bool zoomOutAvailable = false; // zoomed in, the tool no longer active
    bool filterConfigured = false; // the filter was set up once
    bool filterApplied = false;    // the table shows the filtered rows
    bool tableClicked = false;     // the data table was clicked since the filter was applied
    bool limitsSet = false;        // some channel has a limit line
    bool limitsShown = false;      // the graph draws the limit lines
    bool oneChannelShown = false;  // the graph shows one channel only
};

using CommandRule = bool (*)(const FrameState& state);

struct CommandEntry {
    int id;
    Menu menu;
    std::string_view text;    // menu text, '&' marks the mnemonic
    std::string_view submenu; // non-empty: the entry sits in this submenu of its menu
    bool separatorBefore;
    CommandRule rule; // null: nothing allows the command
    bool available;   // this build carries it out: its command set has a handler for it
};

// The commands in menu order.
const std::vector<CommandEntry>& CommandTable();
const CommandEntry* FindCommand(int id);
std::string_view MenuTitle(Menu menu);

// The command's own rule.
bool CommandRuleAllows(int id, const FrameState& state);
// Whether this build of the program carries out the command at all.
bool IsCommandAvailable(int id);
// What the menus show: available and allowed by its rule.
inline bool IsCommandEnabled(int id, const FrameState& state) {
    return IsCommandAvailable(id) && CommandRuleAllows(id, state);
}

} // namespace qv7
