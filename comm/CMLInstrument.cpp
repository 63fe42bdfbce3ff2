/*
 * Decides the logger kind from a model text and sets the channel names and probe descriptions that
 * go with that kind. FromModelText is the usual way in and calls the private SetKind.
 * SetChannelNames can later replace names one channel at a time without changing the count.
 */
#include "comm/CMLInstrument.h"

namespace qv7 {

namespace {
constexpr std::string_view kModelPrefix = "KX";
} // namespace

void CMLInstrument::SetKind(int kind) {
    kind_ = kind;
    switch (kind) {
    case kKindKX430:
    case kKindKX440:
        // Two-channel temperature models.
        channelNames_ = {"Internal T", "External T"};
        break;
    case kKindKX410:
        channelNames_ = {"Int. T", "RH", "Ext. T"};
        break;
    default:
        channelNames_ = {"T", "RH"};
        break;
    }
    // Only as many descriptions as channels are taken, so the probe count always equals the
    // channel count (2 or 3).
    static const char* const kDescriptions[] = {"desc probe1", "desc probe2", "desc probe3"};
    probeDescriptions_.assign(kDescriptions, kDescriptions + channelNames_.size());
}

CMLInstrument CMLInstrument::FromModelText(std::string_view modelText, bool* recognized) {
    CMLInstrument instrument;
    // The first "KX" anywhere in the text counts; the three characters after it are the model
    // number.
    const auto at = modelText.find(kModelPrefix);
    if (recognized)
        *recognized = at != std::string_view::npos;
    // substr stops at the end of the text, so "KX4" yields "4" and falls through to the KX420
    // case.
    const std::string_view number =
        at == std::string_view::npos ? std::string_view{} : modelText.substr(at + 2, 3);
    // A model number the program does not know is taken for the nearest defined case,
    // the two-channel temperature and humidity logger.
    if (number == "430")
        instrument.SetKind(kKindKX430);
    else if (number == "410")
        instrument.SetKind(kKindKX410);
    else if (number == "440")
        instrument.SetKind(kKindKX440);
    else
        instrument.SetKind(kKindKX420);
    return instrument;
}

void CMLInstrument::SetChannelNames(const std::vector<std::string>& names) {
    // Stops at the shorter of the two lists.
    for (std::size_t i = 0; i < names.size() && i < channelNames_.size(); ++i)
        if (!names[i].empty())
            channelNames_[i] = names[i];
}

} // namespace qv7
