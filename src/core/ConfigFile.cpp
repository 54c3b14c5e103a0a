#include "ConfigFile.h"

#include "Constants.h"

#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <chrono>
#include <cstring>
#include <limits>
#include <mutex>
#include <optional>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace Qt::StringLiterals;

namespace {
// A standard mutex: the kept document below is shared state, and the thread checker sees the
// order the standard library's locks make (Qt's own are not built for it).
std::recursive_mutex &configMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

constexpr auto Encoding = IniDocument::Encoding::Utf16LE;

const QString UnrecognisedMessage = u"The configuration file holds no section."_s;

// The first name beside the file that nothing uses yet.
QString freeUnreadableName(const QString &path)
{
    const QString base = path + u".unreadable"_s;
    QString candidate = base;
    for (int n = 1; QFileInfo::exists(candidate); ++n)
        candidate = base + u'.' + QString::number(n);
    return candidate;
}

// What tells one version of the file from another without reading it: which file it is, its
// size, and the times of its last change (nanoseconds since the epoch). The status change time
// moves with every write and cannot be set back by the writer.
struct FileStamp
{
    quint64 Device = 0;
    quint64 Inode = 0;
    qint64 Size = 0;
    qint64 Modified = 0;
    qint64 Changed = 0;

    bool operator==(const FileStamp &) const = default;
};

std::optional<FileStamp> stampOf(const QString &path)
{
#ifdef Q_OS_UNIX
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    const auto ns = [](const timespec &time) {
        return static_cast<qint64>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
    };
    return FileStamp{static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino),
                     static_cast<qint64>(status.st_size), ns(status.st_mtim), ns(status.st_ctim)};
#else
    const QFileInfo info(path);
    if (!info.exists())
        return std::nullopt;
    const auto ns = [](const QDateTime &time) {
        return time.toMSecsSinceEpoch() * 1'000'000;
    };
    return FileStamp{0, 0, info.size(), ns(info.lastModified()), ns(info.metadataChangeTime())};
#endif
}

qint64 nowNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// File times advance in ticks (the kernel's coarse clock; two seconds on FAT): a write in the
// same tick as the version seen may leave every part of the stamp as it was.
constexpr qint64 TimeTick = 2'000'000'000;

// True when the file holds exactly the byte-order mark and this text.
bool fileHoldsText(const QString &path, qint64 size, QStringView text)
{
    if constexpr (QSysInfo::ByteOrder != QSysInfo::LittleEndian)
        return false;
    if (size != 2 + text.size() * 2)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    char mark[2];
    if (file.read(mark, 2) != 2 || mark[0] != '\xFF' || mark[1] != '\xFE')
        return false;
    const char *expected = reinterpret_cast<const char *>(text.utf16());
    qint64 remaining = text.size() * 2;
    QByteArray block(64 * 1024, Qt::Uninitialized);
    while (remaining > 0) {
        const qint64 read = file.read(block.data(), qMin<qint64>(block.size(), remaining));
        if (read <= 0 || std::memcmp(block.constData(), expected, static_cast<size_t>(read)) != 0)
            return false;
        expected += read;
        remaining -= read;
    }
    return file.atEnd();
}

// The configuration as this process last read or wrote it, kept while the file stays as it was
// then: a tap that reads a key or writes the device's own keys does not parse the whole file
// again. Guarded by configMutex.
struct KeptConfiguration
{
    IniDocument Document;
    bool Valid = false;
    QString Path;
    FileStamp Stamp;
    // Before this moment (ns) the file was known to hold Document: a file whose stamp is the same
    // and whose last change lies a tick before it cannot have been written since unseen.
    qint64 KnownAt = std::numeric_limits<qint64>::min();

    void Forget()
    {
        Document = IniDocument();
        Valid = false;
    }
};

KeptConfiguration &kept()
{
    static KeptConfiguration configuration;
    return configuration;
}

// The file's document, read again only when the file is not the one kept. On a read error the
// document is empty, *error says why and nothing is kept.
IniDocument &current(const QString &path, QString *error)
{
    KeptConfiguration &k = kept();
    const qint64 before = nowNs();
    const std::optional<FileStamp> stamp = stampOf(path);
    if (k.Valid && stamp && *stamp == k.Stamp && k.Path == path) {
        if (stamp->Changed < k.KnownAt - TimeTick)
            return k.Document;
        if (fileHoldsText(path, stamp->Size, k.Document.Text())) {
            k.KnownAt = before;
            return k.Document;
        }
    }
    QString readError;
    k.Document = IniDocument::Load(path, Encoding, &readError);
    // A file that disappears while it is read is read again next time.
    k.Valid = readError.isEmpty() && stamp.has_value();
    k.Path = path;
    k.Stamp = stamp.value_or(FileStamp{});
    k.KnownAt = before;
    if (!readError.isEmpty()) {
        k.Forget();
        if (error)
            *error = readError;
    }
    return k.Document;
}

