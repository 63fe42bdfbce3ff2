// The picture module loaded by quorvana7-cli's graph command: the report's graph drawn by
// the window's own graph component, offscreen, into a PNG.

#include "cli/GraphImageModule.h"

#include "analysis/CGraphWnd.h"
#include "analysis/ReportGraphInput.h"

#include <QApplication>
#include <QBuffer>
#include <QByteArray>
#include <QImage>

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

} // namespace

extern "C" __attribute__((visibility("default"))) int
qv7_graph_image_png(const Qv7GraphImageRequest* request) {
    using namespace qv7;
    if (!request || request->interfaceVersion != cli::kGraphImageInterface ||
        request->inputSize != sizeof(ReportGraphInput) || !request->input || !request->sink)
        return kGraphImageOtherBuild;

    const QuietQt quiet;
    // A host that already runs Qt keeps its own application and platform.
    std::unique_ptr<QApplication> owned;
    if (!QCoreApplication::instance())
        owned = OffscreenApplication();
    else if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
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
    request->sink(request->context, png.constData(), static_cast<std::size_t>(png.size()));
    return kGraphImageOk;
}
