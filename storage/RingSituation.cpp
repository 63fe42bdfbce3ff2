/*
 * Computes the ring-dump decisions from the four values read from the logger, with no state of its
 * own. Pointer distances pass through Wrap, so they stay in 0..1999 whatever their signs.
 * SituationOf classifies the pointers and RingChoiceViewOf turns that into window texts and
 * enabled flags. RingActionOf maps the chosen radio to an action, and RingCommandsOf maps the
 * action to the command numbers to queue.
 */
#include "storage/RingSituation.h"

#include "comm/CommandNumbers.h"

#include <cstdio>

namespace qv7 {

namespace {

constexpr char kWarningOverrun[] = "WARNING : Overrun Detected";
constexpr char kWarningInterrupted[] = "WARNING : Detected previus dump aborted";
constexpr char kWarningNormal[] = "Dump data";
constexpr char kWarningImminent[] = "WARNING : Detected future Overrun";

constexpr char kPagesWholeRing[] = "Pages to Dump: 2000";
constexpr char kPagesFormat[] = "Pages to dump: %d";
constexpr char kPagesCurrent[] = "Pages to dump: Current page";
constexpr char kPagesNone[] = "Pages to dump: None";

constexpr char kGroupAction[] = "Action";
constexpr char kGroupDumpMemory[] = "Dump memory";

constexpr char kDefaultChoice1[] = "Recover previous dump";
constexpr char kDefaultChoice2[] = "Dump only new data";
constexpr char kRecoverFormat[] = "Recover prev dump (%d pages)";
constexpr char kNewDataFormat[] = "Dump only new data (%d pages)";
constexpr char kDumpNewRecommended[] = "Dump only new data (recommended)";
constexpr char kDumpAllEmergency[] = "Dump all memory (Only emergency situation)";
constexpr char kStopAndDump[] = "Stop recoding and dump";
constexpr char kContinueAndDump[] = "Contine recoding and dump";

// The 64-byte buffer cuts off any longer text; the formats used here need far less.
std::string WithCount(const char* format, int count) {
    char text[64];
    std::snprintf(text, sizeof text, format, count);
    return text;
}

// C++ % keeps the sign of the dividend, so the second modulo brings negatives into range: -3 gives
// 1997, and 2003 gives 3.
int Wrap(int page) {
    return ((page % kRingPages) + kRingPages) % kRingPages;
}

} // namespace

int RingDistance(int from, int to) {
    // From 1990 to 5 gives Wrap(-1985), which is 15; equal pointers give 0.
    return Wrap(to - from);
}

int NewPages(const RingPointers& pointers) {
    return RingDistance(pointers.read, pointers.write);
}

int RecoverablePages(const RingPointers& pointers) {
    return RingDistance(pointers.recovery, pointers.write);
}

RingSituation SituationOf(const RingPointers& pointers) {
    if (pointers.status & ring_status_bits::kOverrun)
        return RingSituation::Overrun;
    if (pointers.status & ring_status_bits::kDumpInterrupted)
        return RingSituation::Interrupted;
    // Around the ring: with the write pointer on the last page, page 0 is the one ahead.
    if (Wrap(pointers.read) == Wrap(pointers.write + 1))
        return RingSituation::ImminentOverrun;
    return RingSituation::Normal;
}

bool RingChoiceView::accepts(int choice) const {
    if (!okEnabled)
        return false;
    if (situation == RingSituation::Overrun)
        return choice == 1 || choice == 2;
    // Outside an overrun, a choice must be 1 or 2 and its radio enabled; any other number is
    // refused.
    return (choice == 1 && choice1Enabled) || (choice == 2 && choice2Enabled);
}

RingChoiceView RingChoiceViewOf(const RingPointers& pointers, bool recording, bool emergency) {
    RingChoiceView view;
    view.situation = SituationOf(pointers);
    view.groupTitle = kGroupAction;
    view.choice1 = kDefaultChoice1;
    view.choice2 = kDefaultChoice2;
    // Computed once for the cases that show it; the overrun case shows the whole ring instead.
    const int fresh = NewPages(pointers);
    switch (view.situation) {
    case RingSituation::Overrun:
        view.warning = kWarningOverrun;
        view.pages = kPagesWholeRing;
        view.groupEnabled = view.choice1Enabled = view.choice2Enabled = false;
        break;
    case RingSituation::Interrupted:
        view.warning = kWarningInterrupted;
        // The pages line is hidden because each choice carries its own count.
        view.pagesVisible = false;
        view.choice1 = WithCount(kRecoverFormat, RecoverablePages(pointers));
        view.choice2 = WithCount(kNewDataFormat, fresh);
        break;
    case RingSituation::Normal:
        view.warning = kWarningNormal;
        if (fresh > 0)
            view.pages = WithCount(kPagesFormat, fresh);
        else if (recording)
            view.pages = kPagesCurrent; // the page being written still holds samples
        else {
            // With nothing new and no recording there is nothing to dump, so OK is disabled and
            // accepts refuses every choice.
            view.pages = kPagesNone;
            view.okEnabled = false;
        }
        view.groupTitle = kGroupDumpMemory;
        view.choice1 = kDumpNewRecommended;
        view.choice2 = kDumpAllEmergency;
        // The whole-memory choice is offered only when the user has enabled the emergency dump.
        view.choice2Enabled = emergency;
        break;
    case RingSituation::ImminentOverrun:
        view.warning = kWarningImminent;
        view.pages = WithCount(kPagesFormat, fresh);
        view.choice1 = kStopAndDump;
        view.choice2 = kContinueAndDump;
        break;
    }
    return view;
}

RingAction RingActionOf(RingSituation situation, int choice) {
    switch (situation) {
    case RingSituation::Overrun:
        return RingAction::DumpNewData;
    case RingSituation::Interrupted:
        // In each two-way case, any choice other than 1 takes the second action.
        return choice == 1 ? RingAction::RecoverPreviousDump : RingAction::DumpNewData;
    case RingSituation::Normal:
        return choice == 1 ? RingAction::DumpNewData : RingAction::DumpAllMemory;
    case RingSituation::ImminentOverrun:
        return choice == 1 ? RingAction::StopRecordingAndDump : RingAction::DumpNewData;
    }
    // Reached only for a value outside the enumeration.
    return RingAction::DumpNewData;
}

std::vector<int> RingCommandsOf(RingAction action) {
    switch (action) {
    case RingAction::DumpNewData:
        return {kCmdDumpStart};
    case RingAction::RecoverPreviousDump:
        return {kCmdRecoverDump, kCmdDumpNext};
    case RingAction::DumpAllMemory:
        return {kCmdDumpWholeRing, kCmdDumpStart};
    case RingAction::StopRecordingAndDump:
        return {kCmdStopRecording, kCmdDumpStart};
    }
    // An unknown action queues nothing.
    return {};
}

} // namespace qv7
