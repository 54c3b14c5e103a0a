// What the auditor entered for one question of a custom audit.
#pragma once

#include <QList>
#include <QString>

struct TCustomAnswer
{
    // The options chosen, as positions in the question's option list: the switches that are on,
    // or the one entry of a drop-down.
    QList<qint32> Options;
    // The text of a text-box question.
    QString Text;
    // The comment box beside the question.
    QString Comment;

    bool IsEmpty() const { return Options.isEmpty() && Text.isEmpty() && Comment.isEmpty(); }

    friend bool operator==(const TCustomAnswer &, const TCustomAnswer &) = default;
};
