// The reference lists loaded from the configuration file and the lookups over them.
#include "AuditObj.h"
#include "ConfigFile.h"
#include "Constants.h"
#include "PasswordHash.h"
#include "TestSupport.h"

#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;

using Lookup = std::function<QVariant(TAuditObj &)>;
// Registers the std::function alias with Qt's meta-type system so it can serve as a QTest data
// column and be read back with QFETCH. Without this, addColumn<Lookup> does not compile.
Q_DECLARE_METATYPE(Lookup)

namespace {

QString hospitalText()
{
    // Each test installs this shared configuration into its own TempHome before constructing
    // TAuditObj, so every test starts from the same reference lists.
    return TestSupport::DataFileText(u"hospital.ini"_s);
}

// An object's name for the table, or an invalid variant for "no object".
template<typename T> QVariant nameOf(const T *object)
{
    // A missing object gives an invalid QVariant, not an empty string. This keeps a null result
    // apart from an object whose name happens to be empty.
    return object ? QVariant(object->Name()) : QVariant();
}

QStringList pcaNames(const TFacilityObj &facility)
{
    // The names come back in PCAList order, so comparing with a QStringList checks the order as
    // well as the members.
    QStringList names;
    for (const TPCAObj *pca : facility.PCAList())
        names << pca->Name();
    return names;
}

} // namespace

// Each slot builds a fresh TempHome, installs a configuration, then constructs TAuditObj, because
// the object reads its lists when it is created and again only on Reload. Lookup rows in the table
// may change the object's state, but each row runs against its own freshly loaded instance.
class TestReferenceData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadsAuditors_data();
    void loadsAuditors();
    void loadsProviderTypes();
    void loadsFacilities_data();
    void loadsFacilities();
    void loadsMomentsNotesActionsAndLabels();
    void lookups_data();
    void lookups();
    void facilityOperations();
    void perEntrySectionNames();
    void duplicateFacilityIdGetsAreasOnFirstOnly();
    void facilityNameWithNegativeIndex();
    void momentVisibility_data();
    void momentVisibility();
    void twoMomentMethodHidesMomentTwo();
    void visibleFlagFollowsMethodAtLoad();
    void shortMomentListReadsMissingMomentsAsEmpty();
    void auditorWithoutSectionGetsDefaults();
    void findAuditorReadsTheFileNotTheList();
    void currentAuditor_data();
    void currentAuditor();
    void canAudit_data();
    void canAudit();
    void malformedNumbersReadAsDefaults();
    void missingSectionsGiveEmptyLists();
    void reloadReplacesEveryList();
};

void TestReferenceData::loadsAuditors_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("fullName");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<bool>("auditForOthers");
    // The password column holds plain text. The test compares Password() with HashPassword of that
    // text, so the loaded list holds the hashed form.
    QTest::newRow("mhartley") << 0 << u"mhartley"_s << 1021 << u"Margaret Hartley"_s
                              << u"margaret.hartley@stbrennan.example"_s << u"Ward4B!clean"_s
                              << true;
    QTest::newRow("jokafor") << 1 << u"jokafor"_s << 1022 << u"James Okafor"_s
                             << u"james.okafor@stbrennan.example"_s << u"handrub2024"_s << false;
    QTest::newRow("pdelacroix") << 2 << u"pdelacroix"_s << 1035
                                << u"Pascale Delacroix-L\u00E9vesque"_s
                                << u"pascale.delacroix@stbrennan.example"_s << u"Moments5"_s
                                << true;
    QTest::newRow("rnakamura") << 3 << u"rnakamura"_s << 1040 << u"Rina Nakamura"_s
                               << u"rina.nakamura@stbrennan.example"_s << u"n@kamura77"_s << false;
    QTest::newRow("lchen") << 4 << u"lchen"_s << 1057 << u"Lei Chen"_s
                           << u"lei.chen@stbrennan.example"_s << u"Audit#01"_s << false;
}

void TestReferenceData::loadsAuditors()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(int, id);
    QFETCH(QString, fullName);
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(bool, auditForOthers);

    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(hospitalText()));
    TAuditObj audit;

    // The fixture has five auditors, so the indices 0 to 4 in the data rows cover the whole list.
    QCOMPARE(audit.ObserverList().size(), size_t(5));
    const TObserverObj *auditor = audit.GetAuditorByIndex(index);
    QVERIFY(auditor);
    QCOMPARE(auditor->Name(), name);
    QCOMPARE(auditor->ID(), id);
    QCOMPARE(auditor->FullName(), fullName);
    QCOMPARE(auditor->Email(), email);
    QCOMPARE(auditor->Password(), HashPassword(password));
    QCOMPARE(auditor->AuditForOthers(), auditForOthers);
}

void TestReferenceData::loadsProviderTypes()
{
    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(hospitalText()));
    TAuditObj audit;

    const auto &types = audit.HCPTypeList();
    // The list always has one more entry than the [HCP] keys, for the placeholder at index 0.
    // Together with the literal 7, this pins the fixture to six provider types.
    QCOMPARE(qsizetype(types.size()), ConfigFile::Read().KeyCount(u"HCP"_s) + 1);
    QCOMPARE(types.size(), size_t(7));

    // The placeholder carries ID 0 and ProviderIndex 0, which the lookups below return for index
    // 0.
    QCOMPARE(types[0]->HCPName(), u"Select an HCP ..."_s);
    QCOMPARE(types[0]->ID(), 0);
    QCOMPARE(types[0]->ProviderIndex(), 0);

    const QStringList names = {u"Nurse"_s,         u"Physician"_s,
                               u"Allied Health"_s, u"Environmental Services"_s,
                               u"Student"_s,       u"Porter"_s};
    // IDs and provider indices are not contiguous: ID 13 and 16 and providers 3 and 6 are absent.
    // This shows each value comes from the entry's own section, not from its position.
    const QList<int> ids = {11, 12, 14, 15, 17, 18};
    const QList<int> providers = {1, 2, 4, 5, 7, 8};
    const QList<TProviderType> kinds = {ptStandard, ptStandard, ptStandard,
                                        ptStandard, ptCustom,   ptGroup};
    for (int i = 0; i < 6; ++i) {
        // The offset of one skips the placeholder, so names[0] is checked against types[1].
        const THCPTypeObj &type = *types[size_t(i) + 1];
        QCOMPARE(type.HCPName(), names[i]);
        QCOMPARE(type.ID(), ids[i]);
        QCOMPARE(type.ProviderIndex(), providers[i]);
        QCOMPARE(type.ProviderType(), kinds[i]);
        QCOMPARE(type.FTE(), 0);
        // FTE and Active are not read from the configuration; every loaded type starts at 0 and
        // false.
        QCOMPARE(type.Active(), false);
    }
    // Index 2 in the full list is the second loaded type, Physician, because of the placeholder at
    // index 0.
    QCOMPARE(types[2]->Description(), u"Attending physicians, residents and fellows"_s);
}

