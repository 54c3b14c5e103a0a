/*
 * Builds a configuration text in INI form for one size, deterministically: a Mersenne Twister
 * seeded from the size drives every random choice, so one size always yields the same text.
 * GenerateConfiguration reserves an estimated length and calls the section writers in a fixed
 * order, each appending to one Writer. Three of the writers draw from the shared generator, so
 * reordering them or adding a draw changes every later value. Most kinds of entry appear as a list
 * section mapping IDs to names, followed by one section per ID. SignInUserName and SignInPassword
 * rebuild the credentials of the last auditor written.
 */
#include "ConfigurationGenerator.h"

#include "PasswordHash.h"

#include <QStringList>

#include <random>

using namespace Qt::StringLiterals;

namespace Bench {

namespace {

const QStringList FirstNames = {
    u"Margaret"_s, u"James"_s,  u"Pascale"_s, u"Rina"_s,    u"Lei"_s,      u"Amara"_s,
    u"Tomás"_s,    u"Ingrid"_s, u"Kofi"_s,    u"Siobhán"_s, u"Yusuf"_s,    u"Chloé"_s,
    u"Dmitri"_s,   u"Priya"_s,  u"Henrik"_s,  u"Aiko"_s,    u"Mateo"_s,    u"Zainab"_s,
    u"Olusegun"_s, u"Élodie"_s, u"Björn"_s,   u"Fatima"_s,  u"Giovanni"_s, u"Hana"_s};
const QStringList LastNames = {
    u"Hartley"_s, u"Okafor"_s,    u"Delacroix"_s,  u"Nakamura"_s, u"Chen"_s,    u"Mensah"_s,
    u"García"_s,  u"Lindqvist"_s, u"Boateng"_s,    u"O'Brien"_s,  u"Yilmaz"_s,  u"Lefèvre"_s,
    u"Volkov"_s,  u"Raman"_s,     u"Sørensen"_s,   u"Tanaka"_s,   u"Álvarez"_s, u"Haddad"_s,
    u"Adeyemi"_s, u"Moreau"_s,    u"Gunnarsson"_s, u"Khan"_s,     u"Rossi"_s,   u"Kim"_s};
const QStringList Wards = {u"Intensive Care Unit"_s, u"Emergency Department"_s,
                           u"Medical Ward"_s,        u"Surgical Ward"_s,
                           u"Maternity"_s,           u"Day Surgery"_s,
                           u"Outpatient Clinic"_s,   u"Stroke Rehabilitation"_s,
                           u"Oncology Day Unit"_s,   u"Paediatrics"_s,
                           u"Cardiology"_s,          u"Renal Dialysis"_s};
const QStringList Towns = {u"Northgate"_s, u"St. Brennan"_s, u"Lakeside"_s, u"Sainte-Émilie"_s,
                           u"Riverbend"_s, u"Hillcrest"_s,   u"Westmoor"_s, u"Ashford"_s};
const QStringList Providers = {u"Nurse"_s,      u"Physician"_s,   u"Allied Health"_s,
                               u"Porter"_s,     u"Student"_s,     u"Environmental Services"_s,
                               u"Pharmacist"_s, u"Radiographer"_s};
const QStringList QuestionStarts = {
    u"Is the bed rail free of visible soil"_s,     u"Is the hand rub dispenser within reach"_s,
    u"Are sharps disposed of in a container"_s,    u"Is the isolation sign displayed"_s,
    u"Is personal protective equipment stocked"_s, u"Is the dressing dated and intact"_s};
const QStringList Options = {u"Yes, fully compliant"_s, u"Partly, minor issues seen"_s,
                             u"No, not compliant"_s, u"Not applicable here"_s,
                             u"Not observed during the audit"_s};

// Each entry's ID is its base plus its zero-based index.
constexpr int AuditorBaseID = 100001;
constexpr int FacilityBaseID = 501;
constexpr int CareAreaBaseID = 20001;
constexpr int ProviderBaseID = 11;
constexpr int GroupsPerAudit = 5;

// Builds the text line by line, CR LF after each, a blank line after each section.
class Writer
{
public:
    explicit Writer(qsizetype expectedSize) { FText.reserve(expectedSize); }
    void Section(const QString &name)
    {
        // The blank line goes before each section once any text exists. Because
        // GenerateConfiguration opens with a comment, even the first section gets one.
        if (!FText.isEmpty())
            FText += u"\r\n";
        FText += u'[' + name + u"]\r\n";
    }
    // Key("Pages", 10) appends "Pages=10" followed by CR LF.
    void Key(const QString &key, const QString &value) { FText += key + u'=' + value + u"\r\n"; }
    void Key(const QString &key, qint64 value) { Key(key, QString::number(value)); }
    void Comment(const QString &text) { FText += u"; "_s + text + u"\r\n"; }
    QString Text() const { return FText; }

private:
    QString FText;
};

// Takes the lower-cased first initial and up to eight letters of the last name, then the auditor
// ID: index 0 gives "mhartley100001" and index 2 gives "pdelacroi100003". Both name lists hold 24
// entries, so name pairs repeat every 24 indexes, but the ID keeps each user name unique.
QString userName(int index)
{
    const QString last = LastNames[index % LastNames.size()].toLower();
    return FirstNames[index % FirstNames.size()].left(1).toLower() + last.left(8) +
           QString::number(AuditorBaseID + index);
}

// Index 1 gives "Ward-7919!hh", and index 13 gives 102947 % 100000, i.e. "Ward-2947!hh". The
// product stays within int for up to 20,000 auditors.
QString password(int index)
{
    return u"Ward-"_s + QString::number(index * 7919 % 100000) + u"!hh"_s;
}

QString pick(const QStringList &list, std::mt19937 &random)
{
    return list[static_cast<qsizetype>(random() % static_cast<unsigned>(list.size()))];
}

// Uses no random draws. LatestHash is MD5Hex of the size name and seed, so it differs between
// sizes and stays the same across runs.
void writeDeviceAndOptions(Writer &out, const ConfigurationSize &size, const QString &address)
{
    out.Comment(u"Generated configuration \""_s + size.Name + u"\", seed "_s +
                QString::number(size.Seed));
    out.Section(u"Appliance"_s);
    out.Key(u"Company"_s, u"Brennan Valley Health Network"_s);
    out.Key(u"RemoteURL"_s, address);
    out.Section(u"Options"_s);
    out.Key(u"AllowDelete"_s, 1);
    out.Key(u"EnableSyncLogs"_s, 0);
    out.Key(u"IndicatorActions"_s, 1);
    out.Section(u"Audit Configuration"_s);
    out.Key(u"AutoStopTimer"_s, 60);
    out.Key(u"MomentMethod"_s, 1);
    out.Key(u"Pages"_s, 10);
    out.Key(u"ShowTimer"_s, 1);
    out.Section(u"Sync"_s);
    out.Key(u"Method"_s, 0);
    out.Key(u"LatestHash"_s, MD5Hex(size.Name + QString::number(size.Seed)));
}

// Writes the list of IDs and user names first, then one AUD section per auditor. Full names are
// drawn at random and need not match userName. Each auditor takes three draws (first name, last
// name, AuditForOthers, which is set for about one in four) and one HashPassword call.
void writeAuditors(Writer &out, const ConfigurationSize &size, std::mt19937 &random)
{
    out.Section(u"Auditors"_s);
    for (int i = 0; i < size.Auditors; ++i)
        out.Key(QString::number(AuditorBaseID + i), userName(i));
    for (int i = 0; i < size.Auditors; ++i) {
        const QString first = pick(FirstNames, random);
        const QString last = pick(LastNames, random);
        out.Section(u"AUD"_s + QString::number(AuditorBaseID + i));
        out.Key(u"Fullname"_s, first + u' ' + last);
        out.Key(u"Email"_s, first.toLower() + u'.' + last.toLower() + QString::number(i) +
                                u"@brennanvalley.example"_s);
        out.Key(u"Password"_s, HashPassword(password(i)));
        out.Key(u"AuditForOthers"_s, random() % 4 == 0 ? 1 : 0);
    }
}

// Uses no random draws. The same name is written to the HCP list, the per-provider section and the
// HCP Types list keyed from 1: index 0 is "Nurse 1" and index 8 is "Nurse 2".
void writeProviders(Writer &out, const ConfigurationSize &size)
{
    out.Section(u"HCP"_s);
    for (int i = 0; i < size.ProviderTypes; ++i)
        out.Key(QString::number(ProviderBaseID + i),
                Providers[i % Providers.size()] + u' ' + QString::number(i / Providers.size() + 1));
    for (int i = 0; i < size.ProviderTypes; ++i) {
        out.Section(u"HCP"_s + QString::number(ProviderBaseID + i));
        out.Key(u"Name"_s,
                Providers[i % Providers.size()] + u' ' + QString::number(i / Providers.size() + 1));
        out.Key(u"ProviderIndex"_s, i + 1);
        out.Key(u"Description"_s, u"Staff group "_s + QString::number(i + 1) +
                                      u" as the infection control team counts it"_s);
        out.Key(u"Type"_s, i % 3);
    }
    out.Section(u"HCP Types"_s);
    for (int i = 0; i < size.ProviderTypes; ++i)
        out.Key(QString::number(i + 1),
                Providers[i % Providers.size()] + u' ' + QString::number(i / Providers.size() + 1));
}

void writeMoments(Writer &out)
{
    const QStringList abbreviations = {u"Bef-Pat"_s, u"Bef-Asp"_s, u"Aft-BFl"_s, u"Aft-Pat"_s,
                                       u"Aft-Sur"_s};
    const QStringList names = {u"Before Patient Contact"_s, u"Before Aseptic Procedure"_s,
                               u"After Body Fluid Exposure Risk"_s, u"After Patient Contact"_s,
                               u"After Contact with Patient Surroundings"_s};
    out.Section(u"MOMENTS"_s);
    for (int i = 0; i < 5; ++i)
        out.Key(QString::number(31 + i), i + 1);
    for (int i = 0; i < 5; ++i) {
        out.Section(u"MOM"_s + QString::number(31 + i));
        out.Key(u"Moment"_s, i + 1);
        out.Key(u"Abbreviation"_s, abbreviations[i]);
        out.Key(u"Name"_s, names[i]);
    }
}

// Facility names cycle through the towns with a running number, so index 9 is "St. Brennan
// Hospital 10". Latitude falls in 40.0000 to 49.9999 and longitude in -80.0000 to -70.0001, one
// draw each.
void writeFacilities(Writer &out, const ConfigurationSize &size, std::mt19937 &random)
{
    QStringList names;
    for (int i = 0; i < size.Facilities; ++i)
        names << Towns[i % Towns.size()] + u" Hospital "_s + QString::number(i + 1);
    out.Section(u"FACILITIES"_s);
    for (int i = 0; i < size.Facilities; ++i)
        out.Key(QString::number(FacilityBaseID + i), names[i]);
    for (int i = 0; i < size.Facilities; ++i) {
        out.Section(u"FAC"_s + QString::number(FacilityBaseID + i));
        out.Key(u"Name"_s, names[i]);
        out.Key(u"Latitude"_s, QString::number(40 + (random() % 100000) / 10000.0, 'f', 4));
        out.Key(u"Longitude"_s, QString::number(-80 + (random() % 100000) / 10000.0, 'f', 4));
    }
    // Care areas belong to facilities at random; one in a hundred names a facility that this
    // device is not given, and is dropped when the list is loaded.
    QList<int> owners;
    // The first draw decides the stray case, and only the other care areas take a second draw, so
    // the draw count varies and later values depend on it. A stray owner is FacilityBaseID +
    // Facilities + 7, past the last facility ID.
    for (int i = 0; i < size.CareAreas; ++i)
        owners << (random() % 100 == 0
                       ? FacilityBaseID + size.Facilities + 7
                       : FacilityBaseID +
                             static_cast<int>(random() % static_cast<unsigned>(size.Facilities)));
    out.Section(u"PCA"_s);
    // Index 13 gives "Emergency Department Level 7 - 14".
    for (int i = 0; i < size.CareAreas; ++i)
        out.Key(QString::number(CareAreaBaseID + i), Wards[i % Wards.size()] + u" Level "_s +
                                                         QString::number(i % 7 + 1) + u" - "_s +
                                                         QString::number(i + 1));
    // Target falls in 20 to 219 and Completed in 0 to 149. These draws come after all the owner
    // draws.
    for (int i = 0; i < size.CareAreas; ++i) {
        out.Section(u"PCA"_s + QString::number(CareAreaBaseID + i));
        out.Key(u"Target"_s, 20 + random() % 200);
        out.Key(u"Completed"_s, random() % 150);
        out.Key(u"FID"_s, owners[i]);
    }
}

// Uses no random draws. Of the six actions, only the fifth (i = 4) is inactive. M1 to M5 alternate
// by (i + m) % 2, so action 1 has M1 = 1 and M2 = 0.
void writeActionsNotesLabels(Writer &out, const ConfigurationSize &size)
{
    const QStringList actions = {u"Glove change"_s, u"Reminder given"_s,   u"Dispenser refilled"_s,
                                 u"Sink cleared"_s, u"Signage replaced"_s, u"Education offered"_s};
    out.Section(u"IndicatorActions"_s);
    for (int i = 0; i < actions.size(); ++i)
        out.Key(QString::number(i + 1), actions[i]);
    for (int i = 0; i < actions.size(); ++i) {
        out.Section(u"IA"_s + QString::number(i + 1));
        out.Key(u"Name"_s, actions[i]);
        out.Key(u"Active"_s, i % 5 == 4 ? 0 : 1);
        for (int m = 1; m <= 5; ++m)
            out.Key(u"M"_s + QString::number(m), (i + m) % 2);
    }
    out.Section(u"Notes"_s);
    for (int i = 0; i < size.Notes; ++i)
        out.Key(QString::number(i + 1), u"Predefined observation note "_s + QString::number(i + 1) +
                                            u": hand rub not used before the procedure"_s);
    out.Section(u"MissedRubWash"_s);
    out.Key(u"ShowMissed"_s, 1);
    out.Key(u"ShowRub"_s, 1);
    out.Key(u"ShowWash"_s, 1);
    out.Key(u"LabelMissed"_s, u"Missed"_s);
    out.Key(u"LabelRub"_s, u"Hand Rub"_s);
    out.Key(u"LabelWash"_s, u"Soap & Water"_s);
}

// Consecutive audits and questions take consecutive ID ranges. Question IDs are 100000 + a *
// QuestionsPerAudit + q, and option IDs are 500000 + (a * QuestionsPerAudit + q) *
// OptionsPerQuestion + o. With 20 questions of 5 options, audit a = 1 and question q = 3 give
// question ID 100023 and first option 500115.
void writeCustomAudits(Writer &out, const ConfigurationSize &size, std::mt19937 &random)
{
    out.Section(u"Custom Audits"_s);
    for (int a = 0; a < size.CustomAudits; ++a)
        out.Key(QString::number(FirstCustomAuditID() + a),
                u"Environmental audit "_s + QString::number(a + 1));
    for (int a = 0; a < size.CustomAudits; ++a) {
        const int auditID = FirstCustomAuditID() + a;
        out.Section(u"CADHID"_s + QString::number(auditID));
        out.Key(u"Name"_s, u"Environmental cleanliness audit "_s + QString::number(a + 1));
        out.Section(u"CAAQID"_s + QString::number(auditID));
        const int firstQuestion = 100000 + a * size.QuestionsPerAudit;
        for (int q = 0; q < size.QuestionsPerAudit; ++q)
            out.Key(QString::number(q), firstQuestion + q);
        for (int q = 0; q < size.QuestionsPerAudit; ++q) {
            const int questionID = firstQuestion + q;
            out.Section(u"CAQDID"_s + QString::number(questionID));
            // Draws each question's group among its own audit's five groups, matching the CAGDID
            // sections below: audit 0 owns groups 1 to 5 and audit 1 owns groups 6 to 10.
            out.Key(u"Group"_s,
                    1 + a * GroupsPerAudit + static_cast<int>(random() % GroupsPerAudit));
            out.Key(u"Question"_s,
                    pick(QuestionStarts, random) + u" in bay "_s + QString::number(q + 1) + u'?');
            out.Key(u"RequiresAnswer"_s, random() % 2);
            out.Key(u"ResponseType"_s, random() % 3);
            out.Section(u"CAQRID"_s + QString::number(questionID));
            const int firstOption =
                500000 + (a * size.QuestionsPerAudit + q) * size.OptionsPerQuestion;
            for (int o = 0; o < size.OptionsPerQuestion; ++o)
                out.Key(QString::number(firstOption + o), Options[o % Options.size()]);
            // Score runs down from OptionsPerQuestion to 1, and only the first option is marked
            // correct. Response texts repeat every five options.
            for (int o = 0; o < size.OptionsPerQuestion; ++o) {
                out.Section(u"CARID"_s + QString::number(firstOption + o));
                out.Key(u"ResponseText"_s, Options[o % Options.size()]);
                out.Key(u"DefinitionQuestion"_s, questionID);
                out.Key(u"ResponseOrder"_s, o + 1);
                out.Key(u"Score"_s, size.OptionsPerQuestion - o);
                out.Key(u"Correct"_s, o == 0 ? 1 : 0);
            }
        }
        for (int g = 0; g < GroupsPerAudit; ++g) {
            out.Section(u"CAGDID"_s + QString::number(1 + a * GroupsPerAudit + g));
            out.Key(u"groupname"_s, u"Bay area "_s + QString::number(g + 1));
            out.Key(u"showname"_s, 1);
            out.Key(u"sequence"_s, g + 1);
        }
    }
}

} // namespace

ConfigurationSize SmallSize()
{
    return {u"small"_s, 50, 3, 30, 12, 20, 2, 20, 5};
}

// factor multiplies six counts and suffixes the name: LargeSize(2) is "large2" with those counts
// doubled. The last two values stay 50 and 5.
ConfigurationSize LargeSize(int factor)
{
    const QString name = factor == 1 ? u"large"_s : u"large"_s + QString::number(factor);
    return {name,
            5000 * factor,
            300 * factor,
            6000 * factor,
            60 * factor,
            200 * factor,
            20 * factor,
            50,
            5};
}

QList<ConfigurationSize> AllSizes()
{
    return {SmallSize(), LargeSize(1), LargeSize(2), LargeSize(4)};
}

// The generator is seeded on each call, so two calls with one size give equal text. The reserve is
// an estimate summing per-auditor, per-care-area and per-option allowances plus 100000 code units;
// a wrong estimate only costs reallocations.
QString GenerateConfiguration(const ConfigurationSize &size, const QString &serverAddress)
{
    std::mt19937 random(size.Seed);
    Writer out(static_cast<qsizetype>(size.Auditors) * 180 + size.CareAreas * 100 +
               static_cast<qsizetype>(size.CustomAudits) * size.QuestionsPerAudit *
                   (200 + size.OptionsPerQuestion * 130) +
               100000);
    writeDeviceAndOptions(out, size, serverAddress);
    writeAuditors(out, size, random);
    writeProviders(out, size);
    writeMoments(out);
    writeFacilities(out, size, random);
    writeActionsNotesLabels(out, size);
    writeCustomAudits(out, size, random);
    return out.Text();
}

// Uses the last auditor written, index Auditors - 1. SignInPassword gives the matching plain
// password, whose hash is stored in that auditor's section.
QString SignInUserName(const ConfigurationSize &size)
{
    return userName(size.Auditors - 1);
}

QString SignInPassword(const ConfigurationSize &size)
{
    return password(size.Auditors - 1);
}

// Custom audit IDs start here, running from 1 to the audit count.
int FirstCustomAuditID()
{
    return 1;
}

} // namespace Bench
