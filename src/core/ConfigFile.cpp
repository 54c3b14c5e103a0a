#include "ConfigFile.h"

#include "Constants.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

using namespace Qt::StringLiterals;

namespace {
QRecursiveMutex &configMutex()
{
    static QRecursiveMutex mutex;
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
} // namespace

namespace ConfigFile {

QString Path()
{
    return ConfigurationFilePath();
}

IniDocument Read(QString *error)
{
    const QString path = Path();
    QMutexLocker lock(&configMutex());
    return IniDocument::Load(path, Encoding, error);
}

IniDocument ReadAtStart(QString *setAside, QString *error)
{
    const QString path = Path();
    QMutexLocker lock(&configMutex());
    IniDocument document = IniDocument::Load(path, Encoding, error);
    if (!document.Unrecognised())
        return document;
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
    QMutexLocker lock(&configMutex());
    return IniDocument::Load(path, Encoding, error, sections);
}

bool Update(const std::function<void(IniDocument &)> &change, QString *error)
{
    const QString path = Path();
    QMutexLocker lock(&configMutex());
    QString readError;
    IniDocument document = IniDocument::Load(path, Encoding, &readError);
    if (readError.isEmpty() && document.Unrecognised())
        readError = UnrecognisedMessage;
    if (!readError.isEmpty()) {
        // Writing now would drop every key of the file that could not be read.
        if (error)
            *error = readError;
        return false;
    }
    change(document);
    return document.Save(path, Encoding, error);
}

bool Replace(IniDocument document, const QStringList &carriedSections,
             const std::function<void(const IniDocument &current, IniDocument &next)> &carry,
             QString *error)
{
    const QString path = Path();
    QMutexLocker lock(&configMutex());
    carry(IniDocument::Load(path, Encoding, nullptr, carriedSections), document);
    return document.Save(path, Encoding, error);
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
