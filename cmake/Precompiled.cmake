# Precompiled headers: the Qt, standard-library and GoogleTest headers that most files include are
# parsed once per target instead of once per file.  On a two-core machine this is most of the
# difference between a CI run that fits and one that does not.  Our own headers stay out, so that
# a change to one of them rebuilds only the files that include it.
option(NV_PRECOMPILED_HEADERS "Precompile the Qt, standard and GoogleTest headers" ON)

set(NV_PCH_CORE
    <algorithm> <array> <cstdint> <functional> <memory> <optional> <vector>
    <QByteArray> <QDir> <QFile> <QFileInfo> <QList> <QObject> <QString> <QStringList>)
set(NV_PCH_WIDGETS
    <QApplication> <QComboBox> <QDialog> <QHBoxLayout> <QLabel> <QLineEdit> <QPainter>
    <QPushButton> <QTimer> <QVBoxLayout> <QWidget>)
set(NV_PCH_TESTS <gtest/gtest.h> <QTemporaryDir>)

# Whether TARGET reaches LIBRARY (a regular expression) through what it links.
function(_nv_links_match target pattern out)
    set(all "")
    _nv_collect_links(${target} all)
    set(found OFF)
    foreach(lib IN LISTS all)
        if(lib MATCHES "${pattern}")
            set(found ON)
        endif()
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()

# Gives every C++ target of DIRS with at least eight sources the headers it can use; for fewer
# the precompiling costs more than it saves.
function(nv_precompile_headers)
    if(NOT NV_PRECOMPILED_HEADERS)
        return()
    endif()
    foreach(dir IN LISTS ARGN)
        get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
        foreach(target IN LISTS targets)
            get_target_property(type ${target} TYPE)
            if(NOT type STREQUAL "STATIC_LIBRARY" AND NOT type STREQUAL "EXECUTABLE")
                continue()
            endif()
            get_target_property(sources ${target} SOURCES)
            list(FILTER sources INCLUDE REGEX "\\.cpp$")
            list(LENGTH sources count)
            if(count LESS 8)
                continue()
            endif()
            set(headers ${NV_PCH_CORE})
            _nv_links_match(${target} "^Qt6::Widgets$" widgets)
            if(widgets)
                list(APPEND headers ${NV_PCH_WIDGETS})
            endif()
            _nv_links_match(${target} "^GTest::" gtest)
            if(gtest)
                list(APPEND headers ${NV_PCH_TESTS})
            endif()
            target_precompile_headers(${target} PRIVATE ${headers})
        endforeach()
    endforeach()
endfunction()
