# Installs one language or help file for the host, run as a script:
#
#   cmake -DSOURCE=<file> -DOUTPUT=<file> [-DCODEPAGE=CP866 -DICONV=<iconv>]
#         -P InstallText.cmake
#
# The host is a Windows program: the installed file has CRLF line ends
# throughout, whatever the source has. With CODEPAGE the source is UTF-8 and
# is converted to that code page; the comment sentence that tells the
# source's encoding describes the source only, so it is left out. The output
# is written beside its place and renamed into it, never left half-written.
cmake_minimum_required(VERSION 3.20)

foreach(required SOURCE OUTPUT)
  if(NOT DEFINED ${required})
    message(FATAL_ERROR "InstallText.cmake: ${required} is not given")
  endif()
endforeach()

file(READ "${SOURCE}" text)
string(REPLACE "\r\n" "\n" text "${text}")

# A comment line ("//...") that names UTF-8 opens the sentence left out; it
# ends with the comment line that ends in a full stop, or with the comment.
if(CODEPAGE)
  set(kept "")
  set(leaving FALSE)
  while(NOT text STREQUAL "")
    string(FIND "${text}" "\n" end)
    if(end EQUAL -1)
      set(line "${text}")
      set(text "")
      set(newline "")
    else()
      string(SUBSTRING "${text}" 0 ${end} line)
      math(EXPR next "${end} + 1")
      string(SUBSTRING "${text}" ${next} -1 text)
      set(newline "\n")
    endif()
    if(line MATCHES "^//")
      if(line MATCHES "[Uu][Tt][Ff]-?8")
        set(leaving TRUE)
      endif()
      if(leaving)
        if(line MATCHES "\\.[ \t]*$")
          set(leaving FALSE)
        endif()
        continue()
      endif()
    else()
      set(leaving FALSE)
    endif()
    string(APPEND kept "${line}${newline}")
  endwhile()
  set(text "${kept}")
endif()

string(REPLACE "\n" "\r\n" text "${text}")
set(part "${OUTPUT}.part")
if(CODEPAGE)
  file(WRITE "${part}.utf8" "${text}")
  execute_process(
    COMMAND "${ICONV}" -f UTF-8 -t "${CODEPAGE}" -o "${part}" "${part}.utf8"
    RESULT_VARIABLE converted ERROR_VARIABLE why)
  file(REMOVE "${part}.utf8")
  if(NOT converted EQUAL 0)
    file(REMOVE "${part}")
    message(FATAL_ERROR "${SOURCE} cannot be converted to ${CODEPAGE}: ${why}")
  endif()
else()
  file(WRITE "${part}" "${text}")
endif()
file(RENAME "${part}" "${OUTPUT}")
