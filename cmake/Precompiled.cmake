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

# Gives every C++ target of DIRS with at least eight sources the headers it can use; for fewer,
# making one costs more than it saves.  Targets that would precompile the same headers with the
# same options share one: the first makes it, the others reuse it (each made its own before, two
# dozen compiles of half a minute each, as many as all the libraries' own code), and a target with
# fewer sources reuses one as well when a larger target has made it, since loading one costs next
# to nothing.  What must match is what GCC checks when it loads one: a library (-fPIC) against an
# executable (-fPIE), the tests' optimisation level, options and definitions of the target's own,
# the Qt modules.  -Winvalid-pch makes a mismatch an error instead of a silent fall-back to parsing.
function(nv_precompile_headers)
    if(NOT NV_PRECOMPILED_HEADERS)
        return()
    endif()
    set(small "")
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
                list(APPEND small ${target})
            else()
                _nv_precompile_for(${target} ON)
            endif()
        endforeach()
    endforeach()
    # The smaller targets last, once every precompiled header that they may reuse is made.
    foreach(target IN LISTS small)
        _nv_precompile_for(${target} OFF)
    endforeach()
endfunction()

# Gives TARGET the precompiled header of its kind: reused when one is made, else made when MAKE.
function(_nv_precompile_for target make)
    get_target_property(type ${target} TYPE)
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
    # The tests' optimisation reaches only a target that links it itself (a tool that links the
    # test support library does not compile with it), and GCC crashes on a header precompiled at
    # another optimisation level.
    get_target_property(directLinks ${target} LINK_LIBRARIES)
    set(testOptimisation OFF)
    if(nv_test_optimisation IN_LIST directLinks)
        set(testOptimisation ON)
    endif()
    # GCC refuses a precompiled header made with a macro that the compile lacks: the target's own
    # definitions and its Qt modules (each defines QT_<module>_LIB) count.
    get_target_property(ownOptions ${target} COMPILE_OPTIONS)
    get_target_property(ownDefinitions ${target} COMPILE_DEFINITIONS)
    set(links "")
    _nv_collect_links(${target} links)
    list(FILTER links INCLUDE REGEX "^Qt6::")
    list(REMOVE_DUPLICATES links)
    list(SORT links)
    string(MAKE_C_IDENTIFIER "${type}_${gtest}_${testOptimisation}_${ownOptions}_${ownDefinitions}_${links}" key)
    get_property(donor GLOBAL PROPERTY NV_PCH_DONOR_${key})
    if(donor)
        target_precompile_headers(${target} REUSE_FROM ${donor})
    elseif(make)
        set_property(GLOBAL PROPERTY NV_PCH_DONOR_${key} ${target})
        target_precompile_headers(${target} PRIVATE ${headers})
    else()
        return()
    endif()
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Winvalid-pch)
    endif()
endfunction()
