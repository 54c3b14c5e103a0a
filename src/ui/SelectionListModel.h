// Rows of a selection list (provider types, letters, predefined notes): a caption, a detail text
// and a tag that tells the handler which entry was chosen.
#pragma once

#include <QAbstractListModel>
#include <QQmlEngine>
#include <QString>

#include <vector>

struct TSelectionRow
{
    QString Caption;
    QString Detail;
    int Tag = 0;
};

class SelectionListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by a window controller")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Roles { CaptionRole = Qt::UserRole + 1, DetailRole, TagRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(FRows.size()); }
    // The row at a 0-based position; nullptr outside the list.
    const TSelectionRow *Row(int row) const;
    void SetRows(std::vector<TSelectionRow> rows);

Q_SIGNALS:
    void countChanged();

private:
    std::vector<TSelectionRow> FRows;
};
