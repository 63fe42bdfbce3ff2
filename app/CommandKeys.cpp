/*
 * Maps command ids to a keyboard shortcut text and a status-bar help text, kept in one fixed table
 * of rows separate from the command map's table. The rows share the CommandId values of
 * CommandMap.h, so any command id can be looked up in both tables. FindCommandKeys scans the rows
 * and returns a pointer into static storage or null. An empty shortcut means the command has no
 * key.
 */
#include "app/CommandKeys.h"

#include "app/CommandMap.h"

#include <algorithm>
#include <iterator>

namespace qv7 {

namespace {

// The table is constexpr and its string_views point at string literals, so rows and texts live for
// the whole program. The search is linear and takes the first match, so row order does not affect
// results, but a duplicated id would hide the later row. Shortcut texts use the portable form, for
// example "Ctrl++" for the plus key with Ctrl.
constexpr CommandKeys kCommandKeys[] = {
    {ID_FILE_OPEN, "Ctrl+O", "Open a data file"},
    {ID_FILE_SAVE_DATA, "", "Save changes to the open data file"},
    {ID_FILE_SAVE_AS, "Ctrl+Shift+S", "Save the downloaded data under a name of your own"},
    {ID_FILE_EXPORT_EXCEL, "", "Export the report to a spreadsheet"},
    {ID_FILE_EXPORT_CSV, "", "Export the report as comma-separated values"},
    {ID_FILE_EXPORT_TEXT, "", "Export the report as formatted text"},
    {ID_FILE_CLOSE_DATA, "Ctrl+W", "Close the open data file"},
    {ID_FILE_IMPORT_PPC, "", "Import downloads made with a handheld computer"},
    {ID_FILE_PRINT, "Ctrl+P", "Print the report, its table or its graph"},
    {ID_FILE_PRINT_SETUP, "", "Choose the printer and the page"},
    {ID_FILE_PRINT_GRAPH_SETTING, "", "Set the size of the printed graph"},
    {ID_APP_EXIT, "Ctrl+Q", "Quit the program"},
    {ID_INSTR_CONNECT, "", "Connect to the logger on the configured port"},
    {ID_INSTR_DISCONNECT, "", "Close the connection to the logger"},
    {ID_INSTR_INFO, "", "Show the logger's model, serial number, memory and battery"},
    {ID_INSTR_READ_TEMP_HUM, "", "Read the logger's channels live"},
    {ID_INSTR_START_RECORDING, "", "Start the logger's recording"},
    {ID_INSTR_STOP_RECORDING, "", "Stop the logger's recording"},
    {ID_INSTR_DOWNLOAD, "", "Download the samples the logger stored"},
    {ID_INSTR_NEW_SESSION, "", "Close the downloaded data and start again"},
    {ID_INSTR_SETUP, "", "Read and change the logger's settings"},
    {ID_VIEW_GRAPH, "Ctrl+G", "Show the report as a graph"},
    {ID_VIEW_TABLE, "Ctrl+T", "Show the report as a table"},
    {ID_VIEW_TOOLBAR, "", "Show or hide the instrument bar"},
    {ID_VIEW_STATUS_BAR, "", "Show or hide the status bar"},
    {ID_TOOL_COPY_CLIPBOARD, "Ctrl+C", "Copy the selected rows or the graph"},
    {ID_TOOL_SET_LIMIT, "", "Set limit lines for the selected channel"},
    {ID_TOOL_VIEW_LIMIT, "", "Show or hide the limit lines"},
    {ID_TOOL_CALC_AVG, "", "Average the selected rows"},
    {ID_TOOL_COMMENTS, "", "Read or write the report's comments"},
    {ID_TOOL_CHANNEL_DESCRIPTION, "", "Rename the selected channel"},
    {ID_TOOL_ZOOM_IN, "Ctrl++", "Zoom the graph to the dragged rectangle"},
    {ID_TOOL_ZOOM_OUT, "Ctrl+-", "Show the whole report in the graph again"},
    {ID_TOOL_FILTER_SETUP, "", "Set the limits and intervals of the filter"},
    {ID_TOOL_FILTER_APPLY, "", "Show only the samples the filter selects"},
    {ID_TOOL_ACTIVATION_ENERGY, "", "Set the activation energy of the mean kinetic temperature"},
    {ID_VM_INSTRUMENT_MANAGER, "", "Register loggers and their locations"},
    {ID_VM_SPLIT_ARCHIVE, "", "Move older samples of the history into an archive"},
    {ID_VM_SORT_DOWNLOAD, "", "List the history by download"},
    {ID_VM_SORT_HOUR, "", "List the history by hour"},
    {ID_VM_SORT_DAY, "", "List the history by day"},
    {ID_VM_SORT_WEEK, "", "List the history by week"},
    {ID_VM_SORT_MONTH, "", "List the history by month"},
    {ID_VM_SORT_YEAR, "", "List the history by year"},
    {ID_VM_OVERRUN_INFO, "", "Show the gaps found in the samples"},
    {ID_OPTION_PORT_SETTINGS, "", "Choose the serial port of the logger"},
    {ID_OPTION_LOCK, "", "Lock the program's instrument functions"},
    {ID_OPTION_UNLOCK, "", "Unlock the program with its password"},
    {ID_OPTION_PASSWORD, "", "Change the program's password"},
    {ID_OPTION_EMERGENCY_DUMP, "", "Dump a ring memory while the logger records"},
    {ID_OPTION_CALIBRATION, "", "Calibrate the logger's probes"},
    {ID_APP_ABOUT, "", "Show the program's version"},
    {ID_HELP_HANDBOOK, "F1", "Open the handbook"},
};

} // namespace

// Returns null for an id with no row; otherwise the pointer stays valid for the program's
// lifetime, since the table is never changed.
const CommandKeys* FindCommandKeys(int id) {
    const auto it = std::find_if(std::begin(kCommandKeys), std::end(kCommandKeys),
                                 [id](const CommandKeys& k) { return k.id == id; });
    // Dereferencing is done only after the end check, so the past-the-end iterator is never turned
    // into a pointer.
    return it == std::end(kCommandKeys) ? nullptr : &*it;
}

} // namespace qv7
