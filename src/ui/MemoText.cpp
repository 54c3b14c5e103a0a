/*
 * MemoToStored first normalises to LF, so a text that already holds CR LF never becomes CR CR LF.
 */
#include "MemoText.h"

using namespace Qt::StringLiterals;

QString StoredToMemo(const QString &stored)
{
    QString text = stored;
    text.replace(u"\r\n"_s, u"\n"_s);
    text.replace(u'\r', u'\n');
    return text;
}

QString MemoToStored(const QString &memo)
{
    QString text = StoredToMemo(memo);
    text.replace(u"\n"_s, u"\r\n"_s);
    return text;
}
