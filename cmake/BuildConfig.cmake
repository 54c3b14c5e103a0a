# Values that name the maker, its addresses and the support mailbox. They are configuration of the
# build: the defaults are placeholders under the reserved ".example" domain, and a real build
# passes its own with -D. The support mailbox password is never committed.
set(OXLET_MAKER_HOST "www.astrelle.example" CACHE STRING "Maker's web host name")
set(OXLET_MAKER_ADDRESS1 "100 Example Street" CACHE STRING "Maker's postal address, first line")
set(OXLET_MAKER_CITY "Exampleton" CACHE STRING "Maker's city")
set(OXLET_MAKER_PROVINCE "ON" CACHE STRING "Maker's province")
set(OXLET_MAKER_POSTALCODE "A1A 1A1" CACHE STRING "Maker's postal code")
set(OXLET_MAKER_COUNTRY "Canada" CACHE STRING "Maker's country")
set(OXLET_SUPPORT_MAIL_HOST "mail.astrelle.example" CACHE STRING
  "Support mail server host (STARTTLS); smtps://host for a server with implicit TLS")
set(OXLET_SUPPORT_MAIL_PORT "26" CACHE STRING "Support mail server port")
set(OXLET_SUPPORT_EMAIL "support@astrelle.example" CACHE STRING "Support e-mail address")
set(OXLET_SUPPORT_PASSWORD "placeholder-pw1" CACHE STRING "Support mailbox password (15 characters)")
set(OXLET_SUPPORT_PHONE "+1 555 0100" CACHE STRING "Support telephone number")
set(OXLET_RIGHTS_NOTICE "(c) 2026 All rights reserved" CACHE STRING "Maker's rights notice")
set(OXLET_CLOUD_DOMAIN "cloud.astrelle.example" CACHE STRING "Maker's cloud domain (default mail domain)")
set(OXLET_HELP_URL "https://www.astrelle.example/help/veltrane/index.html" CACHE STRING "Online help page")
set(OXLET_DEFAULT_UPLOAD_URL "https://veltrane.astrelle.example" CACHE STRING "Default server address")
set(OXLET_DEFAULT_DOMAIN "astrelle.example" CACHE STRING "Default domain completed onto server names")

string(LENGTH "${OXLET_SUPPORT_PASSWORD}" _pwlen)
if(NOT _pwlen EQUAL 15)
  message(FATAL_ERROR "OXLET_SUPPORT_PASSWORD must be 15 characters long")
endif()

set(OXLET_VERSION "${PROJECT_VERSION}")
configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildConfig.h.in ${CMAKE_BINARY_DIR}/generated/BuildConfig.h @ONLY)
