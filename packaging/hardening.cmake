# The hardening Debian builds its packages with, for every build of the program: a stack
# protector, checked C library calls, a position-independent executable, and relocations made
# read-only and bound at start.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
add_compile_options(-fstack-protector-strong)
# The C library checks calls only in optimised code and warns about the rest, so a Debug build
# (the sanitizer pass) goes without.
add_compile_definitions($<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:_FORTIFY_SOURCE=2>)
add_link_options(LINKER:-z,relro,-z,now)
