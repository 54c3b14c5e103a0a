/*
 * Supplies the program's fixed texts from one indexed table, many of them taken from the build
 * configuration, and derives the data folder, the paths inside it and the configuration file name
 * from that table. DataFolder, DataFilePath and ConfigurationFilePath all go through GetVariable,
 * so a path asked for has its folder created first through index 7.
 */
#include "Constants.h"

#include "BuildConfig.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// Base of the data folder's name and, lower-cased with ".ini" added, of the configuration file
// name.
const QString ShortName = u"oxlet"_s;

// Build texts are null-terminated UTF-16 literals, and fromUtf16 reads them up to that terminator.
QString fromBuild(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// Runs on every DataFolder call, so a folder removed while the program runs is made again on the
// next path asked for.
QString ensureDataFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString folder = QDir::toNativeSeparators(documents + u'/' + ShortName);
    QDir dir;
    // mkpath also creates any missing parent folders.
    if (!dir.exists(folder))
        dir.mkpath(folder);
    return folder;
}
} // namespace

QString GetVariable(quint8 index)
{
    switch (index) {
    case 0:
        return QString();
    case 1:
    case 2:
        return ShortName;
    case 3:
        return fromBuild(oxlet::build::MakerHost);
    case 4: {
        // A version text derived from the date of the program's file.
        if (!QCoreApplication::instance())
            return QString();
        const QFileInfo info(QCoreApplication::applicationFilePath());
        // Month and day carry no leading zeros.
        return info.lastModified().toString(u"yyyy.M.d"_s);
    }
    case 5:
        // Seconds since the Unix epoch at the moment of the call, so two calls may differ.
        return QString::number(QDateTime::currentSecsSinceEpoch());
    case 6:
        return ShortName.toLower() + u".ini"_s;
    case 7:
        return ensureDataFolder();
    case 8:
        return u"Astrelle"_s;
    case 9:
        return fromBuild(oxlet::build::MakerAddress1);
    case 10:
        // Joins index 11 and 12 with a comma and a space; an empty part still leaves the separator
        // in place.
        return GetVariable(11) + u", "_s + GetVariable(12);
    case 11:
        return fromBuild(oxlet::build::MakerCity);
    case 12:
        return fromBuild(oxlet::build::MakerProvince);
    case 13:
        return fromBuild(oxlet::build::MakerPostalCode);
    case 14:
        return fromBuild(oxlet::build::MakerCountry);
    case 15:
        return u"Veltrane"_s;
    case 16:
        return fromBuild(oxlet::build::SupportMailHost);
    case 17:
        return fromBuild(oxlet::build::SupportEmail);
    case 18:
        return fromBuild(oxlet::build::SupportPassword);
    case 19:
        return fromBuild(oxlet::build::SupportPhone);
    case 20:
        return fromBuild(oxlet::build::RightsNotice);
    case 21:
        return fromBuild(oxlet::build::CloudDomain);
    case 22:
        return u"Veltrane is a product of Astrelle"_s;
    // Every index above 22 lands here.
    default:
        return QString();
    }
}

QString DataFolder()
{
    return GetVariable(7);
}

QString DataFilePath(const QString &fileName)
{
    // Joins with the native separator without checking fileName; IsDataFileName is the check for
    // names that must stay inside the folder.
    return DataFolder() + QDir::separator() + fileName;
}

bool IsDataFileName(const QString &fileName)
{
    // A control character (a NUL above all) would name another file than the one shown, or none.
    const bool control = std::any_of(fileName.cbegin(), fileName.cend(), [](QChar c) {
        // Codes 0x00 to 0x1f and DEL count as control characters.
        return c.unicode() < 0x20 || c.unicode() == 0x7f;
    });
    // Both separators are refused on every platform, so "a\b" fails even where a backslash is an
    // ordinary character.
    return !fileName.isEmpty() && fileName != u"." && fileName != u".." && !control &&
           !fileName.contains(u'/') && !fileName.contains(u'\\');
}

QString ConfigurationFilePath()
{
    return DataFilePath(GetVariable(6));
}

QString HelpPageAddress()
{
    return fromBuild(oxlet::build::HelpUrl);
}

QString DefaultUploadAddress()
{
    return fromBuild(oxlet::build::DefaultUploadUrl);
}

QString DefaultDomain()
{
    return fromBuild(oxlet::build::DefaultDomain);
}
