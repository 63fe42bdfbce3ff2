#include "storage/SealScan.h"

#include "common/Sha1.h"
#include "common/TextStream.h"
#include "storage/Seal.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <sys/stat.h>

namespace qv7 {

namespace {

// Large enough that the hash runs at its own speed, small enough to stay in the cache.
constexpr std::size_t kBlock = 1 << 20;
constexpr std::size_t kPrefixLength = sizeof kSealLinePrefix - 1;

std::string RightTrimmed(std::string_view text) {
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r' ||
                             text.back() == '\n'))
        text.remove_suffix(1);
    return std::string(text);
}

class Scanner {
  public:
    Scanner() { sha_.update(SealKey()); }

    // Takes the bytes [p, end); returns where it stopped: at end, or at a line start too
    // close to end to tell whether it is a seal line (only when more bytes may follow).
    const char* take(const char* p, const char* end, bool last) {
        p = takeWhole(p, end, last);
        const char* span = p; // bytes to hash from here on
        while (p < end) {
            if (atLineStart_) {
                const auto left = static_cast<std::size_t>(end - p);
                if (left < kPrefixLength && !last && !std::memchr(p, '\n', left)) {
                    hash(span, p);
                    return p;
                }
                atLineStart_ = false;
                inSeal_ =
                    left >= kPrefixLength && std::memcmp(p, kSealLinePrefix, kPrefixLength) == 0;
                if (inSeal_) {
                    hash(span, p);
                    result_.sealed = true;
                    sealHead_.clear();
                    sealLength_ = 0;
                } else if (result_.sealed) {
                    result_.misplaced = true;
                }
            }
            const char* nl = static_cast<const char*>(std::memchr(p, '\n', end - p));
            const char* lineEnd = nl ? nl : end;
            if (inSeal_) {
                const auto length = static_cast<std::size_t>(lineEnd - p);
                if (sealHead_.size() < kPrefixLength + kSealDigestLength)
                    sealHead_.append(
                        p, std::min(length, kPrefixLength + kSealDigestLength - sealHead_.size()));
                sealLength_ += length;
                lastWasCr_ = length > 0 ? lineEnd[-1] == '\r' : lastWasCr_;
                if (!nl) {
                    p = end;
                    span = end;
                    continue;
                }
                endSealLine();
                p = nl + 1;
                span = p;
                atLineStart_ = true;
                lastWasCr_ = false;
                continue;
            }
            if (!nl) {
                lastWasCr_ = end[-1] == '\r';
                p = end;
                continue;
            }
            // A text-mode reader takes a lone LF for a line end like CR LF, and the copy
            // the digest stood for was written back with CR LF.
            const bool crBefore = nl > p ? nl[-1] == '\r' : lastWasCr_;
            if (!crBefore) {
                hash(span, nl);
                sha_.update("\r");
                span = nl;
            }
            p = nl + 1;
            atLineStart_ = true;
            lastWasCr_ = false;
        }
        hash(span, end);
        return end;
    }

    SealScan finish(bool closeOpenLastLine) {
        result_.endsOpen = !atLineStart_;
        result_.openLineIsSeal = !atLineStart_ && inSeal_;
        if (result_.openLineIsSeal)
            endSealLine();
        else if (result_.endsOpen && closeOpenLastLine)
            sha_.update("\r\n");
        result_.digest = sha_.finalHex();
        return result_;
    }

  private:
    // The common case, a file as the program writes it: up to the last line end, no seal
    // line begins and every LF has its CR, so the bytes are hashed as they are. Returns
    // where the line-by-line scan goes on.
    const char* takeWhole(const char* p, const char* end, bool last) {
        if (inSeal_ || result_.sealed || p == end)
            return p;
        const char* upTo = end;
        if (!last) {
            const void* nl = memrchr(p, '\n', static_cast<std::size_t>(end - p));
            if (!nl)
                return p;
            upTo = static_cast<const char*>(nl) + 1;
        }
        if (!PlainText(p, upTo, atLineStart_, lastWasCr_))
            return p;
        hash(p, upTo);
        atLineStart_ = upTo[-1] == '\n';
        lastWasCr_ = !atLineStart_ && upTo[-1] == '\r';
        return upTo;
    }

