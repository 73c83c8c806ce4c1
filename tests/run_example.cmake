# Runs one example script through rachomat-replay and compares its output with SCRIPT's .jsonl.
# A script may name a tape file as @TAPE@: it runs with a fresh file in WORKDIR instead, the
# path is turned back into @TAPE@ in the output, and the file must then hold the bytes of the
# example's .tape file.
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)
set(tape ${WORKDIR}/${name}.tape)
file(REMOVE ${tape})
file(READ ${SCRIPT} script)
string(REPLACE "@TAPE@" "${tape}" script "${script}")
file(WRITE ${WORKDIR}/${name}.script "${script}")
# EMULATOR (wine, for the Windows build) runs the tool when it is set.
execute_process(COMMAND ${EMULATOR} ${REPLAY} INPUT_FILE ${WORKDIR}/${name}.script
                OUTPUT_VARIABLE out RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "rachomat-replay exited with ${status}")
endif()
string(REPLACE "${tape}" "@TAPE@" out "${out}")
file(READ ${dir}/${name}.jsonl expected)
if(NOT out STREQUAL expected)
    message(FATAL_ERROR "output differs from ${name}.jsonl:\n${out}")
endif()
if(EXISTS ${dir}/${name}.tape)
    file(READ ${dir}/${name}.tape expected_tape HEX)
    file(READ ${tape} written HEX)
    if(NOT written STREQUAL expected_tape)
        message(FATAL_ERROR "tape file differs from ${name}.tape: ${written}")
    endif()
endif()
