#pragma once
#include <QByteArray>

#include "access/installation_settings.h"

// The digest worked out from its formula, with b1 the last byte of the password: the tests
// give the bytes as literals, read off the code page tables.
inline QByteArray digest_by_hand(int b1, int b2, int b3, int b4, int b5) {
    return QByteArray::number(((b1 * b2 + b3) * b4 + b5) +
                              varnel::access::installation::kDigestAddend);
}
