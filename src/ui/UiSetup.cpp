#include "UiSetup.h"

#include <QQuickStyle>

using namespace Qt::StringLiterals;

namespace UiSetup {
void ConfigureStyle()
{
    QQuickStyle::setStyle(u"Material"_s);
}
} // namespace UiSetup
