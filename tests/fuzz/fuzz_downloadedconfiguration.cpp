// A configuration download's answer as a server could send it: the first line of the input is the
// answer's Content-Type, the rest its body. Whatever the charset and the bytes, the body decodes,
// splits into lines without a line break inside one, is judged a configuration or not, and becomes
// one that carries the device's own keys as the device wrote them, and no server key of the
// server's choosing.
#include "ConfigurationDownload.h"
#include "FuzzCheck.h"
#include "HttpClient.h"
#include "ServerKeys.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace {

const TDeviceKeys Keys{u"https://veltrane.hospital.example"_s, 2, 3, 1, 4};
const QString Appliance = u"Appliance"_s;

void checkDeviceKeys(const IniDocument &ini)
{
    FUZZ_CHECK(ini.ReadString(Appliance, u"RemoteURL"_s) == Keys.RemoteURL);
    FUZZ_CHECK(ini.ReadInteger(Appliance, u"DeviceType"_s, -9) == Keys.DeviceType);
    FUZZ_CHECK(ini.ReadInteger(Appliance, u"Last User"_s, -9) == Keys.LastUser);
    FUZZ_CHECK(ini.ReadInteger(Appliance, u"Facility"_s, -9) == Keys.Facility);
    FUZZ_CHECK(ini.ReadInteger(Appliance, u"PatientCareArea"_s, -9) == Keys.PatientCareArea);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const qsizetype split = input.indexOf('\n');
    THttpResponse answer;
    answer.Answered = true;
    answer.StatusCode = 200;
    answer.ContentType = split < 0 ? QByteArray() : input.left(split);
    answer.Body = split < 0 ? input : input.mid(split + 1);

    const QString text = answer.Text();
    const QStringList lines = SplitLines(text);
    for (const QString &line : lines)
        FUZZ_CHECK(!line.contains(u'\r') && !line.contains(u'\n'));
    QString normalised = text;
    normalised.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
    if (normalised.endsWith(u'\n'))
        normalised.chop(1);
    FUZZ_CHECK(lines.join(u'\n') == normalised);

    IniDocument configuration = IniDocument::FromText(lines.join(u"\r\n"_s));
    const QString notConfiguration = NotAConfiguration(configuration);
    FUZZ_CHECK(notConfiguration.isEmpty() ==
               (!configuration.ReadString(u"Appliance"_s, u"Company"_s).trimmed().isEmpty() &&
                configuration.KeyCount(u"Auditors"_s) > 0));
    WriteDeviceKeys(configuration, Keys);
    ServerKeys::Carry(IniDocument(), configuration);
    checkDeviceKeys(configuration);
    FUZZ_CHECK(ServerKeys::FromDocument(configuration).isEmpty());
    // As the file stores it and the next start reads it.
    const IniDocument stored = IniDocument::FromBytes(
        configuration.ToBytes(IniDocument::Encoding::Utf16LE), IniDocument::Encoding::Utf16LE);
    checkDeviceKeys(stored);
    FUZZ_CHECK(ServerKeys::FromDocument(stored).isEmpty());
    return 0;
}
