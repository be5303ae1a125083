# Three precompiled headers, one per kind of target: the model libraries
# (QtCore, QtGui, the standard library), the windows (those plus QtWidgets)
# and the tests (those plus GoogleTest). Each is compiled once, by a small
# object library of its own, and every target of its kind reuses it
# (REUSE_FROM), so the Qt and standard headers are parsed once per kind
# instead of once per source file.
#
# They hold outside headers only, never the program's own: a change to one of
# our headers rebuilds the files that include it and not the whole program.
# A header listed here is one that many of our files include; the rest are
# parsed where they are used.
#
# Reuse needs the same compiler flags in the owner and in its users. The
# sanitizer and fuzzer options are set for the whole build (add_compile_options)
# and so reach both; the owners link the Qt libraries every user of their
# kind links, for the same Qt definitions. Users that link more (QtSql,
# QtPrintSupport) only add definitions the listed headers never test.
#
# HORTIPLAN_PCH=OFF builds without them (for tools that read each file alone).
option(HORTIPLAN_PCH "Precompile the Qt and standard headers, one header per kind of target" ON)

set(hp_pch_std
  <algorithm> <array> <cmath> <cstdint> <cstdlib> <cstring> <functional>
  <initializer_list> <limits> <map> <memory> <optional> <set> <span>
  <stdexcept> <string> <utility> <vector>)
set(hp_pch_model ${hp_pch_std}
  <QByteArray> <QDir> <QFile> <QFileInfo> <QImage> <QLine> <QPageLayout>
  <QPainter> <QPoint> <QPointF> <QRect> <QRegion> <QSaveFile> <QSize>
  <QString> <QStringList> <QVector>)
set(hp_pch_windows ${hp_pch_model}
  <QCheckBox> <QComboBox> <QDialog> <QGridLayout> <QGroupBox> <QHBoxLayout>
  <QLabel> <QLineEdit> <QMainWindow> <QPointer> <QPushButton> <QSpinBox>
  <QToolButton> <QVBoxLayout> <QWidget>)
set(hp_pch_tests ${hp_pch_windows} <deque> <ostream>
  <QTemporaryDir> <QProcess> <QApplication> <QMouseEvent>
  <gtest/gtest.h>)

set(hp_pch_owner_src ${CMAKE_BINARY_DIR}/pch/owner.cpp)
file(CONFIGURE OUTPUT ${hp_pch_owner_src} CONTENT "// The precompiled header's own translation unit.\n")

# hp_pch_<kind>: the object library that compiles the header of that kind.
function(hp_pch_owner kind)
  add_library(hp_pch_${kind} OBJECT ${hp_pch_owner_src})
  set_target_properties(hp_pch_${kind} PROPERTIES AUTOMOC OFF AUTORCC OFF)
  target_link_libraries(hp_pch_${kind} PRIVATE ${ARGN})
  target_precompile_headers(hp_pch_${kind} PRIVATE ${hp_pch_${kind}})
endfunction()

# hp_use_pch(target kind): target reuses the precompiled header of its kind.
# Test code is compiled as test code (hp_test_code) with or without it.
function(hp_use_pch target kind)
  if(kind STREQUAL "tests")
    hp_test_code(${target})
  endif()
  if(HORTIPLAN_PCH)
    target_precompile_headers(${target} REUSE_FROM hp_pch_${kind})
  endif()
endfunction()

if(HORTIPLAN_PCH)
  hp_pch_owner(model Qt6::Core Qt6::Gui)
  hp_pch_owner(windows Qt6::Core Qt6::Gui Qt6::Widgets)
  hp_pch_owner(tests Qt6::Core Qt6::Gui Qt6::Widgets Qt6::Sql GTest::gtest)
  # The tests' header is compiled as the tests' code is (hp_test_code).
  hp_test_code(hp_pch_tests)
endif()

# ccache caches a compile that uses a precompiled header only when told to
# overlook the header's time stamps and definitions (its content is still
# compared). The compiler writes a different header on every build of it, so
# the cache helps within one build folder, not across fresh ones.
if(HORTIPLAN_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
      CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
      ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()
