# casesim_add_test(NAME name SOURCES files... [LIBS libs...] [LABELS labels...] [ENV k=v...] [OWN_MAIN])
# One GoogleTest program, registered with CTest as one test. Client tests run
# headless on Qt's offscreen platform against the generated resources. With
# OWN_MAIN the sources bring their own main() (one that creates the Qt
# application first, see tests/client/TestMain.cpp).
function(casesim_add_test)
  cmake_parse_arguments(T "OWN_MAIN" "NAME;TIMEOUT" "SOURCES;LIBS;LABELS;ENV" ${ARGN})
  foreach(src ${T_SOURCES})
    if(NOT IS_ABSOLUTE ${src} AND NOT EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${src})
      message(WARNING "${T_NAME}: ${src} does not exist; the test is not built")
      return()
    endif()
  endforeach()
  add_executable(${T_NAME} ${T_SOURCES})
  if(T_OWN_MAIN)
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  else()
    target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  endif()
  set_target_properties(${T_NAME} PROPERTIES AUTOMOC ON RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/bin)
  # So a test program run by hand finds the build's art and data too.
  target_compile_definitions(${T_NAME} PRIVATE CASESIM_TEST_RESOURCES="${CASESIM_RESOURCES_DIR}"
                                               CASESIM_TEST_DATA="${CASESIM_DATA_DIR}")
  casesim_warnings(${T_NAME})
  set(T_QUICK OFF)
  foreach(layer casesim_engine casesim_services casesim_controllers casesim_app)
    if(layer IN_LIST T_LIBS)
      set(T_QUICK ON)
    endif()
  endforeach()
  if(T_QUICK)
    # Tests of the engine and the layers above it include the Qt scene and GoogleTest everywhere:
    # compile those once per program.
    target_precompile_headers(${T_NAME} PRIVATE <gtest/gtest.h> <QHash> <QList> <QObject> <QPointer> <QString>
                              <QStringList> <QVariant> <QQmlEngine> <QQuickItem> <QQuickWindow> <memory>)
  endif()
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  if(NOT T_TIMEOUT)
    set(T_TIMEOUT 300)
  endif()
  set_tests_properties(${T_NAME} PROPERTIES
    LABELS "${T_LABELS}" TIMEOUT ${T_TIMEOUT}
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;CASESIM_RESOURCES=${CASESIM_RESOURCES_DIR};CASESIM_DATA=${CASESIM_DATA_DIR};${T_ENV}")
endfunction()
