// A group of custom audit questions, shown as one panel.
#pragma once

#include <QString>

class TGroupObj
{
public:
    qint32 GroupID() const { return FGroupID; }
    void setGroupID(qint32 value) { FGroupID = value; }
    QString GroupName() const { return FGroupName; }
    void setGroupName(const QString &value) { FGroupName = value; }
    // Stored from the definition; groups are ordered by the text of their IDs, not by this.
    qint32 Sequence() const { return FSequence; }
    void setSequence(qint32 value) { FSequence = value; }
    bool ShowName() const { return FShowName; }
    void setShowName(bool value) { FShowName = value; }

private:
    qint32 FGroupID = 0;
    QString FGroupName;
    qint32 FSequence = 0;
    bool FShowName = true;
};
