// What the fuzz targets over session files share: a private data folder with the hospital
// configuration of tests/data, and each input loaded as a session file.
#pragma once

#include "AuditObj.h"
#include "ConfigFile.h"
#include "Constants.h"
#include "FuzzCheck.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace FuzzSession {

// Once per run: the data folder in a private home, the application object, and, when named, a
// file of tests/data as the configuration.
inline void Initialise(int *argc, char ***argv, const char *configuration = nullptr)
{
    static QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + QStringLiteral("/.config")).toUtf8());
    static QCoreApplication application(*argc, *argv);
    if (!configuration)
        return;
    QFile source(QStringLiteral(OXLET_FUZZ_DATA_DIR "/") + QString::fromLatin1(configuration));
    FUZZ_CHECK(source.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(source.readAll());
    FUZZ_CHECK(
        IniDocument::FromText(text).Save(ConfigFile::Path(), IniDocument::Encoding::Utf16LE));
}

// A new file each time: rewriting one file in place makes the file system flush it, which
// slows the run to a crawl.
inline void WriteInput(const QString &path, const uint8_t *data, size_t size)
{
    QFile::remove(path);
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::WriteOnly));
    FUZZ_CHECK(file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size)) ==
               static_cast<qint64>(size));
}

// The input as the session file "fuzz.nubo" of the data folder, loaded into a cleared object.
inline TComplianceObj Load(TAuditObj &audit, const uint8_t *data, size_t size)
{
    const QString path = DataFilePath(QStringLiteral("fuzz.nubo"));
    WriteInput(path, data, size);
    audit.ClearAll(true);
    audit.Log().Clear();
    return audit.LoadFromStream(path);
}

} // namespace FuzzSession
