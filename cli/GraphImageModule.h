#pragma once
// The picture module between quorvana7-cli and the program's graph window. Drawing the
// graph takes Qt; the command line loads the module only for its graph command, so that
// every other command runs on machines with no display and no Qt libraries at all.
//
// The module and the command line are built together from the same sources: the request
// hands over the core's graph input as it is, and a module of another build is refused
// by the interface number and the input's size rather than misread.

#include <cstddef>

namespace qv7 {
struct ReportGraphInput;
} // namespace qv7

extern "C" {

// Receives the encoded picture; called once, before the entry point returns Ok.
typedef void (*Qv7GraphImageSink)(void* context, const char* bytes, std::size_t size);

struct Qv7GraphImageRequest {
    int interfaceVersion;               // kGraphImageInterface of the caller
    std::size_t inputSize;              // sizeof(qv7::ReportGraphInput) of the caller
    const qv7::ReportGraphInput* input; // the report's graph, as the window builds it
    int width;                          // of the picture, in pixels
    int height;
    Qv7GraphImageSink sink; // receives the PNG bytes
    void* context;          // handed to sink
};

// Draws the graph as the window shows it, legend and rulers included, and encodes it as
// PNG. Returns a Qv7GraphImageStatus.
int qv7_graph_image_png(const Qv7GraphImageRequest* request);
typedef int (*Qv7GraphImageEntry)(const Qv7GraphImageRequest* request);

enum Qv7GraphImageStatus {
    kGraphImageOk = 0,
    kGraphImageOtherBuild = 1,   // interface or input of another build
    kGraphImageNoWidgets = 2,    // the process runs a Qt application without widgets
    kGraphImageNoMemory = 3,     // the picture could not be allocated
    kGraphImageEncodeFailed = 4, // PNG encoding failed
};

namespace qv7 {
struct PrintJob;
} // namespace qv7

// The printout as PDF: the table's pages (with the report page when the job has one), or,
// with a graph input, the graph page.
struct Qv7PrintPdfRequest {
    int interfaceVersion;               // kPrintPdfInterface of the caller
    std::size_t jobSize;                // sizeof(qv7::PrintJob) of the caller
    const qv7::PrintJob* job;           // title, rows, footer, graph page texts and size
    std::size_t inputSize;              // sizeof(qv7::ReportGraphInput) of the caller
    const qv7::ReportGraphInput* graph; // null: the table
    Qv7GraphImageSink sink;             // receives the PDF bytes
    void* context;
};

// Returns a Qv7GraphImageStatus; kGraphImageEncodeFailed when the PDF could not be made.
int qv7_print_pdf(const Qv7PrintPdfRequest* request);
typedef int (*Qv7PrintPdfEntry)(const Qv7PrintPdfRequest* request);

} // extern "C"

namespace qv7::cli {

inline constexpr int kPrintPdfInterface = 1;
inline constexpr char kPrintPdfEntryName[] = "qv7_print_pdf";

// Raised with every change of the request or of what it points to.
inline constexpr int kGraphImageInterface = 1;
inline constexpr char kGraphImageModuleFile[] = "libqv7graphimage.so";
inline constexpr char kGraphImageEntryName[] = "qv7_graph_image_png";

} // namespace qv7::cli
