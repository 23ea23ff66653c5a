# Every target of ours compiles with these warnings, in every build type.  They are errors unless
# NV_WARNINGS_AS_ERRORS is switched off: the scripts and CI keep it on (and build RelWithDebInfo
# and Release), while a packager whose newer compiler finds something new still gets a program.
option(NV_WARNINGS_AS_ERRORS "Treat compiler warnings as errors" ON)
add_library(nv_warnings INTERFACE)
target_compile_options(nv_warnings INTERFACE
    -Wall -Wextra -Wpedantic
    -Wshadow -Wnon-virtual-dtor -Wold-style-cast -Wcast-align -Woverloaded-virtual
    -Wnull-dereference -Wimplicit-fallthrough)
if(NV_WARNINGS_AS_ERRORS)
    target_compile_options(nv_warnings INTERFACE -Werror)
endif()
target_compile_definitions(nv_warnings INTERFACE
    QT_NO_CAST_FROM_ASCII QT_NO_CAST_TO_ASCII QT_NO_NARROWING_CONVERSIONS_IN_CONNECT)
