#pragma once
// The arithmetic of a ring-memory dump, before any page is read: how many pages the
// logger wrote since the last dump, how many an interrupted dump left behind, which of
// the four situations the logger is in, what the choice window shows for it, and which
// commands each choice sends. Pure functions: the controller, the choice window and the
// command line all take their answers from here.

#include <string>
#include <vector>

namespace qv7 {

// The ring holds this many pages; every pointer and distance is taken modulo it.
inline constexpr int kRingPages = 2000;

// Bits of the ring status byte ("RQ").
namespace ring_status_bits {
inline constexpr int kOverrun = 0x01;         // pages were overwritten before being dumped
inline constexpr int kDumpInterrupted = 0x02; // the previous dump did not finish
} // namespace ring_status_bits

// The pointers and status read before a dump.
struct RingPointers {
    int recovery = 0; // "RN": first page of the interrupted dump
    int read = 0;     // "RR": first page not yet dumped
    int write = 0;    // "RM": page being written
    int status = 0;   // "RQ"
};

enum class RingSituation {
    Overrun = 1,
    Interrupted = 2,
    Normal = 3,
    ImminentOverrun = 4,
};

// Pages from one pointer forward to another around the ring.
int RingDistance(int from, int to);
// The pages written since the last dump.
int NewPages(const RingPointers& pointers);
// The pages an interrupted dump can still bring back.
int RecoverablePages(const RingPointers& pointers);

// The status bits decide first (overrun before interruption); then a read pointer just
// ahead of the write pointer means the next page written overwrites undumped data.
RingSituation SituationOf(const RingPointers& pointers);

// What the choice window "Continuous memory dump operation" shows.
struct RingChoiceView {
    RingSituation situation = RingSituation::Normal;
    std::string warning;
    std::string pages;
    bool pagesVisible = true;
    std::string groupTitle;
    bool groupEnabled = true;
    std::string choice1;
    std::string choice2;
    bool choice1Enabled = true;
    bool choice2Enabled = true;
    bool okEnabled = true;

    // Whether a choice (1 or 2) may be taken. An overrun leaves both radios greyed out,
    // yet the preselected first one is what OK does.
    bool accepts(int choice) const;
};

// The window for these pointers; recording: the logger is recording now; emergency: the
// user has enabled the emergency dump.
RingChoiceView RingChoiceViewOf(const RingPointers& pointers, bool recording, bool emergency);

// What a choice asks for.
enum class RingAction {
    DumpNewData,          // "KD"
    RecoverPreviousDump,  // "KF", "KN"; the recover flag is set
    DumpAllMemory,        // asked first; "KG", "KD"
    StopRecordingAndDump, // the recording flag is cleared; "K8", "KD"
};

// The action of choice 1 or 2 in a situation; an overrun dumps whatever was chosen.
RingAction RingActionOf(RingSituation situation, int choice);

// The command numbers an action queues, in order.
std::vector<int> RingCommandsOf(RingAction action);

} // namespace qv7