void TestReferenceData::loadsFacilities_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("id");
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QStringList>("areas");
    QTest::addColumn<QList<int>>("areaIds");
    QTest::addColumn<QList<int>>("goals");
    QTest::addColumn<QList<int>>("observed");
    QTest::newRow("general") << 0 << u"St. Brennan General Hospital"_s << 101 << 43.6532 << -79.3832
                             << QStringList{u"Intensive Care Unit"_s, u"Emergency Department"_s,
                                            u"Medical Ward 4B"_s, u"Surgical Ward 5A"_s}
                             << QList<int>{2001, 2002, 2003, 2004} << QList<int>{100, 120, 60, 80}
                             << QList<int>{37, 64, 12, 80};
    QTest::newRow("northgate") << 1 << u"Northgate Community Hospital"_s << 102 << 43.7615
                               << -79.4111
                               << QStringList{u"Maternity"_s, u"Day Surgery"_s,
                                              u"Outpatient Clinic"_s}
                               << QList<int>{2011, 2012, 2013} << QList<int>{50, 40, 30}
                               << QList<int>{5, 0, 31};
    QTest::newRow("clinique") << 2 << u"Clinique Sainte-\u00C9milie"_s << 105 << 45.5017 << -73.5673
                              << QStringList{u"Stroke Rehabilitation"_s, u"Physiotherapy Gym"_s}
                              << QList<int>{2021, 2022} << QList<int>{45, 25} << QList<int>{20, 9};
}

void TestReferenceData::loadsFacilities()
{
    QFETCH(int, index);
    QFETCH(QString, name);
    QFETCH(int, id);
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(QStringList, areas);
    QFETCH(QList<int>, areaIds);
    QFETCH(QList<int>, goals);
    QFETCH(QList<int>, observed);

    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(hospitalText()));
    TAuditObj audit;

    QCOMPARE(audit.FacilityList().size(), size_t(3));
    const TFacilityObj &facility = *audit.FacilityList()[size_t(index)];
    QCOMPARE(facility.Name(), name);
    QCOMPARE(facility.ID(), id);
    QCOMPARE(facility.Position().Latitude, latitude);
    QCOMPARE(facility.Position().Longitude, longitude);
    // Fix stays false after loading; only latitude and longitude come from the facility section.
    // Doubles are compared with QCOMPARE's fuzzy comparison.
    QCOMPARE(facility.Position().Fix, false);
    QCOMPARE(qsizetype(facility.PCACount()), areas.size());
    QCOMPARE(pcaNames(facility), areas);
    for (int i = 0; i < areas.size(); ++i) {
        // Areas are read by position within their facility, so areaIds, goals and observed must
        // follow the same order as the area names.
        const TPCAObj *pca = facility.GetPCAByIndex(i);
        QCOMPARE(pca->ID(), areaIds[i]);
        QCOMPARE(pca->Goal(), goals[i]);
        QCOMPARE(pca->Observed(), observed[i]);
    }
}

void TestReferenceData::loadsMomentsNotesActionsAndLabels()
{
    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(hospitalText()));
    TAuditObj audit;

    QCOMPARE(audit.Company(), u"St. Brennan Regional Health"_s);
    QCOMPARE(audit.IndicatorActions(), true);
    QCOMPARE(audit.SyncLogs(), false);

    const auto &moments = audit.MomentList();
    QCOMPARE(moments.size(), size_t(5));
    const QStringList abbreviations = {u"Bef-Pat"_s, u"Bef-Asp"_s, u"Aft-BFl"_s, u"Aft-Pat"_s,
                                       u"Aft-Sur"_s};
    for (int i = 0; i < 5; ++i) {
        // The moment IDs run 31 to 35 and come from the configuration, while Number is the 1-based
        // position in the list.
        QCOMPARE(moments[size_t(i)]->ID(), 31 + i);
        QCOMPARE(moments[size_t(i)]->Number(), i + 1);
        QCOMPARE(moments[size_t(i)]->Abbreviation(), abbreviations[i]);
    }
    QCOMPARE(moments[4]->FullName(), u"After Contact with Patient Surroundings"_s);

    const auto &actions = audit.IndicatorActionList();
    QCOMPARE(actions.size(), size_t(3));
    QCOMPARE(actions[0]->Name(), u"Glove change"_s);
    QCOMPARE(actions[0]->ID(), 1);
    QCOMPARE(actions[0]->Active(), true);
    QCOMPARE((QList<bool>{actions[0]->M1(), actions[0]->M2(), actions[0]->M3(), actions[0]->M4(),
                          actions[0]->M5()}),
             (QList<bool>{false, true, true, false, false}));
    QCOMPARE(actions[2]->Name(), u"Dispenser refilled"_s);
    QCOMPARE(actions[2]->Active(), false);
    QCOMPARE(actions[2]->M4(), true);
    // AppliesTo takes a moment number from 1 to 5. The third action sets M4 but not M5, so
    // AppliesTo(5) is false, and the numbers 0 and 6, outside that range, give false for the
    // second action.
    QCOMPARE(actions[2]->AppliesTo(5), false);
    QCOMPARE(actions[1]->AppliesTo(0), false);
    QCOMPARE(actions[1]->AppliesTo(6), false);

    const auto &notes = audit.ObservationNotesList();
    QCOMPARE(notes.size(), size_t(6));
    QCOMPARE(notes[1]->ID(), 2);
    QCOMPARE(notes[1]->Note(), u"Hand rub dispenser empty"_s);
    QCOMPARE(notes[5]->Note(), u"Sink obstructed"_s);

    // The labels come from the configuration; missingSectionsGiveEmptyLists and
    // reloadReplacesEveryList show what they hold when keys are absent.
    const TCustomLabels labels = audit.CustomLabels();
    QCOMPARE(labels.ShowMissed, true);
    QCOMPARE(labels.ShowRub, true);
    QCOMPARE(labels.ShowWash, true);
    QCOMPARE(labels.LabelMissed, u"Missed"_s);
    QCOMPARE(labels.LabelRub, u"Hand Rub"_s);
    QCOMPARE(labels.LabelWash, u"Soap & Water"_s);
}

