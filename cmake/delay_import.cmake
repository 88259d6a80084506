# Delay-import libraries for the system libraries Windows does not always take from the
# system folder (anything not in its KnownDLLs list: the print spooler's WINSPOOL.DRV, the
# common controls, ...). A program linking one of these instead of the toolchain's import
# library loads that system library at the first call of one of its functions, through the
# program's own __delayLoadHelper2 (src/modules/delay_load_helper.cpp), from the system folder.
#
#   setup_delay_imports(target lib:DLL_NAME ...)   e.g. winspool:WINSPOOL.DRV
#
# Link order decides: the delay-import libraries come before the ordinary ones, so every
# function of those libraries is taken from them. tests/app/import_table_test.sh checks the
# programs' import tables.
function(setup_delay_imports target)
  foreach(pair ${ARGN})
    string(REPLACE ":" ";" parts ${pair})
    list(GET parts 0 lib)
    list(GET parts 1 dll)
    set(output ${CMAKE_BINARY_DIR}/delay-imports/lib${lib}-delay.a)
    if(NOT TARGET delay_import_${lib})
      find_library(SETUP_IMPORT_LIB_${lib} NAMES ${lib} REQUIRED)
      if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        set(decorated ON)
      else()
        set(decorated OFF)
      endif()
      add_custom_command(OUTPUT ${output}
        COMMAND ${CMAKE_COMMAND} -DNM=${CMAKE_NM} -DDLLTOOL=${CMAKE_DLLTOOL}
                -DIMPORT_LIB=${SETUP_IMPORT_LIB_${lib}} -DDLL_NAME=${dll} -DDECORATED=${decorated}
                -DDEF=${CMAKE_BINARY_DIR}/delay-imports/${lib}.def -DOUTPUT=${output}
                -P ${CMAKE_SOURCE_DIR}/cmake/make_delay_import.cmake
        DEPENDS ${SETUP_IMPORT_LIB_${lib}} ${CMAKE_SOURCE_DIR}/cmake/make_delay_import.cmake
        COMMENT "Delay-import library for ${dll}")
      add_custom_target(delay_import_${lib} DEPENDS ${output})
    endif()
    add_dependencies(${target} delay_import_${lib})
    target_link_libraries(${target} PRIVATE ${output})
  endforeach()
endfunction()
