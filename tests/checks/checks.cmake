# Checks over the source tree, run with the tests.
add_test(NAME source_no_capturing_lambda_in_co_await
  COMMAND ${CMAKE_COMMAND} "-DROOTS=${PROJECT_SOURCE_DIR}/platform;${PROJECT_SOURCE_DIR}/tools;${PROJECT_SOURCE_DIR}/framework;${PROJECT_SOURCE_DIR}/game;${PROJECT_SOURCE_DIR}/app;${PROJECT_SOURCE_DIR}/tests;${PROJECT_SOURCE_DIR}/bench"
          -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/scripts/co_await_lambdas.cmake")
add_test(NAME source_check_finds_capturing_lambdas_in_co_await
  COMMAND ${CMAKE_COMMAND} "-DFILES=${CMAKE_CURRENT_SOURCE_DIR}/checks/fixtures/co_await_lambdas.txt" -DEXPECTED=4
          -P "${CMAKE_CURRENT_SOURCE_DIR}/checks/scripts/co_await_lambdas.cmake")
