# hp_module(name dir... [WIDGETS] DEPS libs...)
# Builds hp_<name> from dir/*.cpp: model code that may use QtCore, QtGui and
# QtSql only. Sources in dir/ui/ build hp_<name>_ui: the module's windows
# (QtWidgets, QtPrintSupport). A WIDGETS module (shell, editor) is windows
# throughout, so hp_<name> itself links the widget libraries.
# A module without sources yet is an interface library, so that later
# modules can already name it.
function(hp_module name)
  cmake_parse_arguments(M "WIDGETS" "" "DEPS" ${ARGN})
  set(model_src "")
  set(ui_src "")
  foreach(dir IN LISTS M_UNPARSED_ARGUMENTS)
    file(GLOB s CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/*.qrc)
    list(APPEND model_src ${s})
    file(GLOB u CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/ui/*.cpp ${CMAKE_SOURCE_DIR}/${dir}/ui/*.qrc)
    list(APPEND ui_src ${u})
  endforeach()

  # Windows of a module use the windows of the modules below it.
  set(ui_deps "")
  foreach(d IN LISTS M_DEPS)
    if(d MATCHES "^hp_" AND TARGET ${d}_ui)
      list(APPEND ui_deps ${d}_ui)
    endif()
  endforeach()
  if(NOT name STREQUAL "platform")
    list(APPEND ui_deps hp_platform_ui)
  endif()

  set(model_libs ${M_DEPS} Qt6::Core Qt6::Gui)
  if(M_WIDGETS)
    list(APPEND model_libs ${ui_deps} Qt6::Widgets Qt6::PrintSupport)
  endif()
  if(model_src)
    add_library(hp_${name} STATIC ${model_src})
    target_include_directories(hp_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(hp_${name} PUBLIC ${model_libs})
  else()
    add_library(hp_${name} INTERFACE)
    target_include_directories(hp_${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
    target_link_libraries(hp_${name} INTERFACE ${model_libs})
  endif()

  if(ui_src)
    add_library(hp_${name}_ui STATIC ${ui_src})
    target_link_libraries(hp_${name}_ui PUBLIC hp_${name} ${ui_deps} Qt6::Widgets Qt6::PrintSupport)
  else()
    add_library(hp_${name}_ui INTERFACE)
    target_link_libraries(hp_${name}_ui INTERFACE hp_${name} ${ui_deps} Qt6::Widgets Qt6::PrintSupport)
  endif()
endfunction()
