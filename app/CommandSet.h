#pragma once
// The handlers of one feature's menu commands. The window gathers the sets' handlers by
// command id and dispatches to them; where a command sits and when it is enabled is the
// command map's business (CommandMap.h).

#include <functional>
#include <map>

namespace qv7 {

class CMainFrame;

using CommandHandlers = std::map<int, std::function<void()>>;

class CommandSet {
  public:
    explicit CommandSet(CMainFrame& frame) : frame_(frame) {}
    virtual ~CommandSet() = default;
    CommandSet(const CommandSet&) = delete;
    CommandSet& operator=(const CommandSet&) = delete;

    // Adds one handler per command of the set.
    virtual void addHandlers(CommandHandlers& handlers) = 0;

  protected:
    CMainFrame& frame_;
};

} // namespace qv7
