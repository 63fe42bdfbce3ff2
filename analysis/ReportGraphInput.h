#pragma once
// What a report's graph is built from: the loaded report's rows and channels and, for the
// legend, the identity and compliance of the data. The window and the command line's
// picture take the same inputs, so they draw the same graph.

#include "analysis/GraphBuilder.h"
#include "analysis/GraphLegend.h"
#include "common/TitleInstrument.h"

#include <optional>

namespace qv7 {

struct DataDocument;

struct ReportGraphInput {
    GraphBuildInput build;
    GraphLegendInput legend;
};

// The graph of the document's loaded report; selectedChannel is 0-based, -1 for all.
// identity is what the title shows of the data's instrument, when it shows one.
ReportGraphInput ReportGraphInputFor(const DataDocument& document, int selectedChannel,
                                     const std::optional<TitleInstrument>& identity);

} // namespace qv7
