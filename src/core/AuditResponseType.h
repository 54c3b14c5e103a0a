// The response kinds of a custom audit question.
#pragma once

#include <QtGlobal>

// Stored as the integer the configuration file holds. A value outside 0..8 names no kind; the
// custom audit window lays out no response controls for it.
enum TAuditResponseType : qint32 {
    rtMultiple_Choice = 0,
    rtDrop_Down = 1,
    rtText_Boxes = 2,
    rtMultiple_Text_Boxes = 3,
    rtComments = 4,
    rtDate = 5,
    rtTime = 6,
    rtRanking = 7,
    rtContact = 8
};

inline bool IsKnownResponseType(TAuditResponseType value)
{
    return value >= rtMultiple_Choice && value <= rtContact;
}
