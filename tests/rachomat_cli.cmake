# rachomat's own options, run where there is no display at all: -h or --help and --version print
# and exit 0, any other argument is an error on standard error with status 2. (Without a display,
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
    set(last_out "${got_out}" PARENT_SCOPE)
endfunction()

# The help names every key, Esc as CE and Delete as clearing only the number being entered.
expect(--help 0 "^Usage: rachomat \\[-h \\| --help \\| --version\\]\n.*Ctrl\\+V" "^$")
set(help "${last_out}")
foreach(key "Esc \\(CE: once the number being typed, twice everything\\)" "F9 \\(\\+/-\\)"
            "Delete \\(clears only the number being entered\\)" "Backspace" "Ctrl\\+C")
    if(NOT help MATCHES "${key}")
        message(FATAL_ERROR "rachomat --help does not name ${key}:\n${help}")
    endif()
endforeach()
if(help MATCHES "Esc or Delete")
    message(FATAL_ERROR "rachomat --help still gives Delete as CE:\n${help}")
endif()
# -h is --help, word for word.
expect(-h 0 "^Usage: " "^$")
if(NOT last_out STREQUAL help)
    message(FATAL_ERROR "rachomat -h differs from --help:\n${last_out}\n---\n${help}")
endif()
expect(--version 0 "^rachomat ${VERSION}\n$" "^$")
expect(--bogus 2 "^$" "^rachomat: unknown argument: --bogus\n")
expect(-x 2 "^$" "^rachomat: unknown argument: -x\n")
expect("--help;--version" 2 "^$" "^rachomat: unknown argument: --help\n")
expect("-h;-h" 2 "^$" "^rachomat: unknown argument: -h\n")
