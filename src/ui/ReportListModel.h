// A list of rows whose fields are named by their roles, for the reports page: the unit and month
// rows, the figures of the selected row, the trend's periods and the hand-action bands. Its
// controller fills it whole; a view binds the roles by name.
#pragma once

#include <QAbstractListModel>
#include <QByteArrayList>
#include <QList>
#include <QQmlEngine>
#include <QVariant>
#include <QVariantMap>

class TReportListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Filled by the reports page's controller.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    explicit TReportListModel(QByteArrayList roles, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(FRows.size()); }
    // Each row holds one value per role, in the order the roles were given.
    void Reset(QList<QVariantList> rows);
    // The row's fields by role name; empty outside the list.
    Q_INVOKABLE QVariantMap get(int row) const;

Q_SIGNALS:
    void countChanged();

private:
    QByteArrayList FRoles;
    QList<QVariantList> FRows;
};
