/*
 * Checks a detached Ed25519 signature over a block of bytes with OpenSSL and supplies the built-in
 * public key. Sizes are checked first, then the raw key is wrapped for OpenSSL and the data
 * verified in one call; a failure at any step gives false.
 */
#include "frame/update/update_signature.h"

#include <openssl/evp.h>

#include <memory>

namespace nv {

namespace {

constexpr int PublicKeySize = 32;
constexpr int SignatureSize = 64;

// These deleters let unique_ptr release the OpenSSL objects on every early return.
struct PkeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

} // namespace

QByteArray BuiltInUpdateKey() {
    static const unsigned char key[PublicKeySize] = {
        0xbc, 0xd3, 0x7c, 0x0e, 0xfe, 0xff, 0x22, 0xa4, 0xfb, 0xe3, 0xab, 0x90, 0x3e, 0x04, 0x15, 0x58,
        0xef, 0xf2, 0xa4, 0x2a, 0xf6, 0x6b, 0x51, 0x68, 0x90, 0x96, 0xe5, 0xd5, 0x1d, 0xee, 0x33, 0x07};
    return QByteArray(reinterpret_cast<const char*>(key), PublicKeySize);
}

bool VerifyUpdateSignature(const QByteArray& data, const QByteArray& signature, const QByteArray& publicKey) {
    if (publicKey.size() != PublicKeySize || signature.size() != SignatureSize)
        return false;
    std::unique_ptr<EVP_PKEY, PkeyFree> key(EVP_PKEY_new_raw_public_key(
        EVP_PKEY_ED25519, nullptr, reinterpret_cast<const unsigned char*>(publicKey.constData()),
        std::size_t(publicKey.size())));
    if (!key)
        return false;
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> context(EVP_MD_CTX_new());
    // No digest is named because Ed25519 does its own hashing; OpenSSL expects null here.
    if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // Compared with 1 because OpenSSL returns 0 for a mismatch and may return a negative value for
    // other errors, which would convert to true.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char*>(signature.constData()),
                            std::size_t(signature.size()),
                            reinterpret_cast<const unsigned char*>(data.constData()),
                            std::size_t(data.size())) == 1;
}

} // namespace nv
