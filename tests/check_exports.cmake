# Fails unless the library's dynamic symbol table defines exactly the twelve exports.
execute_process(COMMAND nm -D --defined-only ${LIBRARY} OUTPUT_VARIABLE symbols RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "nm failed on ${LIBRARY}")
endif()
string(REGEX MATCHALL "[0-9a-f]+ [TDBRVW] [^\n]+" lines "${symbols}")
set(found "")
foreach(line ${lines})
  string(REGEX REPLACE "^[0-9a-f]+ [A-Za-z] " "" name "${line}")
  list(APPEND found ${name})
endforeach()
list(SORT found)
set(expected velCreateBitmapFont velCreateFont velCreateMaterial velCreateParticleEmitter
    velCreateSprite velCreateVel velDeleteBitmapFont velDeleteMaterial velDeleteParticleEmitter
    velDeleteSprite velDeteleFont velDeteleVel)
if(NOT "${found}" STREQUAL "${expected}")
  message(FATAL_ERROR "exports differ:\n  found    ${found}\n  expected ${expected}")
endif()
message(STATUS "exactly the twelve exports")
