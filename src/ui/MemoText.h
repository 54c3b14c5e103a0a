// Texts of the memos (notes, scratch pads, the session comment): the session stores lines
// separated by CR LF, the text editors of the view separate them with LF.
#pragma once

#include <QString>

// CR LF, CR or LF become LF.
QString StoredToMemo(const QString &stored);
// Every line break becomes CR LF.
QString MemoToStored(const QString &memo);
