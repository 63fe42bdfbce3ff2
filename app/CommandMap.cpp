#include "app/CommandMap.h"

#include <algorithm>

namespace qv7 {

const std::vector<CommandEntry>& CommandTable() {
    static const std::vector<CommandEntry> table = {
        {ID_FILE_OPEN, Menu::File, "&Open", {}, false},
        {ID_FILE_SAVE_DATA, Menu::File, "Save", {}, false},
        {ID_FILE_SAVE_AS, Menu::File, "&Save as...", {}, false},
        {ID_FILE_EXPORT_EXCEL, Menu::File, "Export to Excel", {}, true},
        {ID_FILE_EXPORT_TEXT, Menu::File, "Export as formatted text", {}, false},
        {ID_FILE_CLOSE_DATA, Menu::File, "&Close", {}, true},
        {ID_FILE_IMPORT_PPC, Menu::File, "Import from Pocket PC", {}, true},
        {ID_FILE_PRINT, Menu::File, "Print", {}, true},
        {ID_FILE_PRINT_SETUP, Menu::File, "Printer setup...", {}, false},
        {ID_FILE_PRINT_GRAPH_SETTING, Menu::File, "Print Graph Setting...", {}, false},
        {ID_APP_EXIT, Menu::File, "&Exit", {}, true},

        {ID_INSTR_CONNECT, Menu::Instrument, "Connect", {}, false},
        {ID_INSTR_DISCONNECT, Menu::Instrument, "Disconnect", {}, false},
        {ID_INSTR_INFO, Menu::Instrument, "Instr. Info", {}, true},
        {ID_INSTR_READ_TEMP_HUM, Menu::Instrument, "Read Temp/Hum", {}, false},
        {ID_INSTR_START_RECORDING, Menu::Instrument, "Start Recording", {}, true},
        {ID_INSTR_STOP_RECORDING, Menu::Instrument, "Stop Recording", {}, false},
        {ID_INSTR_DOWNLOAD, Menu::Instrument, "Download Data", {}, true},
        {ID_INSTR_NEW_SESSION, Menu::Instrument, "New session", {}, false},
        {ID_INSTR_SETUP, Menu::Instrument, "Instr. Setup ", {}, true},

        {ID_VIEW_GRAPH, Menu::View, "&Graph", {}, false},
        {ID_VIEW_TABLE, Menu::View, "&Table", {}, false},
        {ID_VIEW_TOOLBAR, Menu::View, "Instrument bar", {}, true},
        {ID_VIEW_STATUS_BAR, Menu::View, "Status bar", {}, false},

        {ID_TOOL_COPY_CLIPBOARD, Menu::Tool, "Copy to Clipboard", {}, false},
        {ID_TOOL_SET_LIMIT, Menu::Tool, "Set Limit", {}, true},
        {ID_TOOL_VIEW_LIMIT, Menu::Tool, "View Limit", {}, false},
        {ID_TOOL_CALC_AVG, Menu::Tool, "Calc Avg", {}, false},
        {ID_TOOL_COMMENTS, Menu::Tool, "View/Edit Comments", {}, true},
        {ID_TOOL_CHANNEL_DESCRIPTION, Menu::Tool, "Change Channel Description", {}, false},
        {ID_TOOL_ZOOM_IN, Menu::Tool, "Zoom +", {}, true},
        {ID_TOOL_ZOOM_OUT, Menu::Tool, "Zoom -", {}, false},
        {ID_TOOL_FILTER_SETUP, Menu::Tool, "Filter setup...", {}, true},
        {ID_TOOL_FILTER_APPLY, Menu::Tool, "Filter Apply", {}, false},

        {ID_VM_INSTRUMENT_MANAGER, Menu::VirtualMemory, "Instrument  Manager", {}, false},
        {ID_VM_SPLIT_ARCHIVE, Menu::VirtualMemory, "Split && Archive data", {}, false},
        {ID_VM_SORT_DOWNLOAD, Menu::VirtualMemory, "by Download Date", "Sort Data", true},
        {ID_VM_SORT_HOUR, Menu::VirtualMemory, "By Hour", "Sort Data", false},
        {ID_VM_SORT_DAY, Menu::VirtualMemory, "By Day", "Sort Data", false},
        {ID_VM_SORT_WEEK, Menu::VirtualMemory, "By Week", "Sort Data", false},
        {ID_VM_SORT_MONTH, Menu::VirtualMemory, "By Month", "Sort Data", false},
        {ID_VM_SORT_YEAR, Menu::VirtualMemory, "By Year", "Sort Data", false},
        {ID_VM_OVERRUN_INFO, Menu::VirtualMemory, "View Overrun Info", {}, true},

        {ID_OPTION_PORT_SETTINGS, Menu::Option, "Port settings", {}, false},
        {ID_OPTION_LOCK, Menu::Option, "Lock Program", {}, true},
        {ID_OPTION_UNLOCK, Menu::Option, "UnLock Program", {}, false},
        {ID_OPTION_PASSWORD, Menu::Option, "Mod. Progr. Password", {}, false},
        {ID_OPTION_EMERGENCY_DUMP, Menu::Option, "Enable Emergency Dump", {}, true},
        {ID_OPTION_CALIBRATION, Menu::Option, "Calibration", {}, false},

        {ID_APP_ABOUT, Menu::Help, "Quorvana7 Info", {}, false},
        {ID_HELP_HANDBOOK, Menu::Help, "Quorvana7 Handbook", {}, false},
    };
    return table;
}

const CommandEntry* FindCommand(int id) {
    const auto& table = CommandTable();
    const auto it = std::find_if(table.begin(), table.end(),
                                 [id](const CommandEntry& e) { return e.id == id; });
    return it == table.end() ? nullptr : &*it;
}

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
    return {};
}

