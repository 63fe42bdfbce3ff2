/*
 * Gathers what the graph and its legend are drawn from for the document's loaded report. The build
 * part points at the document's rows, so the document must outlive the input, while the channel
 * names are held by both parts.
 */
#include "analysis/ReportGraphInput.h"

#include "analysis/DataDocument.h"
#include "storage/DataFile.h"

namespace qv7 {

ReportGraphInput ReportGraphInputFor(const DataDocument& doc, int selectedChannel,
                                     const std::optional<TitleInstrument>& identity) {
    ReportGraphInput input;
    input.build.rows = &doc.rows;
    input.build.channelNames = doc.instrument.GetChannelNames();
    input.build.selectedChannel = selectedChannel;
    input.build.samplingInterval = doc.summary.samplingInterval;
    input.legend.channelNames = input.build.channelNames;
    // Without an identity the legend's compliance fields keep their defaults; with one, the flags
    // are carried only for a sealable location.
    if (identity) {
        GraphCompliance& c = input.legend.compliance;
        c.carriesFlags = IsSealableLocation(identity->location);
        c.compliant = identity->compliant;
        c.location = identity->location;
        c.userCode = identity->userCode;
        c.serialNumber = identity->serialNumber;
    }
    return input;
}

} // namespace qv7
