#pragma once
// A pseudo-terminal pair: the simulator plays the logger on the master side, the
// program opens the slave device by its path exactly as it opens a serial port.

#include <string>

namespace qv7 {

class PseudoTerminal {
  public:
    PseudoTerminal() = default;
    ~PseudoTerminal();
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;

    // Opens a new master in raw mode; false with errno set on failure.
    bool open();
    void close();
    bool isOpen() const { return master_ >= 0; }

    // Closes the slave descriptor kept since open(): from then on the master sees a
    // hang-up as soon as the program closes the device.
    void releaseSlave();

    // The program marks the device for exclusive use (TIOCEXCL) while it holds it, and takes
    // that mark away when it closes it. A program that is killed cannot, and the kept slave
    // descriptor keeps the mark alive: every later opening by a user other than root would
    // be refused as busy. The program also holds a lock on the device for as long as it
    // lives; a mark without that lock is left over, and this takes it away. True when it did.
    bool releaseAbandonedExclusiveUse();

    int masterFd() const { return master_; }
    // The slave device path ("/dev/pts/N").
    const std::string& slavePath() const { return slavePath_; }

  private:
    int master_ = -1;
    int slaveKeeper_ = -1;
    std::string slavePath_;
};

} // namespace qv7
