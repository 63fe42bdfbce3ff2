/*
 * Wraps an OpenSSL EVP digest context, kept behind Sha1::Context so that the header needs no
 * OpenSSL include. update feeds bytes, finalHex ends the digest and starts a new one, and Sha1Hex
 * runs both for a single buffer.
 */
#include "common/Sha1.h"

#include "common/Hex.h"

#include <openssl/evp.h>

#include <stdexcept>

namespace qv7 {

struct Sha1::Context {
    EVP_MD_CTX* md = nullptr;
};

Sha1::Sha1() : context_(std::make_unique<Context>()) {
    context_->md = EVP_MD_CTX_new();
    if (!context_->md || EVP_DigestInit_ex(context_->md, EVP_sha1(), nullptr) != 1)
        throw std::runtime_error("SHA-1 is not available from libcrypto");
}

Sha1::~Sha1() {
    EVP_MD_CTX_free(context_->md);
}

void Sha1::update(std::string_view bytes) {
    EVP_DigestUpdate(context_->md, bytes.data(), bytes.size());
}

std::string Sha1::finalHex() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    EVP_DigestFinal_ex(context_->md, digest, &length);
    // Re-initialising right away lets the same object take a fresh digest after finalHex.
    EVP_DigestInit_ex(context_->md, EVP_sha1(), nullptr);
    std::string text;
    text.reserve(2 * length);
    // Each byte gives two digits, so SHA-1's 20 bytes give the 40 digits.
    for (unsigned int i = 0; i < length; ++i)
        text += HexByte(digest[i]);
    return text;
}

std::string Sha1Hex(std::string_view bytes) {
    Sha1 sha;
    sha.update(bytes);
    return sha.finalHex();
}

} // namespace qv7
