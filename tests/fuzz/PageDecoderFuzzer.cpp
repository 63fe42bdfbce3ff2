// Memory pages in a row, as one download brings them: the first byte picks the logger's
// kind and the memory, the rest is cut into pages (the last one may come short, as a
// page that did not arrive whole).

#include "storage/PageDecoder.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace qv7;
    if (size < 1)
        return 0;
    const PageMode mode = data[0] & 0x80 ? PageMode::Continuous : PageMode::Normal;
    PageDecoder decoder(data[0] % 5, mode);
    const std::string_view pages(reinterpret_cast<const char*>(data + 1), size - 1);
    for (std::size_t at = 0; at < pages.size(); at += kPageBytes)
        decoder.decode(pages.substr(at, kPageBytes));
    return 0;
}
