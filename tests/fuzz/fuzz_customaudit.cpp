// Custom audit definitions from arbitrary configuration text: every audit of "Custom Audits"
// (and the first few numbers) loads, stops exactly at the first question line that does not
// name a question by number, and a second definition replaces the first.
#include "CustomAuditObj.h"
#include "FuzzCheck.h"
#include "IniDocument.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace {

constexpr qsizetype MaxCustomAudits = 8;

// The number of questions a load must keep: all, or those before the first bad line.
qint32 expectedQuestions(const IniDocument &ini, qint32 auditID, bool *complete)
{
    const QList<IniDocument::Entry> lines = ini.Entries(u"CAAQID"_s + QString::number(auditID));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        bool isNumber = false;
        lines[i].Value.toInt(&isNumber);
        if (!isNumber) {
            *complete = false;
            return static_cast<qint32>(i);
        }
    }
    *complete = true;
    return static_cast<qint32>(lines.size());
}

void checkAudit(TCustomAuditObj &custom, const IniDocument &ini, qint32 auditID)
{
    QString error;
    const bool loaded = custom.setCustomAuditID(auditID, ini, &error);
    bool complete = false;
    const qint32 expected = expectedQuestions(ini, auditID, &complete);
    FUZZ_CHECK(loaded == complete);
    FUZZ_CHECK(loaded == error.isEmpty());
    FUZZ_CHECK(custom.CustomAuditID() == auditID);
    FUZZ_CHECK(custom.Count() == expected);

    QList<TGroupListLine> groups;
    custom.GetGroupList(groups);
    for (qint32 q = 0; q < custom.Count(); ++q) {
        const TQuestionObj *question = custom.GetQuestion(q);
        FUZZ_CHECK(question && question->Group());
        FUZZ_CHECK(question->Sequence() ==
                   QString::number(question->Group()->GroupID()) + u'.' + QString::number(q + 1));
        bool listed = false;
        for (const TGroupListLine &line : groups)
            listed = listed || line.Group == question->Group();
        FUZZ_CHECK(listed);
        for (qint32 r = 0; r < question->Count(); ++r)
            FUZZ_CHECK(question->GetResponse(r) != nullptr);
        FUZZ_CHECK(question->GetResponse(question->Count()) == nullptr);
    }
    FUZZ_CHECK(custom.GetQuestion(custom.Count()) == nullptr);
    FUZZ_CHECK(custom.GetQuestion(-1) == nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const IniDocument ini = IniDocument::FromBytes(bytes, IniDocument::Encoding::Utf16LE);

    QList<qint32> ids = {0, 1, 2, 3};
    const QList<IniDocument::Entry> listed = ini.Entries(u"Custom Audits"_s);
    for (qsizetype i = 0; i < listed.size() && i < MaxCustomAudits; ++i) {
        bool isNumber = false;
        const qint32 id = listed[i].Key.toInt(&isNumber);
        if (isNumber)
            ids << id;
    }

    // One object loading one definition after another also shows that a load replaces the last.
    TCustomAuditObj reused;
    for (const qint32 id : ids) {
        TCustomAuditObj fresh;
        checkAudit(fresh, ini, id);
        if (id != reused.CustomAuditID())
            checkAudit(reused, ini, id);
    }
    return 0;
}
