/*
 * Hashes text as upper-case hex MD5, and hashes passwords with a fixed salt appended.
 */
#include "PasswordHash.h"

#include <QCryptographicHash>

using namespace Qt::StringLiterals;

namespace {
const QString Salt = u"Hv9*Lp2!Qz4m"_s;
}

QString MD5Hex(const QString &text)
{
    const QByteArray digest = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5);
    // toHex gives lower-case digits, hence toUpper.
    return QString::fromLatin1(digest.toHex()).toUpper();
}

QString HashPassword(const QString &password)
{
    return MD5Hex(password + Salt);
}
