# hp_module(name dir... [UI dir...] [WIDGETS] DEPS libs... [UI_DEPS libs...])
# Builds hp_<name> from dir/*.cpp: model code that may use QtCore, QtGui and
# QtSql only. Sources in dir/ui/ and in the UI folders build hp_<name>_ui:
# the module's windows (QtWidgets). A WIDGETS module (the shell) is windows
# throughout, so hp_<name> itself links the widget libraries.
#
# DEPS names the libraries the model's sources use (their headers are
# included), UI_DEPS those the windows use besides their own model and Qt
# Widgets; nothing is added for a module's place in the stack, so a model
# library that reaches for a window, or a library that calls into a module it
# does not name, fails to link instead of working by the luck of link order.
#
# A module without sources yet is an interface library, so that later
# modules can already name it.
function(hp_module name)
  cmake_parse_arguments(M "WIDGETS" "" "UI;DEPS;UI_DEPS" ${ARGN})
  set(model_src "")
  set(ui_src "")
  foreach(dir IN LISTS M_UNPARSED_ARGUMENTS)
    file(GLOB s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.qrc)
    list(APPEND model_src ${s})
    file(GLOB u CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/ui/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/ui/*.qrc)
    list(APPEND ui_src ${u})
  endforeach()
  foreach(dir IN LISTS M_UI)
    file(GLOB u CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.qrc)
    list(APPEND ui_src ${u})
  endforeach()

  set(model_libs ${M_DEPS} Qt6::Core Qt6::Gui)
  set(model_pch model)
  if(M_WIDGETS)
    list(APPEND model_libs ${M_UI_DEPS} Qt6::Widgets)
    set(model_pch windows)
  endif()
  if(model_src)
    add_library(hp_${name} STATIC ${model_src})
    target_include_directories(hp_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(hp_${name} PUBLIC ${model_libs})
    hp_use_pch(hp_${name} ${model_pch})
    hp_unity(hp_${name})
  else()
    add_library(hp_${name} INTERFACE)
    target_include_directories(hp_${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(hp_${name} INTERFACE ${model_libs})
  endif()

  if(ui_src)
    add_library(hp_${name}_ui STATIC ${ui_src})
    target_link_libraries(hp_${name}_ui PUBLIC hp_${name} ${M_UI_DEPS} Qt6::Widgets)
    hp_use_pch(hp_${name}_ui windows)
    hp_unity(hp_${name}_ui)
  elseif(NOT M_WIDGETS)
    add_library(hp_${name}_ui INTERFACE)
    target_link_libraries(hp_${name}_ui INTERFACE hp_${name} ${M_UI_DEPS} Qt6::Widgets)
  endif()
endfunction()
