# Intel's Decimal Floating-Point Math Library, the one home of decimal128 arithmetic
# (core/decimal.cpp alone calls it). The target `decimal_library` carries the library and the
# configuration its headers must be read with: arguments by value, the rounding mode and the
# exception flags passed to each call (Debian's libbidgcc000 variant).
add_library(decimal_library INTERFACE)
target_compile_definitions(decimal_library INTERFACE
    DECIMAL_CALL_BY_REFERENCE=0 DECIMAL_GLOBAL_ROUNDING=0 DECIMAL_GLOBAL_EXCEPTION_FLAGS=0)
if(NOT WIN32)
    # Debian's libintelrdfpmath-dev.
    find_path(DECIMAL_LIBRARY_INCLUDE_DIR bid_functions.h REQUIRED)
    find_library(DECIMAL_LIBRARY_ARCHIVE NAMES libbidgcc000.a REQUIRED)
    target_include_directories(decimal_library SYSTEM INTERFACE ${DECIMAL_LIBRARY_INCLUDE_DIR})
    target_link_libraries(decimal_library INTERFACE ${DECIMAL_LIBRARY_ARCHIVE})
endif()
