# rachomat's own options, run where there is no display at all: --help and --version print and
# exit 0, any other argument is an error on standard error with status 2. (Without a display,
# starting the window instead would abort.)
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
unset(ENV{QT_QPA_PLATFORM})

function(expect args status out err)
    execute_process(COMMAND ${RACHOMAT} ${args} RESULT_VARIABLE got_status
                    OUTPUT_VARIABLE got_out ERROR_VARIABLE got_err)
    if(NOT got_status STREQUAL status OR NOT got_out MATCHES "${out}"
       OR NOT got_err MATCHES "${err}")
        message(FATAL_ERROR "rachomat ${args}: status ${got_status} (want ${status})\n"
                            "stdout: ${got_out}\nstderr: ${got_err}")
    endif()
endfunction()

expect(--help 0 "^Usage: rachomat \\[--help \\| --version\\]\n.*Ctrl\\+V" "^$")
expect(--version 0 "^rachomat ${VERSION}\n$" "^$")
expect(--bogus 2 "^$" "^rachomat: unknown argument: --bogus\n")
expect("--help;--version" 2 "^$" "^rachomat: unknown argument: --help\n")
