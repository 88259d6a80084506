# Writes the delay-import library of one system library (cmake/delay_import.cmake): the
# exports of the toolchain's import library listed into a module definition, then dlltool.
#   cmake -DNM= -DDLLTOOL= -DIMPORT_LIB= -DDLL_NAME= -DDECORATED=ON|OFF -DDEF= -DOUTPUT= -P make_delay_import.cmake
# DECORATED (i686): names carry their stdcall "@bytes", which the library's import names drop.
cmake_minimum_required(VERSION 3.20)
execute_process(COMMAND ${NM} ${IMPORT_LIB} OUTPUT_VARIABLE symbols RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${NM} ${IMPORT_LIB} failed")
endif()
# Each export has an import address "__imp_NAME" and, unless it is data, a jump "NAME".
string(REGEX MATCHALL " I __imp_[^\n]+" addresses "${symbols}")
string(REGEX MATCHALL " T [^\n]+" jumps "${symbols}")
set(lines "LIBRARY \"${DLL_NAME}\"\nEXPORTS\n")
foreach(address ${addresses})
  string(REGEX REPLACE "^ I __imp_" "" name "${address}")
  if(" T ${name}" IN_LIST jumps)
    set(data "")
  else()
    set(data " DATA")
  endif()
  if(DECORATED)
    string(REGEX REPLACE "^_" "" name "${name}")
  endif()
  string(APPEND lines "${name}${data}\n")
endforeach()
file(WRITE ${DEF} "${lines}")
set(kill_at)
if(DECORATED)
  set(kill_at --kill-at)
endif()
# From the output's folder: dlltool names the library's symbols after the output path.
get_filename_component(folder ${OUTPUT} DIRECTORY)
get_filename_component(name ${OUTPUT} NAME)
execute_process(COMMAND ${DLLTOOL} --input-def ${DEF} --dllname ${DLL_NAME} --output-delaylib ${name} ${kill_at}
                WORKING_DIRECTORY ${folder} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "${DLLTOOL} could not write ${OUTPUT}")
endif()