// Writes the document as the file and keeps it as the file's document.
bool save(const QString &path, IniDocument document, QString *error)
{
    KeptConfiguration &k = kept();
    k.Forget();
    // The file's text becomes the document's own, so later taps can compare it with the file.
    document.Compact();
    const qint64 before = nowNs();
    if (!document.Save(path, Encoding, error))
        return false;
    const std::optional<FileStamp> stamp = stampOf(path);
    if (!stamp)
        return true;
    k.Document = std::move(document);
    k.Path = path;
    k.Stamp = *stamp;
    // Written after `before`: the next reader compares the text once before trusting the stamp.
    k.KnownAt = before;
    k.Valid = true;
    return true;
}
} // namespace

namespace ConfigFile {

QString Path()
{
    return ConfigurationFilePath();
}

IniDocument Read(QString *error)
{
    const QString path = Path();
    const std::lock_guard lock(configMutex());
    return current(path, error);
}

void ReadInPlace(const std::function<void(const IniDocument &)> &use, QString *error)
{
    const QString path = Path();
    const std::lock_guard lock(configMutex());
    use(current(path, error));
}

IniDocument ReadAtStart(QString *setAside, QString *error)
{
    const QString path = Path();
    const std::lock_guard lock(configMutex());
    IniDocument document = current(path, error);
    if (!document.Unrecognised())
        return document;
    kept().Forget();
    QFile file(path);
    const QString aside = freeUnreadableName(path);
    if (!file.rename(aside)) {
        if (error)
            *error = UnrecognisedMessage + u" It could not be kept aside: "_s + file.errorString();
        return IniDocument();
    }
    if (setAside)
        *setAside = aside;
    return IniDocument();
}

IniDocument ReadSections(const QStringList &sections, QString *error)
{
    const QString path = Path();
    const std::lock_guard lock(configMutex());
    return current(path, error).Only(sections);
}

bool Update(const std::function<void(IniDocument &)> &change, QString *error)
{
    const QString path = Path();
    const std::lock_guard lock(configMutex());
    QString readError;
    IniDocument &document = current(path, &readError);
    if (readError.isEmpty() && document.Unrecognised())
        readError = UnrecognisedMessage;
    if (!readError.isEmpty()) {
        // Writing now would drop every key of the file that could not be read.
        if (error)
            *error = readError;
        return false;
    }
    IniDocument changed = std::move(document);
    change(changed);
    return save(path, std::move(changed), error);
}

bool Replace(IniDocument document, const QStringList &carriedSections,
             const std::function<void(const IniDocument &current, IniDocument &next)> &carry,
             QString *error)
{
    const QString path = Path();
    const std::lock_guard lock(configMutex());
    carry(current(path, nullptr).Only(carriedSections), document);
    return save(path, std::move(document), error);
}

QString ReadString(const QString &section, const QString &key, const QString &defaultValue)
{
    return ReadSections({section}).ReadString(section, key, defaultValue);
}

qint32 ReadInteger(const QString &section, const QString &key, qint32 defaultValue)
{
    return ReadSections({section}).ReadInteger(section, key, defaultValue);
}

bool ReadBool(const QString &section, const QString &key, bool defaultValue)
{
    return ReadSections({section}).ReadBool(section, key, defaultValue);
}

double ReadFloat(const QString &section, const QString &key, double defaultValue)
{
    return ReadSections({section}).ReadFloat(section, key, defaultValue);
}

qint32 ReadPages()
{
    const qint32 pages = ReadInteger(u"Audit Configuration"_s, u"Pages"_s, 10);
    return pages < 1 || pages > 10 ? 10 : pages;
}

qint32 ReadAutoStopTimer()
{
    return ReadInteger(u"Audit Configuration"_s, u"AutoStopTimer"_s, 0);
}

qint32 ReadAuditMomentMethod()
{
    return ReadInteger(u"Audit Configuration"_s, u"MomentMethod"_s, 0);
}

bool ReadShowTimer()
{
    return ReadBool(u"Audit Configuration"_s, u"ShowTimer"_s, true);
}

qint32 ReadSyncMethodKey()
{
    return ReadInteger(u"Sync"_s, u"Method"_s, 0);
}

double ReadLastSync()
{
    return ReadFloat(u"Sync"_s, u"Last"_s, 0);
}

} // namespace ConfigFile
