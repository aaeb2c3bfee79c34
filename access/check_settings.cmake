# Checks the two installation settings of the password guard. Included by access/CMakeLists.txt;
# also runs on its own (cmake -DVARNEL_DIGEST_ADDEND=... -DVARNEL_INITIAL_PASSWORD=... -P), so a
# test can show that a bad value stops the configure step.
function(varnel_check_access_settings password addend)
    # Seven digits with a non-zero lead is exactly 1000000 to 9999999; a digest then always has
    # seven or eight digits, so byte 6 of a stored line always exists.
    if(NOT addend MATCHES "^[1-9][0-9][0-9][0-9][0-9][0-9][0-9]$")
        message(FATAL_ERROR
            "VARNEL_DIGEST_ADDEND must be a whole number from 1000000 to 9999999 written with "
            "seven digits and nothing else; got \"${addend}\".")
    endif()
    string(REGEX REPLACE "^ +| +$" "" trimmed "${password}")
    if(trimmed STREQUAL "")
        message(FATAL_ERROR
            "VARNEL_INITIAL_PASSWORD must not be empty or only blanks: it is the password in "
            "force while the password file holds nothing.")
    endif()
    # Nobody can type a line end or a tab into the password fields.
    if(password MATCHES "[\t\r\n]")
        message(FATAL_ERROR
            "VARNEL_INITIAL_PASSWORD must not contain tabs or line ends.")
    endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    varnel_check_access_settings("${VARNEL_INITIAL_PASSWORD}" "${VARNEL_DIGEST_ADDEND}")
endif()
