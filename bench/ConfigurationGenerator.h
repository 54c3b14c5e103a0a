// Configurations of a given size as the server publishes them, generated from a seed: the same
// size and seed give the same text on every run and every machine (std::mt19937's sequence is
// fixed by the standard, and only its raw output is used).
#pragma once

#include <QList>
#include <QString>

namespace Bench {

struct ConfigurationSize
{
    QString Name; // "small", "large", "large2", "large4"
    int Auditors = 0;
    int Facilities = 0;
    int CareAreas = 0;
    int ProviderTypes = 0;
    int Notes = 0;
    int CustomAudits = 0;
    int QuestionsPerAudit = 0;
    int OptionsPerQuestion = 0;
    unsigned Seed = 20240611;
};

// One hospital: 50 auditors, 3 facilities, 30 care areas.
ConfigurationSize SmallSize();
// A hospital network: 5,000 auditors, 300 facilities, 6,000 care areas, 60 provider types,
// 200 notes, 20 custom audits of 50 questions with 5 options; every count times factor.
ConfigurationSize LargeSize(int factor = 1);
// Small, large, large doubled, large quadrupled.
QList<ConfigurationSize> AllSizes();

// The configuration text (INI, CR LF line ends). serverAddress goes into Appliance/RemoteURL.
QString GenerateConfiguration(const ConfigurationSize &size, const QString &serverAddress = {});

// The auditor that the sign-in benchmarks use: the last of the list, so that a search through
// the list meets every entry before it.
QString SignInUserName(const ConfigurationSize &size);
QString SignInPassword(const ConfigurationSize &size);
// The ID of the first custom audit, which every size has.
int FirstCustomAuditID();

} // namespace Bench
