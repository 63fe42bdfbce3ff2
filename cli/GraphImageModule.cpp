// The picture module loaded by quorvana7-cli's graph command: the report's graph drawn by
// the window's own graph component, offscreen, into a PNG.

#include "cli/GraphImageModule.h"

#include "analysis/CGraphWnd.h"
#include "analysis/CPrintListCtrl.h"
#include "analysis/PrintJob.h"
#include "analysis/ReportGraphInput.h"
#include "common/QtText.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>

#include <cstdio>
#include <memory>

namespace {

// A command line has no display; the offscreen platform draws the same pixels without one.
std::unique_ptr<QApplication> OffscreenApplication() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to both for its whole life.
    static int argc = 1;
    static char name[] = "quorvana7-cli";
    static char* argv[] = {name, nullptr};
    return std::make_unique<QApplication>(argc, argv);
}

// Qt's notes on the missing desktop session (no runtime folder, no display) mean nothing
// to a script reading the command's output; its errors still go through.
class QuietQt {
  public:
    QuietQt() { previous_ = qInstallMessageHandler(&QuietQt::Handle); }
    ~QuietQt() { qInstallMessageHandler(previous_); }
    QuietQt(const QuietQt&) = delete;
    QuietQt& operator=(const QuietQt&) = delete;

  private:
    static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        if (type != QtCriticalMsg && type != QtFatalMsg)
            return;
        // Qt's own handler is installed as none at all.
        if (previous_)
            previous_(type, context, text);
        else
            std::fprintf(stderr, "%s\n", qUtf8Printable(text));
    }
    static inline QtMessageHandler previous_ = nullptr;
};

// Qt as one request needs it: quiet, and with a widget application, the module's own
// offscreen one while it lasts unless the host already runs one.
class WidgetSession {
  public:
    WidgetSession() {
        if (!QCoreApplication::instance())
            owned_ = OffscreenApplication();
    }
    // False when the host runs a Qt application without widgets, which cannot draw.
    bool hasWidgets() const {
        return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
    }

  private:
    const QuietQt quiet_;
    std::unique_ptr<QApplication> owned_;
};

// Hands the encoded bytes to the request's sink.
template <typename Request> int Deliver(const Request& request, const QByteArray& bytes) {
    request.sink(request.context, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return kGraphImageOk;
}

// The resolution the program's printer units were chosen for: 300 units make a margin of
// half an inch.
constexpr int kPdfResolution = 600;

} // namespace

extern "C" __attribute__((visibility("default"))) int
qv7_graph_image_png(const Qv7GraphImageRequest* request) {
    using namespace qv7;
    if (!request || request->interfaceVersion != cli::kGraphImageInterface ||
        request->inputSize != sizeof(ReportGraphInput) || !request->input || !request->sink)
        return kGraphImageOtherBuild;

    const WidgetSession session;
    if (!session.hasWidgets())
        return kGraphImageNoWidgets;

    QByteArray png;
    {
        CGraphWnd graph;
        graph.Build(request->input->build, request->input->legend);
        const QImage image = graph.ToImage(QSize(request->width, request->height));
        if (image.isNull())
            return kGraphImageNoMemory;
        QBuffer buffer(&png);
        if (!buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
            return kGraphImageEncodeFailed;
    }
    return Deliver(*request, png);
}

extern "C" __attribute__((visibility("default"))) int
qv7_print_pdf(const Qv7PrintPdfRequest* request) {
    using namespace qv7;
    if (!request || request->interfaceVersion != cli::kPrintPdfInterface ||
        request->jobSize != sizeof(PrintJob) || !request->job || !request->sink ||
        (request->graph && request->inputSize != sizeof(ReportGraphInput)))
        return kGraphImageOtherBuild;

    const WidgetSession session;
    if (!session.hasWidgets())
        return kGraphImageNoWidgets;

    const PrintJob& job = *request->job;
    QByteArray pdf;
    {
        QBuffer buffer(&pdf);
        if (!buffer.open(QIODevice::WriteOnly))
            return kGraphImageEncodeFailed;
        QPdfWriter writer(&buffer);
        writer.setResolution(kPdfResolution);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageOrientation(QPageLayout::Portrait);
        writer.setTitle(ToQString(job.title));
        writer.setCreator(QStringLiteral("quorvana7-cli"));
        if (request->graph) {
            CGraphWnd graph;
            graph.Build(request->graph->build, request->graph->legend);
            QPainter painter(&writer);
            if (!painter.isActive())
                return kGraphImageEncodeFailed;
            PrintGraphPage(painter, writer, job, graph);
        } else {
            CPrintListCtrl table(job, writer);
            QPainter painter(&writer);
            if (!painter.isActive() || !table.print(painter))
                return kGraphImageEncodeFailed;
        }
    }
    return Deliver(*request, pdf);
}
