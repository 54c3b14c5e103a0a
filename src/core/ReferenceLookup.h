// Lookups of a saved session's stored indexes in a configuration as read by a Reload: a session
// reports whatever entries occupy its stored positions in the configuration of the moment. An
// index that matches nothing yields no object or an empty text.
#pragma once

#include "AuditConfiguration.h"

#include <QString>

const TFacilityObj *FacilityAt(const TAuditConfiguration &configuration, qint32 facility);
const TPCAObj *CareAreaAt(const TAuditConfiguration &configuration, qint32 facility,
                          qint32 careArea);
QString FacilityNameAt(const TAuditConfiguration &configuration, qint32 facility);
QString AuditorNameAt(const TAuditConfiguration &configuration, qint32 auditor);
// Empty for index 0, "no provider type chosen", whose entry is only a prompt.
QString ProviderTypeNameAt(const TAuditConfiguration &configuration, qint32 providerType);
// The abbreviation of moment 1..5 as the configuration names it; "Moment n" when it names none.
QString MomentNameAt(const TAuditConfiguration &configuration, qint32 moment);
