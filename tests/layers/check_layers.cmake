# Checks that no library reaches a layer above its own: every #include "folder/..." of each
# folder's sources must name the folder itself or one it may use, and the layers below the windows
# include no widget header. Every library sees the whole source root, so the compiler cannot tell.
#
#   cmake -DROOT=<source root> -DWIDGET_HEADERS=<QtWidgets include folder> -P check_layers.cmake
#
# Prints one line for each include out of place and fails when there is any.
cmake_minimum_required(VERSION 3.25)

# Who may include whom. A folder missing here, or missing from ROOT, is not checked.
set(may_use_core "")
set(may_use_engine core)
set(may_use_access core)
set(may_use_analysis engine core)
set(may_use_document analysis engine core)
set(may_use_cases engine core)
# packaging/ holds the program's names and its icon, generated for the windows and the command line.
set(may_use_ui document analysis engine cases access core packaging)
set(may_use_app ui document analysis engine cases access core packaging)
set(layers core engine access analysis document cases ui app)
# These know no window.
set(without_widgets core engine access analysis document cases)

if(NOT ROOT)
    message(FATAL_ERROR "check_layers.cmake needs -DROOT=<source root>")
endif()

# Every class header of Qt Widgets, and the print dialogs Qt PrintSupport keeps with its printer.
set(widget_headers QPrintDialog QAbstractPrintDialog QPageSetupDialog QPrintPreviewDialog
                   QPrintPreviewWidget)
if(WIDGET_HEADERS)
    file(GLOB names RELATIVE ${WIDGET_HEADERS} ${WIDGET_HEADERS}/Q*)
    list(APPEND widget_headers ${names})
endif()

set(faults "")
foreach(layer IN LISTS layers)
    if(NOT IS_DIRECTORY ${ROOT}/${layer})
        continue()
    endif()
    file(GLOB_RECURSE sources RELATIVE ${ROOT} ${ROOT}/${layer}/*.h ${ROOT}/${layer}/*.cpp
         ${ROOT}/${layer}/*.in)
    list(SORT sources)
    foreach(source IN LISTS sources)
        file(STRINGS ${ROOT}/${source} includes REGEX "^[ \t]*#[ \t]*include")
        foreach(line IN LISTS includes)
            if(line MATCHES "#[ \t]*include[ \t]*\"([A-Za-z0-9_]+)/")
                set(folder ${CMAKE_MATCH_1})
                if(NOT folder STREQUAL layer AND NOT folder IN_LIST may_use_${layer})
                    string(REPLACE ";" " " allowed "${may_use_${layer}}")
                    if(allowed STREQUAL "")
                        set(allowed "nothing")
                    endif()
                    list(APPEND faults
                         "${source}: ${line}: ${layer}/ may include only ${allowed}")
                endif()
            elseif(layer IN_LIST without_widgets
                   AND line MATCHES "#[ \t]*include[ \t]*<(QtWidgets/)?([A-Za-z0-9_]+)>")
                set(header ${CMAKE_MATCH_2})
                if(CMAKE_MATCH_1 OR header STREQUAL "QtWidgets" OR header IN_LIST widget_headers)
                    list(APPEND faults "${source}: ${line}: ${layer}/ knows no widget")
                endif()
            endif()
        endforeach()
    endforeach()
endforeach()

if(faults)
    list(LENGTH faults count)
    foreach(fault IN LISTS faults)
        message("${fault}")
    endforeach()
    message(FATAL_ERROR "${count} include(s) out of their layer")
endif()
message("every include keeps to its layer")
