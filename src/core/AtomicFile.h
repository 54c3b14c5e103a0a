// Replacing a file whole, so that a crash or a full disk leaves the previous file intact.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

// Writes the bytes to a temporary file beside the target and renames it over the target.
// False and *error when anything fails; the target is then unchanged.
bool WriteFileAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);
// The same with the file's bytes given in parts, written one after the other.
bool WriteFileAtomically(const QString &path, const QList<QByteArrayView> &parts,
                         QString *error = nullptr);
