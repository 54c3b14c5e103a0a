/*
 * Gives bounds-checked access to the question's owned options and appends new ones.
 */
#include "QuestionObj.h"

TResponseObj *TQuestionObj::GetResponse(qint32 Index) const
{
    return Index >= 0 && Index < Count() ? fResponse[static_cast<size_t>(Index)].get() : nullptr;
}

TResponseObj *TQuestionObj::AddResponse(std::unique_ptr<TResponseObj> response)
{
    fResponse.push_back(std::move(response));
    return fResponse.back().get();
}
