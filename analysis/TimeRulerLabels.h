#pragma once
// Where the time ruler puts its labels. The ruler's x values are row numbers, but the
// labels read as times, so they go on the rows where a round time begins (whole minutes,
// hours or days, as the span suggests) and never closer than their own width: a label
// that would touch its neighbour is left out.

#include "analysis/GraphTimeFormat.h"
#include "analysis/SampleRows.h"
#include "storage/SampleRecords.h"

#include <functional>
#include <string>
#include <vector>

namespace qv7 {

struct RulerLabel {
    double x = 0;     // the row it belongs to
    double left = 0;  // where its text begins, in pixels from the ruler's left edge
    double width = 0; // of its text, in pixels
    std::string text;
};

// The labels of the rows from minX to maxX drawn over width pixels; textWidth measures a
// label in pixels. Labels lie wholly inside the ruler, in order, with at least gap
// pixels between them.
std::vector<RulerLabel> TimeRulerLabels(const SampleRows& rows, double minX, double maxX, int width,
                                        GraphTimeFormat format,
                                        const std::function<double(const std::string&)>& textWidth,
                                        double gap = 12);

} // namespace qv7
