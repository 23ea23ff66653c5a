#pragma once

// The stored form of the start-up password: a salted PBKDF2-HMAC-SHA256 hash of the password with
// its letter case folded, written with its parameters so that a later program can raise the
// iteration count without breaking stored values.  The password itself is never stored, logged
// or shown.

#include <QByteArray>
#include <QString>

namespace nv {

inline constexpr int PasswordHashIterations = 120000;
inline constexpr int PasswordSaltBytes = 16;
// Stored values that ask for fewer iterations than this are refused as forged or damaged.
inline constexpr int PasswordHashMinIterations = 100000;
// And more than this would stall the start-up: refused too.
inline constexpr int PasswordHashMaxIterations = 10000000;

// Upper and lower case letters count as equal (full-width letters included).
QString FoldPasswordCase(const QString& password);

// PBKDF2-HMAC-SHA256 (RFC 8018), `length` bytes of derived key.
QByteArray Pbkdf2HmacSha256(const QByteArray& password, const QByteArray& salt, int iterations, int length);

// The stored value for `password` with a fresh random salt:
// "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>".
QString MakePasswordHash(const QString& password);
// The same with a given salt (for tests and for checking an entry against a stored value).
QString MakePasswordHash(const QString& password, const QByteArray& salt, int iterations);

// Whether `entry` hashes to the non-empty stored value `stored`, compared in constant time.  A
// value that is not of the stored form never matches.
bool PasswordHashMatches(const QString& stored, const QString& entry);

} // namespace nv
