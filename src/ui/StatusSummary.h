// What the status page says about where things stand: who is signed in and how many audits wait
// for upload (the audits-to-sync list, followed as it changes).
#pragma once

#include <QAbstractItemModel>
#include <QObject>
#include <QQmlEngine>
#include <QString>

class TStatusSummary : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the main window")

    Q_PROPERTY(QString signedIn READ signedIn NOTIFY changed)
    Q_PROPERTY(int waitingCount READ waitingCount NOTIFY changed)
    Q_PROPERTY(QString waiting READ waiting NOTIFY changed)

public:
    // Counts the rows of the list of audits waiting for upload.
    explicit TStatusSummary(const QAbstractItemModel *auditsToSync, QObject *parent = nullptr);

    // The user name signed in and the auditor's full name from the configuration (may be empty).
    void SetSignedIn(const QString &userName, const QString &fullName);

    QString signedIn() const { return FSignedIn; }
    int waitingCount() const { return FAuditsToSync->rowCount(); }
    // "No audits wait for upload.", "1 audit waits for upload.", "3 audits wait for upload."
    QString waiting() const;

Q_SIGNALS:
    void changed();

private:
    const QAbstractItemModel *FAuditsToSync;
    QString FSignedIn;
};