void TestReferenceData::lookups_data()
{
    QTest::addColumn<Lookup>("lookup");
    QTest::addColumn<QVariant>("expected");
    // Each row stores a lambda and the value it must return. lookups() runs it once against a
    // freshly loaded TAuditObj, so a row that calls setFacility or setMomentMethod affects only
    // its own instance.
    const auto row = [](const char *name, const Lookup &lookup, const QVariant &expected) {
        QTest::newRow(name) << lookup << expected;
    };
    // An invalid QVariant, matching what nameOf returns for a null pointer.
    const QVariant none;

    row(
        "GetAuditorName(0)", [](TAuditObj &a) { return QVariant(a.GetAuditorName(0)); },
        u"mhartley"_s);
    row(
        "GetAuditorName(4)", [](TAuditObj &a) { return QVariant(a.GetAuditorName(4)); },
        u"lchen"_s);
    // Index -1 and index 5, one past the five auditors, both give an empty string rather than a
    // failure.
    row(
        "GetAuditorName(-1)", [](TAuditObj &a) { return QVariant(a.GetAuditorName(-1)); },
        QString());
    row(
        "GetAuditorName(5)", [](TAuditObj &a) { return QVariant(a.GetAuditorName(5)); }, QString());
    row(
        "GetAuditorNameByID(1035)",
        [](TAuditObj &a) { return QVariant(a.GetAuditorNameByID(1035)); }, u"pdelacroix"_s);
    row(
        "GetAuditorNameByID(9999)",
        [](TAuditObj &a) { return QVariant(a.GetAuditorNameByID(9999)); }, QString());
    row(
        "GetAuditorByIndex(1)", [](TAuditObj &a) { return nameOf(a.GetAuditorByIndex(1)); },
        u"jokafor"_s);
    row(
        "GetAuditorByIndex(-1)", [](TAuditObj &a) { return nameOf(a.GetAuditorByIndex(-1)); },
        none);
    row(
        "GetAuditorByIndex(5)", [](TAuditObj &a) { return nameOf(a.GetAuditorByIndex(5)); }, none);
    row(
        "GetAuditorByName(exact)",
        [](TAuditObj &a) { return nameOf(a.GetAuditorByName(u"rnakamura"_s)); }, u"rnakamura"_s);
    // The name match is case-sensitive: a different capitalisation of a loaded name finds nothing.
    row(
        "GetAuditorByName(other case)",
        [](TAuditObj &a) { return nameOf(a.GetAuditorByName(u"RNakamura"_s)); }, none);
    row(
        "GetAuditorByName(empty)",
        [](TAuditObj &a) { return nameOf(a.GetAuditorByName(QString())); }, none);
    // An index out of range gives an ID of 0. FindAuditorIDByUsername instead returns -1 for an
    // unknown name, so callers must test for the right sentinel.
    row(
        "GetAuditorID(2)", [](TAuditObj &a) { return QVariant(a.GetAuditorID(2)); }, 1035);
    row(
        "GetAuditorID(-1)", [](TAuditObj &a) { return QVariant(a.GetAuditorID(-1)); }, 0);
    row(
        "GetAuditorID(5)", [](TAuditObj &a) { return QVariant(a.GetAuditorID(5)); }, 0);
    // GetAuditorIndex takes an auditor ID, not a list index. 1040 is the fourth auditor's ID, so
    // the result is 3, and 1 matches no ID, so the result is -1.
    row(
        "GetAuditorIndex(1040)", [](TAuditObj &a) { return QVariant(a.GetAuditorIndex(1040)); }, 3);
    row(
        "GetAuditorIndex(1)", [](TAuditObj &a) { return QVariant(a.GetAuditorIndex(1)); }, -1);
    row(
        "FindAuditorIndexByUsername(lchen)",
        [](TAuditObj &a) { return QVariant(a.FindAuditorIndexByUsername(u"lchen"_s)); }, 4);
    row(
        "FindAuditorIndexByUsername(nobody)",
        [](TAuditObj &a) { return QVariant(a.FindAuditorIndexByUsername(u"nobody"_s)); }, -1);
    row(
        "FindAuditorIndexByUsername(empty)",
        [](TAuditObj &a) { return QVariant(a.FindAuditorIndexByUsername(QString())); }, -1);
    row(
        "FindAuditorIDByUsername(lchen)",
        [](TAuditObj &a) { return QVariant(a.FindAuditorIDByUsername(u"lchen"_s)); }, 1057);
    row(
        "FindAuditorIDByUsername(nobody)",
        [](TAuditObj &a) { return QVariant(a.FindAuditorIDByUsername(u"nobody"_s)); }, -1);
    // FindHCPProviderByIndex maps a list index to that type's ProviderIndex. Index 3 is the third
    // loaded type, with provider 4, and index 6 is the last, with provider 8. Index 7 is past the
    // seven entries and gives -1, while the placeholder at 0 gives 0.
    row(
        "FindHCPProviderByIndex(0)",
        [](TAuditObj &a) { return QVariant(a.FindHCPProviderByIndex(0)); }, 0);
    row(
        "FindHCPProviderByIndex(3)",
        [](TAuditObj &a) { return QVariant(a.FindHCPProviderByIndex(3)); }, 4);
    row(
        "FindHCPProviderByIndex(6)",
        [](TAuditObj &a) { return QVariant(a.FindHCPProviderByIndex(6)); }, 8);
    row(
        "FindHCPProviderByIndex(7)",
        [](TAuditObj &a) { return QVariant(a.FindHCPProviderByIndex(7)); }, -1);
    row(
        "FindHCPProviderByIndex(-1)",
        [](TAuditObj &a) { return QVariant(a.FindHCPProviderByIndex(-1)); }, -1);
    // FindHCPByIndex returns the type's ID instead. Index 1 is the first loaded type, with ID 11,
    // and out-of-range indices give -1.
    row(
        "FindHCPByIndex(0)", [](TAuditObj &a) { return QVariant(a.FindHCPByIndex(0)); }, 0);
    row(
        "FindHCPByIndex(1)", [](TAuditObj &a) { return QVariant(a.FindHCPByIndex(1)); }, 11);
    row(
        "FindHCPByIndex(7)", [](TAuditObj &a) { return QVariant(a.FindHCPByIndex(7)); }, -1);
    row(
        "FindHCPByIndex(-1)", [](TAuditObj &a) { return QVariant(a.FindHCPByIndex(-1)); }, -1);
    row(
        "GetCurrentFacility(2)",
        [](TAuditObj &a) {
            a.setFacility(2);
            return nameOf(a.GetCurrentFacility());
        },
        u"Clinique Sainte-\u00C9milie"_s);
    // A facility index one past the three facilities gives no current facility.
    row(
        "GetCurrentFacility(3)",
        [](TAuditObj &a) {
            a.setFacility(3);
            return nameOf(a.GetCurrentFacility());
        },
        none);
    // After setFacility(-1), GetCurrentFacility returns null. GetFacilityName does not:
    // facilityNameWithNegativeIndex shows it falls back to the first facility.
    row(
        "GetCurrentFacility(-1)",
        [](TAuditObj &a) {
            a.setFacility(-1);
            return nameOf(a.GetCurrentFacility());
        },
        none);
    row(
        "GetFacilityName(1)",
        [](TAuditObj &a) {
            a.setFacility(1);
            return QVariant(a.GetFacilityName());
        },
        u"Northgate Community Hospital"_s);
    row(
        "GetFacilityName(3)",
        [](TAuditObj &a) {
            a.setFacility(3);
            return QVariant(a.GetFacilityName());
        },
        QString());
    // FindPCAObjByIndex takes a facility index and then an area index within that facility. (0,2)
    // is the third area of the first facility, and (1,3) is past the three areas of the second.
    row(
        "FindPCAObjByIndex(0,2)", [](TAuditObj &a) { return nameOf(a.FindPCAObjByIndex(0, 2)); },
        u"Medical Ward 4B"_s);
    row(
        "FindPCAObjByIndex(1,3)", [](TAuditObj &a) { return nameOf(a.FindPCAObjByIndex(1, 3)); },
        none);
    row(
        "FindPCAObjByIndex(3,0)", [](TAuditObj &a) { return nameOf(a.FindPCAObjByIndex(3, 0)); },
        none);
    row(
        "FindPCAObjByIndex(-1,0)", [](TAuditObj &a) { return nameOf(a.FindPCAObjByIndex(-1, 0)); },
        none);
    row(
        "FindPCAObjByIndex(0,-1)", [](TAuditObj &a) { return nameOf(a.FindPCAObjByIndex(0, -1)); },
        none);
    // The ID lookup returns -1 on a miss in either index; the object lookup returns null.
    row(
        "FindPCAIDByIndex(2,1)", [](TAuditObj &a) { return QVariant(a.FindPCAIDByIndex(2, 1)); },
        2022);
    row(
        "FindPCAIDByIndex(1,3)", [](TAuditObj &a) { return QVariant(a.FindPCAIDByIndex(1, 3)); },
        -1);
    row(
        "FindPCAIDByIndex(3,0)", [](TAuditObj &a) { return QVariant(a.FindPCAIDByIndex(3, 0)); },
        -1);
    row(
        "GetPatientCareAreaName(1,2)",
        [](TAuditObj &a) {
            a.setFacility(1);
            a.setPatientCareArea(2);
            return QVariant(a.GetPatientCareAreaName());
        },
        u"Outpatient Clinic"_s);
    // The third facility has only two areas, so area index 2 gives an empty name.
    row(
        "GetPatientCareAreaName(2,2)",
        [](TAuditObj &a) {
            a.setFacility(2);
            a.setPatientCareArea(2);
            return QVariant(a.GetPatientCareAreaName());
        },
        QString());
    // Unlike GetFacilityName, the area name has no fallback for a negative facility and returns
    // empty.
    row(
        "GetPatientCareAreaName(-1,0)",
        [](TAuditObj &a) {
            a.setFacility(-1);
            a.setPatientCareArea(0);
            return QVariant(a.GetPatientCareAreaName());
        },
        QString());
    // Moment lookups take the 1-based moment number, so 0 and 6 are out of range. Moment 5 is
    // empty under the default four-moment method and named under the five-moment method.
    row(
        "GetMomentAbbreviation(1)",
        [](TAuditObj &a) { return QVariant(a.GetMomentAbbreviation(1)); }, u"Bef-Pat"_s);
    row(
        "GetMomentAbbreviation(0)",
        [](TAuditObj &a) { return QVariant(a.GetMomentAbbreviation(0)); }, QString());
    row(
        "GetMomentAbbreviation(6)",
        [](TAuditObj &a) { return QVariant(a.GetMomentAbbreviation(6)); }, QString());
    row(
        "GetMomentAbbreviation(5) four moments",
        [](TAuditObj &a) { return QVariant(a.GetMomentAbbreviation(5)); }, QString());
    row(
        "GetMomentAbbreviation(5) five moments",
        [](TAuditObj &a) {
            a.setMomentMethod(mmFive_Moments_Method);
            return QVariant(a.GetMomentAbbreviation(5));
        },
        u"Aft-Sur"_s);
    row(
        "GetMomentName(4)", [](TAuditObj &a) { return QVariant(a.GetMomentName(4)); },
        u"After Patient Contact"_s);
    row(
        "GetMomentName(-1)", [](TAuditObj &a) { return QVariant(a.GetMomentName(-1)); }, QString());
    // Out-of-range moment numbers are reported as hidden, whatever the method.
    row(
        "IsMomentVisible(0)", [](TAuditObj &a) { return QVariant(a.IsMomentVisible(0)); }, false);
    row(
        "IsMomentVisible(6)", [](TAuditObj &a) { return QVariant(a.IsMomentVisible(6)); }, false);
}

