// The audit summary of a session file as a damaged disk or a hostile copy could hold it: whatever
// the session's texts hold (comment, notes, scratch pads, the session name), the document carries
// them escaped, so the only markup in it is the program's own handful of tags.
#include "AuditSummary.h"
#include "FuzzSession.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace {

TAuditObj *theAudit = nullptr;

// Every "<" opens one of the tags the summary is built of, or closes one.
void checkOnlyOwnTags(const QString &html)
{
    static const QSet<QString> own = {u"b"_s, u"br"_s,    u"div"_s, u"font"_s,
                                      u"p"_s, u"table"_s, u"td"_s,  u"tr"_s};
    for (qsizetype at = html.indexOf(u'<'); at >= 0; at = html.indexOf(u'<', at + 1)) {
        qsizetype start = at + 1;
        if (start < html.size() && html[start] == u'/')
            ++start;
        qsizetype end = start;
        while (end < html.size() && html[end].isLetterOrNumber())
            ++end;
        FUZZ_CHECK(own.contains(html.mid(start, end - start)));
        FUZZ_CHECK(end < html.size() && (html[end] == u'>' || html[end] == u' '));
    }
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
    if (!FuzzSession::Load(*theAudit, data, size).Loaded)
        return 0;
    const QString html = BuildAuditSummary(theAudit);
    FUZZ_CHECK(!html.isEmpty());
    checkOnlyOwnTags(html);
    return 0;
}
