# The fourteen entry points the host looks up, one name a line in
# exports.txt: the single list that the Linux module's version script is made
# from and that the export checks of both modules compare against.

file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/exports.txt TAVRIN_EXPORTS)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
  ${CMAKE_CURRENT_LIST_DIR}/exports.txt)

set(TAVRIN_EXPORTS_VERSION_SCRIPT ${CMAKE_BINARY_DIR}/Tavrin.map)
list(JOIN TAVRIN_EXPORTS ";\n    " _tavrin_global)
file(CONFIGURE OUTPUT ${TAVRIN_EXPORTS_VERSION_SCRIPT} CONTENT
"{
  global:
    ${_tavrin_global};
  local:
    *;
};
")
unset(_tavrin_global)
