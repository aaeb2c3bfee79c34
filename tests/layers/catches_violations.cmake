# The layer check run on a small tree of its own, in which each kind of fault occurs once beside
# includes that are allowed: it must fail and name exactly those faults.
#
#   cmake -DCHECK=<check_layers.cmake> -DFIXTURE=<folder> -DWIDGET_HEADERS=<folder> -P ...
cmake_minimum_required(VERSION 3.25)

execute_process(
    COMMAND ${CMAKE_COMMAND} -DROOT=${FIXTURE} -DWIDGET_HEADERS=${WIDGET_HEADERS} -P ${CHECK}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
string(APPEND out "${err}")

if(status EQUAL 0)
    message(FATAL_ERROR "the check passed a tree with includes out of their layer:\n${out}")
endif()
set(expected
    "engine/upward.h: #include \"analysis/report.h\": engine/ may include only core"
    "access/chart.h: #include \"engine/chart.h\": access/ may include only core"
    "analysis/window.cpp: #include <QWidget>: analysis/ knows no widget"
    "document/box.cpp: #include <QtWidgets/QMessageBox>: document/ knows no widget"
    "document/box.cpp: #include \"access/password_file.h\": document/ may include only analysis engine core"
    "5 include(s) out of their layer")
foreach(line IN LISTS expected)
    string(FIND "${out}" "${line}" at)
    if(at LESS 0)
        message(FATAL_ERROR "the check did not say\n  ${line}\nit said:\n${out}")
    endif()
endforeach()
message("the check names each fault of the fixture")
