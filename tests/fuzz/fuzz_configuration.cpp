// The configuration file as the server could send it: arbitrary bytes become oxlet.ini, the audit
// object reloads its settings and reference lists from it, every lookup runs over every index
// (and just beyond), and every custom audit the file lists is loaded from it.
#include "AuditObj.h"
#include "ConfigFile.h"
#include "CustomAuditList.h"
#include "CustomAuditObj.h"
#include "FuzzCheck.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Enough to reach every loop and edge of a list without spending the run on long lists.
constexpr qsizetype MaxCustomAudits = 8;

// Set once in LLVMFuzzerInitialize and shared by every input; each input clears and reloads it
// rather than building a new audit object.
TAuditObj *theAudit = nullptr;

// Walks each list from index -1 to one past its end: out-of-range indexes must give null, an empty
// name, ID 0 or -1, and in-range ones must match the list entry. With two auditors, for example,
// indexes -1 and 2 give null and 0 and 1 give an auditor.
void checkLookups(TAuditObj &audit)
{
    const auto auditors = static_cast<qint32>(audit.ObserverList().size());
    for (qint32 i = -1; i <= auditors; ++i) {
        const TObserverObj *auditor = audit.GetAuditorByIndex(i);
        FUZZ_CHECK((auditor != nullptr) == (i >= 0 && i < auditors));
        FUZZ_CHECK(audit.GetAuditorName(i) == (auditor ? auditor->Name() : QString()));
        FUZZ_CHECK(audit.GetAuditorID(i) == (auditor ? auditor->ID() : 0));
        if (auditor) {
            // A lookup by ID or name may stop at an earlier entry holding the same ID or name, so
            // only "no later than i" can be required when the file repeats them.
            FUZZ_CHECK(audit.GetAuditorIndex(auditor->ID()) <= i);
            FUZZ_CHECK(audit.GetAuditorByName(auditor->Name()) != nullptr);
            FUZZ_CHECK(audit.FindAuditorIndexByUsername(auditor->Name()) <= i);
            // These two results are not checked; the calls only have to run on whatever the file
            // held.
            audit.FindAuditorIDByUsername(auditor->Name());
            audit.GetAuditorNameByID(auditor->ID());
        }
    }
    audit.setAuditor(-1);
    audit.GetCurrentAuditor(u"fuzz"_s);

    const auto types = static_cast<qint32>(audit.HCPTypeList().size());
    // Whatever the bytes, the provider type list keeps at least one entry, and its first entry has
    // ID 0.
    FUZZ_CHECK(types >= 1);
    FUZZ_CHECK(audit.HCPTypeList().front()->ID() == 0);
    for (qint32 i = -1; i <= types; ++i) {
        const bool inRange = i >= 0 && i < types;
        const THCPTypeObj *type =
            inRange ? audit.HCPTypeList()[static_cast<size_t>(i)].get() : nullptr;
        FUZZ_CHECK(audit.FindHCPByIndex(i) == (type ? type->ID() : -1));
        FUZZ_CHECK(audit.FindHCPProviderByIndex(i) == (type ? type->ProviderIndex() : -1));
    }

    const auto facilities = static_cast<qint32>(audit.FacilityList().size());
    // Each facility is chosen in turn, -1 and one past the end included. With no facility chosen,
    // areas is 0, so a takes only -1 and 0, and both must give no area.
    for (qint32 f = -1; f <= facilities; ++f) {
        audit.setFacility(f);
        const TFacilityObj *facility = audit.GetCurrentFacility();
        FUZZ_CHECK((facility != nullptr) == (f >= 0 && f < facilities));
        const qint32 areas = facility ? facility->PCACount() : 0;
        for (qint32 a = -1; a <= areas; ++a) {
            const TPCAObj *pca = audit.FindPCAObjByIndex(f, a);
            FUZZ_CHECK((pca != nullptr) == (a >= 0 && a < areas));
            FUZZ_CHECK(audit.FindPCAIDByIndex(f, a) == (pca ? pca->ID() : -1));
            audit.setPatientCareArea(a);
            audit.GetPatientCareAreaName();
            if (pca)
                FUZZ_CHECK(facility->GetPCAbyID(pca->ID()) != nullptr);
        }
        audit.GetFacilityName();
    }

    for (const TMomentMethod method :
         {mmFour_Moments_Method, mmFive_Moments_Method, mmTwo_Moments_Method}) {
        audit.setMomentMethod(method);
        // Moments -1 to 7 under each method: any moment the method does not show must have neither
        // a name nor an abbreviation.
        for (qint32 moment = -1; moment <= 7; ++moment) {
            const bool visible = audit.IsMomentVisible(moment);
            if (!visible) {
                FUZZ_CHECK(audit.GetMomentName(moment).isEmpty());
                FUZZ_CHECK(audit.GetMomentAbbreviation(moment).isEmpty());
            }
        }
    }
    audit.CanAudit();
}

void checkCustomAudits()
{
    const TCustomAuditListObj list(ConfigFile::Path());
    // At most MaxCustomAudits of the listed audits are loaded. A load must report failure exactly
    // when it sets an error text.
    for (qsizetype i = 0; i < list.Count() && i < MaxCustomAudits; ++i) {
        TCustomAuditObj custom;
        QString error;
        const bool loaded = custom.setCustomAuditID(list.CustomAuditNumber(i), &error);
        FUZZ_CHECK(loaded == error.isEmpty());
        QList<TGroupListLine> groups;
        custom.GetGroupList(groups);
        for (qint32 q = 0; q < custom.Count(); ++q) {
            const TQuestionObj *question = custom.GetQuestion(q);
            FUZZ_CHECK(question && question->Group());
            // A question's sequence starts with its group's ID and a dot; group 3, for example,
            // gives "3." followed by the rest.
            FUZZ_CHECK(question->Sequence().startsWith(
                QString::number(question->Group()->GroupID()) + u'.'));
            for (qint32 r = 0; r < question->Count(); ++r)
                FUZZ_CHECK(question->GetResponse(r) != nullptr);
        }
        // Asking for the question one past the last must give null.
        FUZZ_CHECK(custom.GetQuestion(custom.Count()) == nullptr);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    // The data folder lives in a private home for the whole run.
    static QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + u"/.config"_s).toUtf8());
    // The environment is set before the application object is made; these statics live for the
    // whole run.
    static QCoreApplication application(*argc, *argv);
    static TAuditObj audit;
    theAudit = &audit;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QFile file(ConfigFile::Path());
    // Truncate keeps bytes from a longer earlier input from trailing the new one.
    FUZZ_CHECK(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    FUZZ_CHECK(file.write(reinterpret_cast<const char *>(data), static_cast<qint64>(size)) ==
               static_cast<qint64>(size));
    file.close();

    // ClearAll(false) is where the audit reloads its settings and reference lists from the file
    // just written.
    theAudit->ClearAll(false);
    checkLookups(*theAudit);
    checkCustomAudits();
    return 0;
}
