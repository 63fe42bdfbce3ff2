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

    void purge() override {}
    void clearLineBuffer() override {}
    bool write(const std::string& text) override {
        written.push_back(text.substr(0, text.size() - 2));
        return true;
    }
    void setReceiveEnabled(bool) override {}
    std::string readPage(std::size_t size, std::chrono::milliseconds) override {
        if (pages.empty())
            return {};
        std::string page = pages.front().substr(0, size);
        pages.pop_front();
        return page;
    }
};

} // namespace qv7::test