void TestReferenceData::lookups()
{
    QFETCH(Lookup, lookup);
    QFETCH(QVariant, expected);

    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(hospitalText()));
    TAuditObj audit;
    // The configuration sets no method, so the default is the four-moment method. Rows such as the
    // one for moment 5 depend on this.
    QCOMPARE(audit.MomentMethod(), mmFour_Moments_Method);

    QCOMPARE(lookup(audit), expected);
}

void TestReferenceData::facilityOperations()
{
    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(hospitalText()));
    TAuditObj audit;

    TFacilityObj &general = *audit.FacilityList()[0];
    // GetPCAbyID searches only this facility's areas. 2011 is the first area of the second
    // facility, so it is not found here.
    QCOMPARE(general.GetPCAbyID(2003)->Name(), u"Medical Ward 4B"_s);
    QVERIFY(!general.GetPCAbyID(2011));
    QVERIFY(!general.GetPCAByIndex(4));
    QVERIFY(!general.GetPCAByIndex(-1));

    TPCAObj extra;
    extra.setID(2099);
    // Add appends at the end: the facility had four areas, so the new one is at index 4 and can
    // also be found by its ID.
    general.Add(&extra);
    QCOMPARE(general.PCACount(), 5);
    QCOMPARE(general.GetPCAByIndex(4), &extra);
    QCOMPARE(general.GetPCAbyID(2099), &extra);
}

