// The sync file made from a session file as a damaged disk or a hostile copy could hold it: the
// export is an INI text the server parses, so no text of the session (a comment or a note with
// line breaks, brackets or equals signs) may add a section or a key of its own, and the header
// carries the session's name and comment as they were, on one line.
#include "FuzzSession.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

TAuditObj *theAudit = nullptr;

bool ownSection(const QString &name)
{
    static const QSet<QString> fixed = {u"Data"_s,     u"Transaction"_s, u"Header"_s,
                                        u"Position"_s, u"HCP Types"_s,   u"Sync"_s};
    if (fixed.contains(name))
        return true;
    // "Notes3:2", "ScratchPad1:1": a provider and a column.
    for (const QString &prefix : {u"Notes"_s, u"ScratchPad"_s}) {
        if (!name.startsWith(prefix))
            continue;
        const QStringList parts = name.mid(prefix.size()).split(u':');
        bool provider = false;
        bool column = false;
        if (parts.size() == 2 && parts[0].toInt(&provider) > 0 && parts[1].toInt(&column) > 0)
            return provider && column;
    }
    return false;
}

// How a text stands in the file: one line, in the file's code page, without the blanks at its ends
// that reading a line drops.
QString asStored(const QString &text)
{
    QString line = text;
    line.replace(u"\r\n"_s, u" "_s).replace(u'\r', u' ').replace(u'\n', u' ');
    return DecodeWindows1252(EncodeWindows1252(line)).trimmed();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSession::Initialise(argc, argv, "hospital.ini");
    static TAuditObj audit;
    theAudit = &audit;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (!FuzzSession::Load(*theAudit, data, size).Loaded ||
        !IsDataFileName(theAudit->StoredSessionName()))
        return 0;
    const QString path = theAudit->ConvertAuditToSync(smVeltrane, QString(), mfVeltrane);
    FUZZ_CHECK(!path.isEmpty());

    QString error;
    const IniDocument file = IniDocument::Load(path, IniDocument::Encoding::Windows1252, &error);
    FUZZ_CHECK(error.isEmpty());
    for (const QString &section : file.Sections())
        FUZZ_CHECK(ownSection(section));
    FUZZ_CHECK(file.ReadString(u"Header"_s, u"Name"_s) == asStored(theAudit->StoredSessionName()));
    FUZZ_CHECK(file.ReadString(u"Header"_s, u"Comment"_s) == asStored(theAudit->Comment()));
    // A sync file of the same name would be merged into by the next input.
    QFile::remove(path);
    return 0;
}
