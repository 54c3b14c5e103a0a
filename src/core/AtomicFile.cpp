#include "AtomicFile.h"

#include <QSaveFile>

using namespace Qt::StringLiterals;

bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    return WriteFileAtomically(path, QList<QByteArrayView>{bytes}, error);
}

bool WriteFileAtomically(const QString &path, const QList<QByteArrayView> &parts, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // A short write (a full disk, a file size limit) can pass unnoticed until the data is
    // flushed, so the size on disk is checked before the rename.
    qint64 size = 0;
    bool written = true;
    for (const QByteArrayView part : parts) {
        written = written && file.write(part.data(), part.size()) == part.size();
        size += part.size();
    }
    written = written && file.flush() && file.size() == size;
    if (!written) {
        if (error) {
            const QString reason = file.errorString();
            *error = reason.isEmpty() || file.error() == QFileDevice::NoError
                         ? u"The file could not be written whole (disk full?)"_s
                         : reason;
        }
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