void TestReferenceData::perEntrySectionNames()
{
    // Facilities and indicator actions name their section with the key as written; the other
    // lists with the key's number in decimal.
    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(uR"(
[Auditors]
07=walker
[AUD07]
Fullname=Wrong Section
[AUD7]
Fullname=Wendy Walker
[HCP]
07=Nurse
[HCP07]
Name=Wrong Section
[HCP7]
Name=Registered Nurse
ProviderIndex=3
[FACILITIES]
07=Seven
[FAC07]
Name=Facility Seven
Latitude=1.5
[FAC7]
Name=Wrong Section
[PCA]
08=Ward Eight
[PCA08]
Target=99
FID=7
[PCA8]
Target=10
FID=7
[MOMENTS]
07=x
[MOM07]
Name=Wrong Section
[MOM7]
Name=Moment Seven
[IndicatorActions]
07=Seven
[IA07]
Name=Action Seven
Active=1
[IA7]
Name=Wrong Section
)"_s));
    TAuditObj audit;

    // Key 07 gives auditor ID 7 and is read from section AUD7, so AUD07 is ignored. The same holds
    // for HCP7 and MOM7.
    QCOMPARE(audit.GetAuditorByIndex(0)->FullName(), u"Wendy Walker"_s);
    QCOMPARE(audit.GetAuditorID(0), 7);
    QCOMPARE(audit.HCPTypeList()[1]->HCPName(), u"Registered Nurse"_s);
    QCOMPARE(audit.HCPTypeList()[1]->ID(), 7);
    QCOMPARE(audit.HCPTypeList()[1]->ProviderIndex(), 3);
    // Facility key 07 gives ID 7 but reads FAC07. Area key 08 gives ID 8 and reads PCA8, whose
    // FID=7 attaches it to this facility with Goal 10 from Target.
    const TFacilityObj &facility = *audit.FacilityList()[0];
    QCOMPARE(facility.Name(), u"Facility Seven"_s);
    QCOMPARE(facility.ID(), 7);
    QCOMPARE(facility.Position().Latitude, 1.5);
    QCOMPARE(facility.PCACount(), 1);
    QCOMPARE(facility.GetPCAByIndex(0)->Goal(), 10);
    QCOMPARE(facility.GetPCAByIndex(0)->ID(), 8);
    QCOMPARE(audit.MomentList()[0]->FullName(), u"Moment Seven"_s);
    // The indicator action reads IA07, as written in its key, so Name and Active come from that
    // section.
    QCOMPARE(audit.IndicatorActionList()[0]->Name(), u"Action Seven"_s);
    QCOMPARE(audit.IndicatorActionList()[0]->Active(), true);
}

