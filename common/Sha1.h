#pragma once
// SHA-1 digests, printed as 40 upper-case hexadecimal digits. The data-file seal
// and the password file both store digests in that form.

#include <memory>
#include <string>
#include <string_view>

namespace qv7 {

class Sha1 {
  public:
    Sha1();
    ~Sha1();
    Sha1(const Sha1&) = delete;
    Sha1& operator=(const Sha1&) = delete;

    void update(std::string_view bytes);
    // Ends the digest and returns its 40 upper-case hexadecimal digits. The object
    // starts a new digest afterwards.
    std::string finalHex();

  private:
    struct Context;
    std::unique_ptr<Context> context_;
};

std::string Sha1Hex(std::string_view bytes);

} // namespace qv7
