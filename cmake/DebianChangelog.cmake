# Writes the Debian changelog of the package from CHANGELOG.md:
#   cmake -DINPUT=CHANGELOG.md -DOUTPUT=changelog -DPACKAGE=gulpo
#         -DMAINTAINER="Name <address>" -P DebianChangelog.cmake
# Each "## VERSION (YYYY-MM-DD)" heading starts an entry and each "- " item
# becomes a "  * " item; lines indented under an item continue it. Anything
# else (the title, the introduction) stays out.
foreach(required INPUT OUTPUT PACKAGE MAINTAINER)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "DebianChangelog.cmake needs -D${required}=...")
  endif()
endforeach()

file(STRINGS ${INPUT} lines ENCODING UTF-8)
set(text "")
set(trailer "")
foreach(line IN LISTS lines)
  string(REPLACE "`" "" line "${line}")
  if(line MATCHES "^## ([0-9][^ ]*) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
    set(version ${CMAKE_MATCH_1})
    execute_process(COMMAND date -u -R -d "${CMAKE_MATCH_2} 00:00" OUTPUT_VARIABLE date
                    OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE failed)
    if(failed)
      message(FATAL_ERROR "${INPUT}: not a date in \"${line}\"")
    endif()
    string(APPEND text "${trailer}${PACKAGE} (${version}) unstable; urgency=medium\n\n")
    set(trailer "\n -- ${MAINTAINER}  ${date}\n\n")
  elseif(line MATCHES "^## ")
    message(FATAL_ERROR "${INPUT}: a release heading is \"## VERSION (YYYY-MM-DD)\", not \"${line}\"")
  elseif(trailer AND line MATCHES "^- (.*)$")
    string(APPEND text "  * ${CMAKE_MATCH_1}\n")
  elseif(trailer AND line MATCHES "^  +(.*)$")
    string(APPEND text "    ${CMAKE_MATCH_1}\n")
  endif()
endforeach()
if(NOT trailer)
  message(FATAL_ERROR "${INPUT} has no release")
endif()
string(REGEX REPLACE "\n\n$" "\n" trailer "${trailer}")
file(WRITE ${OUTPUT} "${text}${trailer}")