void TestReferenceData::duplicateFacilityIdGetsAreasOnFirstOnly()
{
    TestSupport::TempHome home;
    // Keys 5 and 05 both give facility ID 5, and the list keeps file order: 5, 05, 6.
    QVERIFY(TestSupport::InstallConfiguration(uR"(
[FACILITIES]
5=East Campus
05=East Campus Annex
6=West Campus
[PCA]
1=Ward 1
2=Ward 2
3=Ward 3
[PCA1]
FID=5
[PCA2]
FID=6
[PCA3]
FID=5
)"_s));
    TAuditObj audit;

    QCOMPARE(audit.FacilityList().size(), size_t(3));
    QCOMPARE(audit.FacilityList()[1]->ID(), 5);
    // Areas with FID 5 attach only to the first facility with that ID, at index 0, so the second
    // facility with ID 5, at index 1, gets none.
    QCOMPARE(pcaNames(*audit.FacilityList()[0]), (QStringList{u"Ward 1"_s, u"Ward 3"_s}));
    QCOMPARE(audit.FacilityList()[1]->PCACount(), 0);
    QCOMPARE(pcaNames(*audit.FacilityList()[2]), QStringList{u"Ward 2"_s});
    // The second area of the first facility is Ward 3, which has no Target key; its Goal reads the
    // default of 60.
    QCOMPARE(audit.FindPCAObjByIndex(0, 1)->Goal(), 60);
}

void TestReferenceData::facilityNameWithNegativeIndex()
{
    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(hospitalText()));
    TAuditObj audit;

    audit.setFacility(-1);
    // With a negative facility set, GetFacilityName names the first facility, and Facility() reads
    // 0 afterwards.
    QCOMPARE(audit.GetFacilityName(), u"St. Brennan General Hospital"_s);
    QCOMPARE(audit.Facility(), 0);

    // The PCA of facility 109 is the only one that is not loaded.
    qsizetype loaded = 0;
    for (const auto &facility : audit.FacilityList()) {
        loaded += facility->PCACount();
        QVERIFY(!facility->GetPCAbyID(2031));
    }
    // Every [PCA] key but one is loaded. The one left out, ID 2031, is attached to no facility in
    // the list.
    QCOMPARE(loaded, ConfigFile::Read().KeyCount(u"PCA"_s) - 1);

    QVERIFY(TestSupport::InstallConfiguration(u"[Auditors]\r\n1=solo\r\n"_s));
    // After reinstalling a configuration with no facilities, Reload is needed for the object to
    // see it. A negative facility then gives an empty name, yet Facility() still reads 0.
    audit.Reload();
    audit.setFacility(-3);
    QCOMPARE(audit.GetFacilityName(), QString());
    QCOMPARE(audit.Facility(), 0);
}

void TestReferenceData::momentVisibility_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<QList<bool>>("visible"); // moments 1..5
    // Each list gives the visibility of moments 1 to 5 in order. The two-moment method keeps only
    // moments 1 and 4.
    QTest::newRow("four") << int(mmFour_Moments_Method)
                          << QList<bool>{true, true, true, true, false};
    QTest::newRow("five") << int(mmFive_Moments_Method)
                          << QList<bool>{true, true, true, true, true};
    QTest::newRow("two") << int(mmTwo_Moments_Method)
                         << QList<bool>{true, false, false, true, false};
}

void TestReferenceData::momentVisibility()
{
    QFETCH(int, method);
    QFETCH(QList<bool>, visible);

    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(hospitalText()));
    TAuditObj audit;
    audit.setMomentMethod(static_cast<TMomentMethod>(method));

    for (int moment = 1; moment <= 5; ++moment) {
        QCOMPARE(audit.IsMomentVisible(moment), visible[moment - 1]);
        // Name and abbreviation are empty exactly when the moment is hidden, so the three checks
        // must agree for each method.
        QCOMPARE(audit.GetMomentName(moment).isEmpty(), !visible[moment - 1]);
        QCOMPARE(audit.GetMomentAbbreviation(moment).isEmpty(), !visible[moment - 1]);
    }
}

void TestReferenceData::twoMomentMethodHidesMomentTwo()
{
    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(hospitalText()));
    TAuditObj audit;
    audit.setMomentMethod(mmTwo_Moments_Method);

    QCOMPARE(audit.MomentList().size(), size_t(5));
    // A hidden moment stays in the list with its full name; only the lookups by number hide it.
    QCOMPARE(audit.MomentList()[1]->FullName(), u"Before Aseptic Procedure"_s);
    QCOMPARE(audit.GetMomentName(2), QString());
    QCOMPARE(audit.GetMomentName(1), u"Before Patient Contact"_s);
    QCOMPARE(audit.GetMomentName(4), u"After Patient Contact"_s);
}

void TestReferenceData::visibleFlagFollowsMethodAtLoad()
{
    TestSupport::TempHome home;
    QVERIFY(
        TestSupport::InstallConfiguration(u"[Appliance]\r\nMomentMethod=2\r\n"_s + hospitalText()));
    TAuditObj audit;
    // The value 2 under MomentMethod reads as the two-moment method.
    QCOMPARE(audit.MomentMethod(), mmTwo_Moments_Method);

    QList<bool> visible;
    for (const auto &moment : audit.MomentList())
        visible << moment->Visible();
    QCOMPARE(visible, (QList<bool>{true, false, false, true, false}));

    // Changing the method afterwards changes the lookups, not the flags stored at load.
    audit.setMomentMethod(mmFive_Moments_Method);
    QCOMPARE(audit.GetMomentName(2), u"Before Aseptic Procedure"_s);
    QCOMPARE(audit.MomentList()[1]->Visible(), false);
}

void TestReferenceData::shortMomentListReadsMissingMomentsAsEmpty()
{
    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(uR"(
[MOMENTS]
1=a
2=b
3=c
[MOM1]
Name=Before Patient
[MOM3]
Abbreviation=AB
)"_s));
    TAuditObj audit;
    audit.setMomentMethod(mmFive_Moments_Method);

    QCOMPARE(audit.MomentList().size(), size_t(3));
    // Only three moments are loaded. Moment 1 has a Name but no Abbreviation, so its abbreviation
    // falls back to its number, "1". Moment 2 has no section, so its name is "2".
    QCOMPARE(audit.GetMomentName(1), u"Before Patient"_s);
    QCOMPARE(audit.GetMomentAbbreviation(1), u"1"_s);
    QCOMPARE(audit.GetMomentName(2), u"2"_s);
    QCOMPARE(audit.GetMomentAbbreviation(3), u"AB"_s);
    QCOMPARE(audit.MomentList()[2]->Number(), 3);
    // Moments 4 and 5 are missing from the list. Under the five-moment method they still count as
    // visible, but both lookups return empty strings.
    for (int moment = 4; moment <= 5; ++moment) {
        QVERIFY(audit.IsMomentVisible(moment));
        QCOMPARE(audit.GetMomentName(moment), QString());
        QCOMPARE(audit.GetMomentAbbreviation(moment), QString());
    }
}

