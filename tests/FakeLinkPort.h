#pragma once
// A logger's port for tests of the download controllers: records what is sent and hands
// out the pages a test lined up, one per page command.

#include "comm/InstrumentLink.h"

#include <deque>
#include <string>
#include <vector>

namespace qv7::test {

struct FakeLinkPort : LinkPort {
    std::vector<std::string> written; // command texts without CR LF
    std::deque<std::string> pages;
    // What the link did to the port, in order: "write KN", "receive on", "receive off",
    // "page". A test adds its own marks ("reply") to see the order around them.
    std::vector<std::string> events;

    void purge() override {}
    void clearLineBuffer() override {}
    bool write(const std::string& text) override {
        written.push_back(text.substr(0, text.size() - 2));
        events.push_back("write " + written.back());
        return true;
    }
    void setReceiveEnabled(bool enabled) override {
        events.push_back(enabled ? "receive on" : "receive off");
    }
    std::string readPage(std::size_t size, std::chrono::milliseconds) override {
        events.push_back("page");
        if (pages.empty())
            return {};
        std::string page = pages.front().substr(0, size);
        pages.pop_front();
        return page;
    }
};

} // namespace qv7::test
