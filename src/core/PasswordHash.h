// The salted password hash that the server publishes for every auditor.
#pragma once

#include <QString>

// MD5 (RFC 1321) of the text as 32 upper-case hex digits. Characters outside 7-bit ASCII are
// hashed as their UTF-8 bytes.
QString MD5Hex(const QString &text);
// MD5Hex of the password followed by the fixed salt.
QString HashPassword(const QString &password);