    static bool PlainText(const char* p, const char* end, bool lineStart, bool crBefore) {
        const auto size = static_cast<std::size_t>(end - p);
        if (p[0] == '\n' && !crBefore)
            return false;
        // Branch-free and in fixed strides, so that the compiler runs it on vectors.
        constexpr std::size_t kStride = 64;
        unsigned char loneLf = 0;
        std::size_t i = 1;
        for (; i + kStride <= size; i += kStride)
            for (std::size_t k = 0; k < kStride; ++k)
                loneLf |= static_cast<unsigned char>((p[i + k] == '\n') & (p[i + k - 1] != '\r'));
        for (; i < size; ++i)
            loneLf |= static_cast<unsigned char>((p[i] == '\n') & (p[i - 1] != '\r'));
        if (loneLf)
            return false;
        // A seal line begins with a letter that sample lines never hold.
        for (const char* at = p; (at = static_cast<const char*>(std::memchr(
                                      at, kSealLinePrefix[0], static_cast<std::size_t>(end - at))));
             ++at)
            if ((at == p ? lineStart : at[-1] == '\n') &&
                (static_cast<std::size_t>(end - at) < kPrefixLength ||
                 std::memcmp(at, kSealLinePrefix, kPrefixLength) == 0))
                return false;
        return true;
    }

    void hash(const char* from, const char* to) {
        if (to > from)
            sha_.update(std::string_view(from, static_cast<std::size_t>(to - from)));
    }

    void endSealLine() {
        // A reader holds lines of a limited length; the rest of a longer seal line came
        // to it as a line of its own, below the seal.
        const std::size_t content = sealLength_ - (lastWasCr_ ? 1 : 0);
        if (content > TextFileReader::kMaxLineLength)
            result_.misplaced = true;
        result_.storedDigest =
            RightTrimmed(std::string_view(sealHead_).substr(kPrefixLength, kSealDigestLength));
    }

    Sha1 sha_;
    SealScan result_;
    bool atLineStart_ = true;
    bool inSeal_ = false;
    bool lastWasCr_ = false; // the byte before p, within the same line, is a CR
    std::string sealHead_;   // the first bytes of the current seal line
    std::size_t sealLength_ = 0;
};

} // namespace

std::optional<SealScan> ScanForSeal(const TextSource& source, bool closeOpenLastLine) {
    Scanner scanner;
    if (source.inMemory()) {
        const std::string_view bytes = source.bytes();
        scanner.take(bytes.data(), bytes.data() + bytes.size(), /*last=*/true);
        return scanner.finish(closeOpenLastLine);
    }
    std::FILE* file = OpenRegularFileForReading(source.path());
    if (!file)
        return std::nullopt;
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> closer(file, &std::fclose);
    // Most files are a few kilobytes: a block of their size spares clearing a megabyte.
    std::size_t block = kBlock;
    struct stat st {};
    if (::fstat(::fileno(file), &st) == 0 && st.st_size >= 0)
        block = std::min(kBlock, static_cast<std::size_t>(st.st_size) + 1);
    const auto buffer = std::make_unique_for_overwrite<char[]>(block + kPrefixLength);
    std::size_t kept = 0; // bytes of a line start carried over from the last block
    for (;;) {
        const std::size_t got = std::fread(buffer.get() + kept, 1, block, file);
        if (got < block && std::ferror(file))
            return std::nullopt;
        const bool last = got < block;
        const char* end = buffer.get() + kept + got;
        const char* stop = scanner.take(buffer.get(), end, last);
        kept = static_cast<std::size_t>(end - stop);
        std::memmove(buffer.get(), stop, kept);
        if (last)
            break;
    }
    return scanner.finish(closeOpenLastLine);
}

} // namespace qv7
