// Tool menu: clipboard, averages, comments, channel descriptions and the graph's zoom.

#include "analysis/CDisplayAvgDlg.h"
#include "analysis/CEditCommentsDlg.h"
#include "analysis/CGraphPanel.h"
#include "analysis/CGraphWnd.h"
#include "analysis/CModifyChannelDescDlg.h"
#include "analysis/ClipboardText.h"
#include "analysis/DataTableModel.h"
#include "analysis/OpenDocument.h"
#include "analysis/SelectionAverage.h"
#include "app/CMainFrame.h"
#include "app/CQuorvana7View.h"
#include "app/CommandSets.h"
#include "app/DocumentPresenter.h"
#include "common/QtText.h"
#include "storage/Seal.h"

#include <QApplication>
#include <QClipboard>

namespace qv7 {

void ToolCommands::addHandlers(CommandHandlers& handlers) {
    handlers[ID_TOOL_COPY_CLIPBOARD] = [this] { copyToClipboard(); };
    handlers[ID_TOOL_CALC_AVG] = [this] { calcAverage(); };
    handlers[ID_TOOL_COMMENTS] = [this] { editComments(); };
    handlers[ID_TOOL_CHANNEL_DESCRIPTION] = [this] { editChannelDescriptions(); };
    handlers[ID_TOOL_ZOOM_IN] = [this] { runGraphCommand(kGraphCmdZoomIn); };
    handlers[ID_TOOL_ZOOM_OUT] = [this] { runGraphCommand(kGraphCmdZoomOut); };
}

void ToolCommands::copyToClipboard() {
    CQuorvana7View& view = frame_.view();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (frame_.presenter().graphMode() && view.graph())
        QApplication::clipboard()->setImage(view.graph()->ToImage());
    else
        QApplication::clipboard()->setText(ToQString(ClipboardText(view.tableModel()->rows())));
    QApplication::restoreOverrideCursor();
}

void ToolCommands::calcAverage() {
    CQuorvana7View& view = frame_.view();
    const std::string text =
        SelectionAverageText(view.tableModel()->rows(), view.selectedRows(),
                             frame_.openDocument().document().instrument.GetChannelNames());
    if (text.empty())
        return;
    CDisplayAvgDlg dialog(text, &frame_);
    dialog.exec();
}

void ToolCommands::editComments() {
    OpenDocument& document = frame_.openDocument();
    const auto shown = document.comment();
    if (!shown)
        return;
    CEditCommentsDlg dialog(*shown, &frame_);
    if (dialog.exec() != QDialog::Accepted)
        return;
    document.writeComment(dialog.comment(), frame_.openDataCompliance());
}

void ToolCommands::editChannelDescriptions() {
    OpenDocument& document = frame_.openDocument();
    CModifyChannelDescDlg dialog(document.document().instrument.GetChannelNames(), frame_.prompt(),
                                 &frame_);
    if (dialog.exec() != QDialog::Accepted)
        return;
    if (document.setChannelDescriptions(dialog.descriptions(), frame_.openDataCompliance()))
        frame_.presenter().refresh();
}

void ToolCommands::runGraphCommand(int graphCommand) {
    if (CGraphWnd* graph = frame_.view().graph())
        graph->RunCommand(graphCommand);
}

} // namespace qv7
