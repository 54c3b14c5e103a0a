// The group panels of the custom audit window for its view: one row per panel with its geometry
// and its controls. Replacing the layout resets the model, so the view builds every control
// afresh, each showing the answer the model holds.
#pragma once

#include "CustomAuditLayout.h"

#include <QAbstractListModel>
#include <QQmlEngine>

class CustomAuditLayoutModel : public QAbstractListModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Provided by the custom audit window's controller")
    Q_PROPERTY(int count READ count NOTIFY layoutReplaced)
    Q_PROPERTY(double contentWidth READ contentWidth NOTIFY layoutReplaced)
    Q_PROPERTY(double contentHeight READ contentHeight NOTIFY layoutReplaced)

public:
    enum Roles {
        NameRole = Qt::UserRole + 1,
        TagRole,
        GroupNameRole,
        PanelXRole,
        PanelYRole,
        PanelWidthRole,
        PanelHeightRole,
        // The panel's controls as a list of maps: kind, name, x, y, width, height, text, items,
        // currentIndex, checked, question, option.
        ElementsRole
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return static_cast<int>(FLayout.Panels.size()); }
    double contentWidth() const { return FLayout.ContentWidth; }
    double contentHeight() const { return FLayout.ContentHeight; }
    const TCustomAuditLayout &Layout() const { return FLayout; }
    void SetLayout(TCustomAuditLayout layout);

    // The view's name of an element kind.
    static QString KindName(TLayoutElementKind kind);

Q_SIGNALS:
    void layoutReplaced();

private:
    TCustomAuditLayout FLayout;
};
