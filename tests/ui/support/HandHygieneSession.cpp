/*
 * Sets up a hand-hygiene audit for UI tests. The constructor installs a configuration, clears a
 * TAuditObj and fills it with facility, care area, auditor and the settings read back from that
 * configuration, then optionally builds and shows the audit screen over it. Helpers edit
 * configuration text before it is passed in, read the audit's transaction register as text, and
 * read control states off the screen by name. operator[], chooseType and shown all use screen, so
 * they need a session built with showWindow true.
 */
#include "HandHygieneSession.h"

#include "ConfigFile.h"
#include "Constants.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace HandHygieneTest {

QString hospitalConfiguration()
{
    return QString::fromUtf8(TestSupport::ReadFile(TestSupport::DataFile(u"hospital.ini"_s)));
}

// Only the first occurrence is replaced, and the text comes back unchanged when line is absent.
// For example, withLine("a=1\nb=1", "=1", "=2") gives "a=2\nb=1".
QString withLine(QString text, const QString &line, const QString &replacement)
{
    const qsizetype at = text.indexOf(line);
    if (at >= 0)
        text.replace(at, line.size(), replacement);
    return text;
}

// The pattern matches a newline, then "[section]", then everything up to the next '['. A section
// at the very start of the text, with no newline before it, is not matched.
QString withoutSection(QString text, const QString &section)
{
    const QRegularExpression block(u"\\n\\["_s + QRegularExpression::escape(section) +
                                   u"\\][^\\[]*"_s);
    return text.remove(block);
}

AuditSession::AuditSession(const QString &configuration, int careArea, bool showWindow)
{
    // The configuration is installed first, so the ConfigFile reads below see it.
    TestSupport::InstallConfiguration(configuration);
    audit = std::make_unique<TAuditObj>();
    audit->ClearAll(true);
    audit->setFacility(0);
    audit->setPatientCareArea(careArea);
    audit->setAuditor(0);
    audit->setMomentMethod(MomentMethodFromOrdinal(ConfigFile::ReadAuditMomentMethod()));
    audit->setAutoStopDuration(ConfigFile::ReadAutoStopTimer());
    audit->setStartTime(Now());
    // Stores whatever SessionName() returns once facility, care area, auditor and start time have
    // been set above.
    audit->setSessionName(audit->SessionName());
    if (!showWindow)
        return;
    screen = std::make_unique<Tnuboauditscreen>();
    screen->Init(audit.get(), ConfigFile::ReadPages());
    screen->FormResize(1280, 800);
    screen->FormShow();
}

const TControlState &AuditSession::operator[](const QString &name) const
{
    // ParseControlName fills item and kind from a name such as "rub7". The defaults 0 and M1
    // remain when it does not set them.
    int item = 0;
    TItemControl kind = TItemControl::M1;
    TAuditItemModel::ParseControlName(name, &item, &kind);
    return screen->items()->Control(item, kind);
}

void AuditSession::chooseType(int head, int row)
{
    screen->hcptypeClick(u"hcptype"_s + QString::number(head));
    screen->hcplistClick(row);
}

QString AuditSession::file(const QString &ext) const
{
    return DataFilePath(audit->StoredSessionName() + ext);
}

QStringList AuditSession::registerFrom(qsizetype from) const
{
    QStringList lines;
    const auto &entries = audit->Transactions();
    // When from is at or past the end of the register, the result is an empty list.
    for (auto i = static_cast<size_t>(from); i < entries.size(); ++i)
        lines.append(QString::number(entries[i].Action) + u' ' + QString::number(entries[i].Item) +
                     u' ' + entries[i].Setting);
    return lines;
}

qsizetype AuditSession::registerSize() const
{
    return static_cast<qsizetype>(audit->Transactions().size());
}

QStringList AuditSession::shown() const
{
    QStringList lines;
    // Visits item slots 1 to ItemSlots and every control kind, skipping kinds a slot does not
    // have. Each line holds the name, then Pressed, Enabled and Visible as three digits, then
    // caption, style and image.
    for (int n = 1; n <= ItemSlots; ++n)
        for (int c = 0; c < ItemControlCount; ++c) {
            const auto kind = static_cast<TItemControl>(c);
            if (!TAuditItemModel::HasControl(n, kind))
                continue;
            const TControlState &s = screen->items()->Control(n, kind);
            lines.append(TAuditItemModel::ControlName(n, kind) + u' ' + QString::number(s.Pressed) +
                         QString::number(s.Enabled) + QString::number(s.Visible) + u' ' +
                         s.Caption + u' ' + s.Style + u' ' + s.Image);
        }
    return lines;
}

} // namespace HandHygieneTest
