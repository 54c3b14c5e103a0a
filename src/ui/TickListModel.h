// Rows that carry a check mark (the moments, the attributes): a name the view gives the row's
// control, a caption, a detail text, the tick and whether the row is shown.
#pragma once

#include <QAbstractListModel>
#include <QQmlEngine>
#include <QString>

#include <vector>

struct TTickRow
{
    QString Name;
    QString Caption;
    QString Detail;
    bool Checked = false;
    bool Shown = true;
};

class TickListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by a window controller")

public:
    enum Roles { NameRole = Qt::UserRole + 1, CaptionRole, DetailRole, CheckedRole, ShownRole };

    explicit TickListModel(std::vector<TTickRow> rows, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(FRows.size()); }
    // False outside the list.
    bool IsChecked(int row) const;
    bool IsShown(int row) const;
    QString Caption(int row) const;
    // Changes outside the list are ignored.
    void SetChecked(int row, bool checked);
    void SetShown(int row, bool shown);

private:
    bool valid(int row) const { return row >= 0 && row < count(); }
    void changed(int row, int role);

    std::vector<TTickRow> FRows;
};