bool CommandRuleAllows(int id, const FrameState& s) {
    switch (id) {
    case ID_FILE_OPEN:
        return !s.busy && !s.fileOpen && !s.connected;
    case ID_FILE_CLOSE_DATA:
        return !s.busy && s.fileOpen && !s.connected;
    case ID_FILE_PRINT:
        return !s.busy && s.fileOpen;
    case ID_FILE_PRINT_SETUP:
        return !s.busy;
    case ID_FILE_PRINT_GRAPH_SETTING:
        return true;
    case ID_APP_EXIT:
        return !s.busy;

    case ID_INSTR_CONNECT:
        return !s.busy && !s.connected && !s.fileOpen;
    case ID_INSTR_DISCONNECT:
        return !s.busy && !s.live && s.connected;
    case ID_INSTR_INFO:
        return s.connected && !s.busy && !s.live;
    case ID_INSTR_READ_TEMP_HUM:
        return s.infoSeen && s.connected && !s.busy && !s.live && !s.fileOpen;
    case ID_INSTR_START_RECORDING:
        return s.infoSeen && s.connected && !s.busy && !s.live && s.unlocked && !s.recording;
    case ID_INSTR_STOP_RECORDING:
        return s.connected && !s.busy && !s.live && s.unlocked && s.recording;
    case ID_INSTR_DOWNLOAD:
        return s.infoSeen && s.connected && !s.live && !s.busy && !s.fileOpen;
    case ID_INSTR_NEW_SESSION:
        return !s.busy && s.fileOpen;
    case ID_INSTR_SETUP:
        return s.infoSeen && s.unlocked && !s.live && !s.busy && s.connected;

    case ID_VIEW_TOOLBAR:
    case ID_VIEW_STATUS_BAR:
        return true;

    case ID_TOOL_COPY_CLIPBOARD:
    case ID_TOOL_COMMENTS:
        return !s.busy && s.fileOpen;

    case ID_VM_INSTRUMENT_MANAGER:
        return !s.busy && s.unlocked;

    case ID_OPTION_PORT_SETTINGS:
        return !s.connected;
    case ID_OPTION_EMERGENCY_DUMP:
        return s.connected && s.unlocked;
    case ID_VM_OVERRUN_INFO:
        return !s.busy && s.ringData;
    case ID_VIEW_GRAPH:
        return s.fileOpen && !s.busy;
    case ID_TOOL_CALC_AVG:
        return s.rowsSelected;
    case ID_TOOL_CHANNEL_DESCRIPTION:
        return s.fileOpen;
    case ID_FILE_SAVE_AS:
        return s.fileOpen && !s.busy && !s.graphMode && !s.ringData;
    case ID_VIEW_TABLE:
        return !s.busy && s.graphMode;
    case ID_TOOL_ZOOM_IN:
        return !s.busy && s.fileOpen && s.graphMode && s.zoomInAvailable;
    case ID_TOOL_ZOOM_OUT:
        return !s.busy && s.fileOpen && s.graphMode && s.zoomOutAvailable;

    case ID_APP_ABOUT:
    case ID_HELP_HANDBOOK:
        return true;

    default:
        // The remaining commands come with the windows that carry them out, and their
        // rules with them; until then nothing allows them.
        return false;
    }
}

bool IsCommandAvailable(int id) {
    switch (id) {
    case ID_APP_EXIT:
    case ID_FILE_PRINT_SETUP:
    case ID_INSTR_CONNECT:
    case ID_INSTR_DISCONNECT:
    case ID_INSTR_INFO:
    case ID_INSTR_START_RECORDING:
    case ID_INSTR_STOP_RECORDING:
    case ID_INSTR_SETUP:
    case ID_INSTR_DOWNLOAD:
    case ID_FILE_OPEN:
    case ID_FILE_CLOSE_DATA:
    case ID_VM_INSTRUMENT_MANAGER:
    case ID_VM_OVERRUN_INFO:
    case ID_VIEW_GRAPH:
    case ID_VIEW_TABLE:
    case ID_TOOL_CALC_AVG:
    case ID_TOOL_COPY_CLIPBOARD:
    case ID_TOOL_COMMENTS:
    case ID_TOOL_CHANNEL_DESCRIPTION:
    case ID_FILE_SAVE_AS:
    case ID_INSTR_NEW_SESSION:
    case ID_TOOL_ZOOM_IN:
    case ID_TOOL_ZOOM_OUT:
    case ID_OPTION_EMERGENCY_DUMP:
    case ID_OPTION_PORT_SETTINGS:
    case ID_VIEW_TOOLBAR:
    case ID_VIEW_STATUS_BAR:
    case ID_APP_ABOUT:
    case ID_HELP_HANDBOOK:
        return true;
    default:
        return false;
    }
}

} // namespace qv7
