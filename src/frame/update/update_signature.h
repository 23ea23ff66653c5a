#pragma once

#include <QByteArray>

namespace nv {

// The public Ed25519 key (32 raw bytes) whose holder signs the update installers.  The matching
// private key never lives in this program or its sources.
QByteArray BuiltInUpdateKey();

// Whether `signature` (64 raw bytes) is an Ed25519 signature of `data` under `publicKey` (32 raw
// bytes).  False for a key or a signature of the wrong size.
bool VerifyUpdateSignature(const QByteArray& data, const QByteArray& signature,
                           const QByteArray& publicKey = BuiltInUpdateKey());

} // namespace nv
