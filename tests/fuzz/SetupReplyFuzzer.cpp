// The replies of the setup read chain, as a logger (or the line's noise) may send them:
// the first byte picks the command, the second the kind of logger, the rest is the reply.

#include "comm/SetupCodec.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qv7;
    if (size < 2)
        return 0;
    static const auto chain = SetupReadChain();
    const CMLCommand& command = chain[data[0] % chain.size()];
    const int kind = data[1] % 5;
    const std::string_view reply(reinterpret_cast<const char*>(data + 2), size - 2);
    SetupBlock current;
    SetupBlock next;
    StoreSetupReply(command, reply, kind, current, next);
    DecodeClock(reply);
    DecodeStartStop(reply);
    return 0;
}
