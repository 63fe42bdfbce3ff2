/*
 * Checks the SHA-1 hasher against the FIPS 180-1 vectors, both in one call and fed in 1000-byte
 * chunks. It also checks that finalHex leaves the object ready to hash a new message.
 */
#include "common/Sha1.h"

#include <gtest/gtest.h>

namespace qv7 {
namespace {

// The three test vectors of FIPS 180-1.
TEST(Sha1, FipsVectors) {
    EXPECT_EQ(Sha1Hex("abc"), "A9993E364706816ABA3E25717850C26C9CD0D89D");
    EXPECT_EQ(Sha1Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
              "84983E441C3BD26EBAAE4AA1F95129E5E54670F1");
    Sha1 million;
    const std::string chunk(1000, 'a');
    for (int i = 0; i < 1000; ++i)
        million.update(chunk);
    EXPECT_EQ(million.finalHex(), "34AA973CD4C4DAA4F61EEB2BDBAD27316534016F");
}

TEST(Sha1, StartsAfreshAfterFinal) {
    Sha1 sha;
    sha.update("xyz");
    sha.finalHex();
    sha.update("abc");
    EXPECT_EQ(sha.finalHex(), Sha1Hex("abc"));
}

} // namespace
} // namespace qv7