void TestReferenceData::auditorWithoutSectionGetsDefaults()
{
    TestSupport::TempHome home;
    // The section is written in lower case and is still found, so section names are matched
    // without regard to case.
    QVERIFY(TestSupport::InstallConfiguration(u"[auditors]\r\n77=walkin\r\n"_s));
    TAuditObj audit;

    QCOMPARE(audit.ObserverList().size(), size_t(1));
    const TObserverObj &auditor = *audit.ObserverList()[0];
    QCOMPARE(auditor.Name(), u"walkin"_s);
    QCOMPARE(auditor.ID(), 77);
    // With no AUD77 section, the full name defaults to the key's value and the email to that name,
    // an at sign and GetVariable(21). The password is empty and AuditForOthers is false.
    QCOMPARE(auditor.FullName(), u"walkin"_s);
    QVERIFY(!GetVariable(21).isEmpty());
    QCOMPARE(auditor.Email(), u"walkin@"_s + GetVariable(21));
    QCOMPARE(auditor.Password(), QString());
    QCOMPARE(auditor.AuditForOthers(), false);
}

void TestReferenceData::findAuditorReadsTheFileNotTheList()
{
    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(hospitalText()));
    TAuditObj audit;

    // The configuration file is rewritten without a Reload. The old auditor list therefore stays
    // loaded while the file changes underneath it.
    QVERIFY(ConfigFile::Update([](IniDocument &ini) {
        ini.EraseSection(u"Auditors"_s);
        ini.WriteString(u"Auditors"_s, u"2001"_s, u"lchen"_s);
        ini.WriteString(u"Auditors"_s, u"staff"_s, u"jokafor"_s);
    }));

    // The Find lookups read the file at call time. lchen is now the first key, with ID 2001, and
    // the non-numeric key "staff" gives ID 0. An auditor that is no longer in the file gives -1.
    QCOMPARE(audit.FindAuditorIndexByUsername(u"lchen"_s), 0);
    QCOMPARE(audit.FindAuditorIDByUsername(u"lchen"_s), 2001);
    QCOMPARE(audit.FindAuditorIndexByUsername(u"jokafor"_s), 1);
    QCOMPARE(audit.FindAuditorIDByUsername(u"jokafor"_s), 0);
    QCOMPARE(audit.FindAuditorIndexByUsername(u"mhartley"_s), -1);
    // The list keeps what was loaded until the next Reload.
    QCOMPARE(audit.GetAuditorIndex(1057), 4);
    QCOMPARE(audit.GetAuditorName(0), u"mhartley"_s);
}

void TestReferenceData::currentAuditor_data()
{
    QTest::addColumn<int>("auditor");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<int>("auditorAfter");
    QTest::addColumn<QVariant>("expected");
    // With no auditor set (-1), GetCurrentAuditor looks up the user name and stores the index it
    // finds. An empty or unknown name returns null and leaves -1. Once an auditor is set, the name
    // is ignored, and index 7, past the five auditors, returns null but is kept.
    QTest::newRow("unset, found") << -1 << u"jokafor"_s << 1 << QVariant(u"jokafor"_s);
    QTest::newRow("unset, empty name") << -1 << QString() << -1 << QVariant();
    QTest::newRow("unset, unknown name") << -1 << u"ghost"_s << -1 << QVariant();
    QTest::newRow("set, name ignored") << 3 << u"jokafor"_s << 3 << QVariant(u"rnakamura"_s);
    QTest::newRow("beyond the end") << 7 << QString() << 7 << QVariant();
}

void TestReferenceData::currentAuditor()
{
    QFETCH(int, auditor);
    QFETCH(QString, userName);
    QFETCH(int, auditorAfter);
    QFETCH(QVariant, expected);

    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(hospitalText()));
    TAuditObj audit;
    audit.setAuditor(auditor);

    QCOMPARE(nameOf(audit.GetCurrentAuditor(userName)), expected);
    QCOMPARE(audit.Auditor(), auditorAfter);
}

void TestReferenceData::canAudit_data()
{
    QTest::addColumn<QString>("configuration");
    QTest::addColumn<bool>("expected");
    const QString facility = u"[FACILITIES]\r\n1=Main\r\n"_s;
    const QString auditor = u"[Auditors]\r\n1=solo\r\n"_s;
    // CanAudit needs at least one facility and at least one auditor; either alone is not enough.
    QTest::newRow("both") << facility + auditor << true;
    QTest::newRow("facility only") << facility << false;
    QTest::newRow("auditor only") << auditor << false;
    QTest::newRow("neither") << QString() << false;
    QTest::newRow("hospital") << hospitalText() << true;
}

void TestReferenceData::canAudit()
{
    QFETCH(QString, configuration);
    QFETCH(bool, expected);

    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(configuration));
    TAuditObj audit;
    QCOMPARE(audit.CanAudit(), expected);
}

