/*
 * Turns a password into the text that is stored and checks a later entry against that text. Both
 * directions take the same path: fold the case, encode as UTF-8, then derive 32 bytes with PBKDF2.
 * A check takes the salt and iteration count from the stored text, not from the current constants,
 * so values made with another permitted count still match.
 */
#include "frame/password/password_hash.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QStringList>

#include <cstddef>

namespace nv {

using namespace Qt::StringLiterals;

namespace {

constexpr auto Scheme = "pbkdf2-sha256"_L1;
constexpr int HashBytes = 32;

bool constantTimeEqual(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    // Collects the differences of the whole array, so the time taken does not tell where the first
    // wrong byte is.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

struct StoredHash {
    int iterations = 0;
    QByteArray salt;
    QByteArray hash;
};

// On false, `out` may already be partly filled and must not be used.
bool parseStored(const QString& stored, StoredHash& out) {
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 4 || parts[0] != Scheme)
        return false;
    bool ok = false;
    out.iterations = parts[1].toInt(&ok);
    if (!ok || out.iterations < PasswordHashMinIterations || out.iterations > PasswordHashMaxIterations)
        return false;
    out.salt = QByteArray::fromHex(parts[2].toLatin1());
    out.hash = QByteArray::fromHex(parts[3].toLatin1());
    // fromHex skips characters that are not hex digits, so a damaged field shows up here as a
    // wrong length.
    return out.salt.size() >= PasswordSaltBytes && out.hash.size() == HashBytes;
}

} // namespace

QString FoldPasswordCase(const QString& password) {
    return password.toCaseFolded();
}

QByteArray Pbkdf2HmacSha256(const QByteArray& password, const QByteArray& salt, int iterations, int length) {
    QByteArray derived;
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password);
    // Each block gives 32 bytes: a length of 40 runs two blocks and cuts 64 bytes down to 40.
    for (quint32 block = 1; derived.size() < length; ++block) {
        mac.reset();
        mac.addData(salt);
        // The block number goes in big-endian, counted from 1: the first block adds 00 00 00 01.
        const char index[4] = {char(block >> 24), char(block >> 16), char(block >> 8), char(block)};
        mac.addData(index, 4);
        QByteArray u = mac.result();
        QByteArray t = u;
        // Starts at 1 because the first HMAC above already counts as one iteration.
        for (int i = 1; i < iterations; ++i) {
            mac.reset();
            mac.addData(u);
            u = mac.result();
            for (qsizetype j = 0; j < t.size(); ++j)
                t[j] = char(t[j] ^ u[j]);
        }
        derived += t;
    }
    derived.truncate(length);
    return derived;
}

// PasswordHashMatches refuses the result if `iterations` is outside the permitted range or the
// salt is shorter than PasswordSaltBytes.
QString MakePasswordHash(const QString& password, const QByteArray& salt, int iterations) {
    const QByteArray hash =
        Pbkdf2HmacSha256(FoldPasswordCase(password).toUtf8(), salt, iterations, HashBytes);
    return QStringList{Scheme, QString::number(iterations), QString::fromLatin1(salt.toHex()),
                       QString::fromLatin1(hash.toHex())}
        .join(u'$');
}

QString MakePasswordHash(const QString& password) {
    quint32 words[PasswordSaltBytes / 4];
    QRandomGenerator::system()->fillRange(words);
    const QByteArray salt(reinterpret_cast<const char*>(words), PasswordSaltBytes);
    return MakePasswordHash(password, salt, PasswordHashIterations);
}

bool PasswordHashMatches(const QString& stored, const QString& entry) {
    StoredHash parsed;
    if (!parseStored(stored, parsed))
        return false;
    const QByteArray hash =
        Pbkdf2HmacSha256(FoldPasswordCase(entry).toUtf8(), parsed.salt, parsed.iterations, HashBytes);
    return constantTimeEqual(hash, parsed.hash);
}

} // namespace nv
