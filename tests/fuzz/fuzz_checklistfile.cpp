// Checklist files from arbitrary bytes: the reader either refuses them with a reason or yields a
// checklist that writes and reads back the same, whose figures add up, and that rebuilds as a
// custom audit with the same questions and answers.
#include "Checklist.h"
#include "ChecklistFile.h"
#include "FuzzCheck.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    TChecklist checklist;
    QString error;
    const bool loaded = ChecklistFromJson(bytes, &checklist, &error);
    FUZZ_CHECK(loaded == error.isEmpty());
    if (!loaded)
        return 0;

    TChecklist again;
    FUZZ_CHECK(ChecklistFromJson(ChecklistToJson(checklist), &again, &error));
    FUZZ_CHECK(again == checklist);

    const TChecklistScore score = ScoreChecklist(checklist);
    FUZZ_CHECK(score.Overall.Correct <= score.Overall.Answered);
    FUZZ_CHECK(score.Overall.Answered <= score.Overall.Scored);
    for (const TChecklistFigure &group : score.Groups)
        FUZZ_CHECK(group.Correct <= group.Answered && group.Answered <= group.Scored);

    const auto audit = CustomAuditOf(checklist);
    FUZZ_CHECK(audit->Count() == QuestionCount(checklist));
    for (qint32 q = 0; q < audit->Count(); ++q)
        for (const qint32 option : audit->GetQuestion(q)->Answer().Options)
            FUZZ_CHECK(audit->GetQuestion(q)->GetResponse(option) != nullptr);
    return 0;
}