void TestReferenceData::malformedNumbersReadAsDefaults()
{
    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(uR"(
[Appliance]
SyncMethod=fast
DeviceType=
[Auditors]
abc=nonnumeric
12=plain
[AUD0]
Fullname=Zero Section
[AUD12]
AuditForOthers=yes
[HCP]
x=Visitor
21=33
22=Agency
[HCP22]
ProviderIndex=two
Type=lots
[HCP21]
Type=9
[FACILITIES]
F1=First
[FACF1]
Latitude=north
Longitude=12.5.3
[PCA]
p=Ward
[PCA0]
Target=many
Completed=-
[MOMENTS]
a=1
[MOM0]
Moment=first
[IndicatorActions]
one=Reminder
[IAone]
Active=maybe
M2=1
[Notes]
n=Free text
)"_s));
    TAuditObj audit;

    // An unreadable SyncMethod falls back to its default value.
    QCOMPARE(audit.Account().SyncMethod, smVeltrane);

    QCOMPARE(audit.ObserverList().size(), size_t(2));
    // The key "abc" reads as auditor ID 0, so its section is AUD0. AuditForOthers=yes does not
    // read as true.
    QCOMPARE(audit.GetAuditorID(0), 0);
    QCOMPARE(audit.GetAuditorByIndex(0)->FullName(), u"Zero Section"_s);
    QCOMPARE(audit.GetAuditorByIndex(1)->AuditForOthers(), false);

    const auto &types = audit.HCPTypeList();
    QCOMPARE(types.size(), size_t(4));
    // The HCP key x gives ID 0, and its value becomes the name. Entry 21 has no ProviderIndex yet
    // reads 33, the number held in its value, and Type=9 gives ptStandard.
    QCOMPARE(types[1]->ID(), 0);
    QCOMPARE(types[1]->HCPName(), u"Visitor"_s);
    QCOMPARE(types[1]->ProviderIndex(), 0);
    QCOMPARE(types[2]->HCPName(), u"33"_s);
    QCOMPARE(types[2]->ProviderIndex(), 33);
    QCOMPARE(types[2]->ProviderType(), ptStandard);
    // ProviderIndex=two reads as 0, and Type=lots falls back to ptStandard.
    QCOMPARE(types[3]->ProviderIndex(), 0);
    QCOMPARE(types[3]->ProviderType(), ptStandard);

    const TFacilityObj &facility = *audit.FacilityList()[0];
    // Key F1 gives ID 0 but its section is FACF1, as written. Latitude north and Longitude 12.5.3
    // both read as 0.0.
    QCOMPARE(facility.ID(), 0);
    QCOMPARE(facility.Position().Latitude, 0.0);
    QCOMPARE(facility.Position().Longitude, 0.0);
    // Without FID a care area belongs to the facility whose ID is 0.
    QCOMPARE(facility.PCACount(), 1);
    QCOMPARE(facility.GetPCAByIndex(0)->ID(), 0);
    // Area key p reads section PCA0. Target=many gives the default goal of 60, and Completed=-
    // gives Observed 0.
    QCOMPARE(facility.GetPCAByIndex(0)->Goal(), 60);
    QCOMPARE(facility.GetPCAByIndex(0)->Observed(), 0);

    QCOMPARE(audit.MomentList()[0]->ID(), 0);
    QCOMPARE(audit.MomentList()[0]->Number(), 1);

    QCOMPARE(audit.IndicatorActionList()[0]->ID(), 0);
    QCOMPARE(audit.IndicatorActionList()[0]->Name(), u"Reminder"_s);
    // Action key one reads section IAone. Active=maybe reads as false, while M2=1 reads as true.
    QCOMPARE(audit.IndicatorActionList()[0]->Active(), false);
    QCOMPARE(audit.IndicatorActionList()[0]->M2(), true);

    QCOMPARE(audit.ObservationNotesList()[0]->ID(), 0);
    QCOMPARE(audit.ObservationNotesList()[0]->Note(), u"Free text"_s);
}

void TestReferenceData::missingSectionsGiveEmptyLists()
{
    TestSupport::TempHome home;
    // No configuration is installed here, so every list is loaded from nothing.
    TAuditObj audit;

    QVERIFY(audit.ObserverList().empty());
    // The HCP placeholder is added even when the file has no provider types.
    QCOMPARE(audit.HCPTypeList().size(), size_t(1));
    QCOMPARE(audit.HCPTypeList()[0]->HCPName(), u"Select an HCP ..."_s);
    QVERIFY(audit.FacilityList().empty());
    QVERIFY(audit.MomentList().empty());
    QVERIFY(audit.IndicatorActionList().empty());
    QVERIFY(audit.ObservationNotesList().empty());
    QCOMPARE(audit.CustomLabels(), TCustomLabels{});
    QCOMPARE(audit.CanAudit(), false);
    QCOMPARE(audit.GetMomentName(1), QString());
    QCOMPARE(audit.GetFacilityName(), QString());
    // With no auditors, any user name gives null, and Auditor() stays at its initial -1.
    QVERIFY(!audit.GetCurrentAuditor(u"anyone"_s));
    QCOMPARE(audit.Auditor(), -1);
}

void TestReferenceData::reloadReplacesEveryList()
{
    TestSupport::TempHome home;
    QVERIFY(TestSupport::InstallConfiguration(hospitalText()));
    TAuditObj audit;
    QCOMPARE(audit.ObserverList().size(), size_t(5));

    QVERIFY(TestSupport::InstallConfiguration(uR"(
[Auditors]
5=solo
[HCP]
1=Nurse
[FACILITIES]
1=Main
[PCA]
9=Ward
[PCA9]
FID=1
[MOMENTS]
1=1
[IndicatorActions]
1=Reminder
[Notes]
1=Busy
[MissedRubWash]
ShowWash=0
)"_s));
    // Reload rebuilds every list from the new file; nothing from the earlier configuration is
    // kept.
    audit.Reload();

    QCOMPARE(audit.ObserverList().size(), size_t(1));
    QCOMPARE(audit.HCPTypeList().size(), size_t(2));
    QCOMPARE(audit.FacilityList().size(), size_t(1));
    QCOMPARE(audit.FacilityList()[0]->PCACount(), 1);
    QCOMPARE(audit.MomentList().size(), size_t(1));
    QCOMPARE(audit.IndicatorActionList().size(), size_t(1));
    QCOMPARE(audit.ObservationNotesList().size(), size_t(1));
    QCOMPARE(audit.CustomLabels().ShowWash, false);
    // ShowWash=0 is read as false. LabelRub is not in the new section and falls back to "Rub",
    // replacing the label loaded before, and Company is cleared to empty.
    QCOMPARE(audit.CustomLabels().LabelRub, u"Rub"_s);
    QCOMPARE(audit.Company(), QString());
}

QTEST_GUILESS_MAIN(TestReferenceData)
#include "tst_referencedata.moc"
