# Fails when the built library FILE does not export every name of NAMES
# undecorated (what regsvr32 and the shell look up), read with OBJDUMP.
execute_process(COMMAND ${OBJDUMP} -p ${FILE} OUTPUT_VARIABLE table RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "${OBJDUMP} could not read ${FILE}")
endif()
foreach(name ${NAMES})
  if(NOT table MATCHES "\\] ${name}\n")
    message(FATAL_ERROR "${FILE} does not export ${name}")
  endif()
endforeach()
