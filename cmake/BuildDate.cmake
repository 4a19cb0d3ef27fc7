# Writes the day of this build into the header named by OUT, from the
# template IN. Run at every build; the header changes (and the few files
# that read it are compiled again) only when the day does. The day is
# local time, or SOURCE_DATE_EPOCH's for a reproducible build.
string(TIMESTAMP VANTREL_BUILD_YEAR "%Y")
string(TIMESTAMP VANTREL_BUILD_MONTH "%m")
string(TIMESTAMP VANTREL_BUILD_DAY "%d")
# No leading zero: "08" would be an invalid octal number in C++.
string(REGEX REPLACE "^0" "" VANTREL_BUILD_MONTH "${VANTREL_BUILD_MONTH}")
string(REGEX REPLACE "^0" "" VANTREL_BUILD_DAY "${VANTREL_BUILD_DAY}")
configure_file(${IN} ${OUT} @ONLY)
