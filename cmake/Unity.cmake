# Unity builds: each target's sources are compiled eight to a file.  Every compile of this tree
# loads the same precompiled Qt, standard and GoogleTest headers and parses the same headers of
# ours, which costs a few seconds a file before any code of its own; eight to a file pays that once
# for eight.  On a two-core machine this halves the build.
#
# Files put together share one translation unit, so two of them may not define the same name in an
# anonymous namespace or at file scope.  A file that does is listed in cmake/unity_alone.txt and
# compiled on its own; better still, give the helper one home or a name of its own.
option(NV_UNITY_BUILD "Compile the sources of a target eight to a file" ON)

function(nv_unity_build)
    if(NOT NV_UNITY_BUILD)
        return()
    endif()
    set(list ${PROJECT_SOURCE_DIR}/cmake/unity_alone.txt)
    set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${list})
    file(STRINGS ${list} alone REGEX "^[^#]")
    foreach(dir IN LISTS ARGN)
        set(here "")
        foreach(path IN LISTS alone)
            string(STRIP "${path}" path)
            if(path MATCHES "^${dir}/")
                list(APPEND here ${PROJECT_SOURCE_DIR}/${path})
            endif()
        endforeach()
        if(here)
            set_source_files_properties(${here} DIRECTORY ${PROJECT_SOURCE_DIR}/${dir}
                                        PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
        endif()
        get_property(targets DIRECTORY ${PROJECT_SOURCE_DIR}/${dir} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            if(type STREQUAL "STATIC_LIBRARY" OR type STREQUAL "EXECUTABLE")
                set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 8)
                # A test fixture in an anonymous namespace is fine in its own file; put together
                # with others it reads, to GCC, as one defined in a header.
                if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
                    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
                endif()
            endif()
        endforeach()
    endforeach()
endfunction()
