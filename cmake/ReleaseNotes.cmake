# SPDX-License-Identifier: MIT
# The CHANGELOG.md entry of PROJECT_VERSION: its date and its items, for the
# AppStream release and the Debian changelog. A version without an entry
# stops the configuration, so that no release goes out undescribed.
# A semicolon would split a CMake list: the lines carry it as @semicolon@.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
file(READ ${PROJECT_SOURCE_DIR}/CHANGELOG.md orvandel_changelog)
string(REPLACE ";" "@semicolon@" orvandel_changelog "${orvandel_changelog}")
string(REPLACE "\n" ";" orvandel_changelog_lines "${orvandel_changelog}")
set(ORVANDEL_RELEASE_DATE "")
set(ORVANDEL_RELEASE_ITEMS "")  # one list element a line, "- " or "  " first
set(orvandel_in_entry FALSE)
foreach(line IN LISTS orvandel_changelog_lines)
  if(line MATCHES "^## \\[([^]]+)\\] - ([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])$")
    set(orvandel_in_entry FALSE)
    if(CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
      set(ORVANDEL_RELEASE_DATE ${CMAKE_MATCH_2})
      set(orvandel_in_entry TRUE)
    endif()
  elseif(orvandel_in_entry AND line MATCHES "^(- |  )")
    list(APPEND ORVANDEL_RELEASE_ITEMS "${line}")
  endif()
endforeach()
if(ORVANDEL_RELEASE_DATE STREQUAL "" OR ORVANDEL_RELEASE_ITEMS STREQUAL "")
  message(FATAL_ERROR "CHANGELOG.md has no entry \"## [${PROJECT_VERSION}] - YYYY-MM-DD\" with items")
endif()

# The date as RFC 5322 wants it in a Debian changelog, e.g.
# "Mon, 21 Dec 2026 00:00:00 +0000": the weekday from the days since
# 1970-01-01, a Thursday (the civil-from-days algorithm run backwards).
string(REPLACE "-" ";" orvandel_ymd ${ORVANDEL_RELEASE_DATE})
list(GET orvandel_ymd 0 y)
list(GET orvandel_ymd 1 m)
list(GET orvandel_ymd 2 dd)
math(EXPR m "${m} + 0")  # no leading zero: not an octal number
math(EXPR d "${dd} + 0")
set(yy ${y})
if(m LESS_EQUAL 2)
  math(EXPR yy "${y} - 1")
endif()
math(EXPR era "${yy} / 400")
math(EXPR yoe "${yy} - ${era} * 400")
math(EXPR mp "(${m} + 9) % 12")
math(EXPR doy "(153 * ${mp} + 2) / 5 + ${d} - 1")
math(EXPR doe "${yoe} * 365 + ${yoe} / 4 - ${yoe} / 100 + ${doy}")
math(EXPR days "${era} * 146097 + ${doe} - 719468")
math(EXPR weekday "(${days} + 4) % 7")
set(orvandel_weekdays Sun Mon Tue Wed Thu Fri Sat)
list(GET orvandel_weekdays ${weekday} orvandel_weekday)
math(EXPR month_index "${m} - 1")
set(orvandel_months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(GET orvandel_months ${month_index} orvandel_month)
set(ORVANDEL_RELEASE_DATE_RFC5322 "${orvandel_weekday}, ${dd} ${orvandel_month} ${y} 00:00:00 +0000")
