# Precompiled headers: the Qt, standard-library and GoogleTest headers that most files include are
# parsed once per target instead of once per file.  On a two-core machine this is most of the
# difference between a CI run that fits and one that does not.  Our own headers stay out, so that
# a change to one of them rebuilds only the files that include it.
option(NV_PRECOMPILED_HEADERS "Precompile the Qt, standard and GoogleTest headers" ON)

set(NV_PCH_CORE
    <algorithm> <array> <cstdint> <functional> <memory> <optional> <vector>
    <QByteArray> <QDir> <QFile> <QFileInfo> <QList> <QObject> <QString> <QStringList>)
set(NV_PCH_WIDGETS
    <QAction> <QApplication> <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QHBoxLayout>
    <QHeaderView> <QImage> <QKeyEvent> <QLabel> <QLineEdit> <QListWidget> <QMainWindow> <QMdiArea>
    <QMdiSubWindow> <QMenu> <QPainter> <QPointer> <QPushButton> <QRadioButton> <QScreen>
    <QScrollBar> <QTableWidget> <QTimer> <QToolBar> <QVBoxLayout> <QWidget>)
set(NV_PCH_TESTS <gtest/gtest.h> <QTemporaryDir>)
# QtTest's headers, which nearly every window test includes, are as large as the widgets above.
set(NV_PCH_QTTEST <QSignalSpy> <QTest>)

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
# the precompiling costs more than it saves.  Targets that would precompile the same headers with
# the same options share one: the first makes it, the others reuse it (each made its own before,
# two dozen compiles of half a minute each, as many as all the libraries' own code).  What must
# match is what GCC checks when it loads one: a library (-fPIC) against an executable (-fPIE), the
# tests' optimisation level, options and definitions of the target's own, the Qt modules.  -Winvalid-pch makes a mismatch an
# error instead of a silent fall-back to parsing.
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
            _nv_links_match(${target} "^Qt6::Test$" qtTest)
            if(qtTest)
                list(APPEND headers ${NV_PCH_QTTEST})
            endif()
            _nv_links_match(${target} "^nv_test_optimisation$" testOptimisation)
            # GCC refuses a precompiled header made with a macro that the compile lacks: the
            # target's own definitions and its Qt modules (each defines QT_<module>_LIB) count.
            get_target_property(ownOptions ${target} COMPILE_OPTIONS)
            get_target_property(ownDefinitions ${target} COMPILE_DEFINITIONS)
            set(links "")
            _nv_collect_links(${target} links)
            list(FILTER links INCLUDE REGEX "^Qt6::")
            list(REMOVE_DUPLICATES links)
            list(SORT links)
            string(MAKE_C_IDENTIFIER
                   "${type}_${gtest}_${testOptimisation}_${ownOptions}_${ownDefinitions}_${links}" key)
            get_property(donor GLOBAL PROPERTY NV_PCH_DONOR_${key})
            if(donor)
                target_precompile_headers(${target} REUSE_FROM ${donor})
            else()
                set_property(GLOBAL PROPERTY NV_PCH_DONOR_${key} ${target})
                target_precompile_headers(${target} PRIVATE ${headers})
            endif()
            if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
                target_compile_options(${target} PRIVATE -Winvalid-pch)
            endif()
        endforeach()
    endforeach()
endfunction()
