# Intel's Decimal Floating-Point Math Library, the one home of decimal128 arithmetic
# (core/decimal.cpp alone calls it). The target `decimal_library` carries the library and the
# configuration its headers must be read with: arguments by value, the rounding mode and the
# exception flags passed to each call (Debian's libbidgcc000 variant).
# Once per configuration, whichever CMakeLists.txt includes it first.
include_guard(GLOBAL)
add_library(decimal_library INTERFACE)
target_compile_definitions(decimal_library INTERFACE
    DECIMAL_CALL_BY_REFERENCE=0 DECIMAL_GLOBAL_ROUNDING=0 DECIMAL_GLOBAL_EXCEPTION_FLAGS=0)
if(NOT WIN32)
    # Debian's libintelrdfpmath-dev.
    find_path(DECIMAL_LIBRARY_INCLUDE_DIR bid_functions.h REQUIRED)
    find_library(DECIMAL_LIBRARY_ARCHIVE NAMES libbidgcc000.a REQUIRED)
    target_include_directories(decimal_library SYSTEM INTERFACE ${DECIMAL_LIBRARY_INCLUDE_DIR})
    target_link_libraries(decimal_library INTERFACE ${DECIMAL_LIBRARY_ARCHIVE})
else()
    # Windows: the same library built here with the cross compiler from Debian's source package
    # (its patches applied), which scripts/windows.sh fetches into the build folder once. Its
    # objects are compiled the first time only, like any other target's.
    set(DECIMAL_LIBRARY_SOURCE ${CMAKE_BINARY_DIR}/intelrdfpmath CACHE PATH
        "Debian's intelrdfpmath source package, unpacked (apt-get source intelrdfpmath)")
    set(library ${DECIMAL_LIBRARY_SOURCE}/LIBRARY)
    if(NOT EXISTS ${library}/src/bid_functions.h)
        message(FATAL_ERROR "No decimal library source in ${DECIMAL_LIBRARY_SOURCE}: "
                            "scripts/windows.sh fetches it (apt-get source intelrdfpmath)")
    endif()
    enable_language(C)

    # What LIBRARY/makefile puts in libbid.a: every decimal routine in src/, and from float128/
    # the binary 128-bit functions that the decimal transcendental ones are computed with (gcc
    # has no such type of its own, USE_COMPILER_F128_TYPE=0).
    file(GLOB decimal_sources ${library}/src/*.c)
    set(binary_names)
    foreach(name bid bessel cbrt erf exp int inv_hyper inv_trig lgamma log mod powi pow sqrt
                 trig ops ops_64)
        list(APPEND binary_names dpml_ux_${name})
    endforeach()
    list(APPEND binary_names dpml_four_over_pi dpml_exception sqrt_tab_t)
    set(binary_sources)
    foreach(name ${binary_names})
        list(APPEND binary_sources ${library}/float128/${name}.c)
    endforeach()
    add_library(intelrdfpmath STATIC ${decimal_sources} ${binary_sources})

    # The configuration of libbidgcc000 (the makefile's CALL_BY_REF=0 GLOBAL_RND=0
    # GLOBAL_FLAGS=0 UNCHANGED_BINARY_FLAGS=0), for 64-bit Windows: WINDOWS makes long 32 bits
    # wide in src/, and the float128 files take the system (winnt, as the makefile names it
    # there), the architecture (efi2 is x86-64) and their own 128-bit arithmetic.
    target_compile_definitions(intelrdfpmath PRIVATE
        DECIMAL_CALL_BY_REFERENCE=0 DECIMAL_GLOBAL_ROUNDING=0 DECIMAL_GLOBAL_EXCEPTION_FLAGS=0
        WINDOWS efi2)
    set_source_files_properties(${binary_sources} PROPERTIES
        COMPILE_DEFINITIONS "USE_NATIVE_QUAD_TYPE=0;winnt")
    # Not our code: none of the project's warning options, no warnings at all, and -O1 as
    # Debian builds it (its test suite loops endlessly at -O2). The build type's flags come
    # first on the command line, so this -O1 is the one in effect.
    set_target_properties(intelrdfpmath PROPERTIES COMPILE_OPTIONS "-w;-O1")

    # Our code reads bid_conf.h as the library was compiled: with WINDOWS, its long is 32 bits.
    target_compile_definitions(decimal_library INTERFACE WINDOWS)
    target_include_directories(decimal_library SYSTEM INTERFACE ${library}/src)
    target_link_libraries(decimal_library INTERFACE intelrdfpmath)
endif()
