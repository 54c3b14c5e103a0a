// The items of the audits-to-sync list: one per saved session waiting for upload. Each item keeps
// its own index entry (session name and file path), so a summary or a removal acts on the
// session shown even when an unreadable file left a gap in the list.
#pragma once

#include "DateTimeFloat.h"
#include "Types.h"

#include <QAbstractListModel>
#include <QList>
#include <QQmlEngine>
#include <QString>

struct TAuditsToSyncItem
{
    QString Key;  // the entry's name in "Audit Headers"
    QString Path; // the entry's value: the session file
    QString SessionName;
    QString HospitalAndUnit;
    QString AuditorName;
    QString Date;
    QString Compliance;
    // A session whose file cannot be read (or lies outside the data folder) is listed all the
    // same, by its entry's name, with why: it waits there to be set aside.
    bool Unreadable = false;
    QString Problem;
};

// "hh:mm AM/PM" of the audit's time while its date lies less than a day before now, otherwise
// "mm/yyyy" of its date.
QString AuditDateText(TDateTime Date, TDateTime Time, TDateTime Now);
// "(2/3) 66.7 %": passes, observations and the percentage with at most three significant digits;
// "---/---" when the figures cannot be those of a session (no observations, more passes than
// observations, a percentage that is no number).
QString ComplianceText(const ComplianceSubRecord &Total);

class TAuditsToSyncModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Filled by the main window's controller.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Roles {
        SessionNameRole = Qt::UserRole + 1,
        HospitalAndUnitRole,
        AuditorNameRole,
        DateRole,
        ComplianceRole,
        UnreadableRole,
        ProblemRole
    };

    explicit TAuditsToSyncModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(FItems.size()); }
    void Clear();
    void Add(const TAuditsToSyncItem &item);
    void RemoveAt(int row);
    // The item at a row; nullptr outside the list.
    const TAuditsToSyncItem *At(int row) const;

Q_SIGNALS:
    void countChanged();

private:
    QList<TAuditsToSyncItem> FItems;
};
