// One provider group of the hand-hygiene window's item model: either its four item rows or only
// its head row (type, letter and scratch pad), so that a group's view lays out its own rows.
#pragma once

#include <QQmlEngine>
#include <QSortFilterProxyModel>

class TAuditGroupModel : public QSortFilterProxyModel
{
    Q_OBJECT
    QML_ELEMENT
    // Group 1..4.
    Q_PROPERTY(int group READ group WRITE setGroup NOTIFY groupChanged)
    // True: only the head row; false: the four item rows.
    Q_PROPERTY(bool headOnly READ headOnly WRITE setHeadOnly NOTIFY headOnlyChanged)

public:
    explicit TAuditGroupModel(QObject *parent = nullptr);

    int group() const { return FGroup; }
    void setGroup(int value);
    bool headOnly() const { return FHeadOnly; }
    void setHeadOnly(bool value);

Q_SIGNALS:
    void groupChanged();
    void headOnlyChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    int FGroup = 1;
    bool FHeadOnly = false;
};
