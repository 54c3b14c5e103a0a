// The rows of a session's result: one figure each (a moment or a provider type) with its name,
// the moment's full name, the compliance with its interval, and the few-opportunities mark.
#pragma once

#include "SessionResult.h"

#include <QAbstractListModel>
#include <QQmlEngine>

class TResultFigureModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the session result card")

    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Roles { NameRole = Qt::UserRole + 1, DetailRole, FigureRole, FewRole };

    explicit TResultFigureModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(FRows.size()); }
    const QList<TResultFigure> &Rows() const { return FRows; }
    void SetRows(const QList<TResultFigure> &rows);

Q_SIGNALS:
    void countChanged();

private:
    QList<TResultFigure> FRows;
};
