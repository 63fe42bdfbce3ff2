#pragma once
// The labels of the time ruler: the ruler's ticks are row numbers, and each label is taken
// from the data table at that row in the format the user chose.

#include "analysis/SampleRows.h"
#include "storage/SampleRecords.h"

#include <string>
#include <vector>

namespace qv7 {

enum class GraphTimeFormat : int {
    DateTime = 0, // the start-up choice
    DateOnly = 1,
    TimeOnly = 2,
};

// The label at x; empty when x falls outside the rows.
std::string GraphTimeLabel(const SampleRows& rows, double x, GraphTimeFormat format);

} // namespace qv7
