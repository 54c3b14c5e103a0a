// The items of one selection page of the new-audit drawer (facilities, units, auditors, audit
// types): a caption, the tag the choice stores (a list position or an audit number) and the check
// mark of the chosen item. Rows are 44 high in the view.
#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QQmlEngine>
#include <QString>

class TChoiceListModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Filled by the main window's controller.")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Roles { TextRole = Qt::UserRole + 1, TagRole, CheckedRole };

    struct Item
    {
        QString Text;
        int Tag = 0;
        bool Checked = false;
    };

    explicit TChoiceListModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(FItems.size()); }
    void Clear();
    void Add(const QString &text, int tag, bool checked);
    // The item at a row; a row outside the list gives nullptr.
    const Item *At(int row) const;
    // Puts the check mark on that row alone; a row outside the list clears every mark.
    void CheckOnly(int row);
    // The row of the first checked item, -1 when none is checked.
    int CheckedRow() const;

Q_SIGNALS:
    void countChanged();

private:
    QList<Item> FItems;
};
